# The archive a user downloads for Windows: TRIHUE.DLT, the licence and an
# install note, one archive for each architecture (cpack in the build folder).
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(TRIHUE_PACKAGE_ARCHITECTURE x64)
  set(TRIHUE_PACKAGE_HOST_NOTE "this one is for 64-bit hosts (x64); 32-bit hosts take the x86 archive.")
else()
  set(TRIHUE_PACKAGE_ARCHITECTURE x86)
  set(TRIHUE_PACKAGE_HOST_NOTE "this one is for 32-bit hosts (x86); 64-bit hosts take the x64 archive.")
endif()

configure_file(${PROJECT_SOURCE_DIR}/packaging/INSTALL.txt.in ${CMAKE_BINARY_DIR}/INSTALL.txt @ONLY NEWLINE_STYLE CRLF)
# Windows line ends, so that the notes read well in any editor there; LICENSE
# has no @ signs to replace.
configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${CMAKE_BINARY_DIR}/LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
install(TARGETS TRIHUE LIBRARY DESTINATION . RUNTIME DESTINATION .)
install(FILES ${CMAKE_BINARY_DIR}/LICENSE.txt ${CMAKE_BINARY_DIR}/INSTALL.txt DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME Trihue)
set(CPACK_PACKAGE_VENDOR "Trihue developers")
set(CPACK_PACKAGE_FILE_NAME Trihue-${PROJECT_VERSION}-windows-${TRIHUE_PACKAGE_ARCHITECTURE})
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
# The library as a user needs it: without the debugging information.
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)
