# What a Linux user installs: texhost on the PATH and, in a folder of the
# project's own under the library folder, the plug-in and the two runtimes it
# and texhost share (libhost, libwin32), which no other program links. Every
# path between them is relative ($ORIGIN), so that the tree works wherever it
# is put: `cmake --install`, the .tar.gz and the .deb (cpack in the build
# folder).
include(GNUInstallDirs)
set(TRIHUE_INSTALL_LIBRARY_DIR ${CMAKE_INSTALL_LIBDIR}/trihue)
file(RELATIVE_PATH TRIHUE_BIN_TO_LIBRARY_DIR /${CMAKE_INSTALL_BINDIR} /${TRIHUE_INSTALL_LIBRARY_DIR})

install(TARGETS texhost RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS host win32 TRIHUE LIBRARY DESTINATION ${TRIHUE_INSTALL_LIBRARY_DIR})
# The licence where a Debian system keeps each package's.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/trihue RENAME copyright)
set_target_properties(texhost PROPERTIES INSTALL_RPATH "$ORIGIN/${TRIHUE_BIN_TO_LIBRARY_DIR}")
set_target_properties(host win32 TRIHUE PROPERTIES INSTALL_RPATH "$ORIGIN")
# texhost looks for the plug-in beside itself (as in the build folder), then here.
target_compile_definitions(texhost_core PRIVATE TRIHUE_PLUGIN_DIR_FROM_PROGRAM="${TRIHUE_BIN_TO_LIBRARY_DIR}")

set(CPACK_GENERATOR TGZ DEB)
set(CPACK_PACKAGE_NAME trihue)
set(CPACK_PACKAGE_VENDOR "Trihue developers")
set(CPACK_PACKAGE_CONTACT "Trihue developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Trihue colour-cube texture map and texhost, the host program that loads it")
set(CPACK_PACKAGE_FILE_NAME Trihue-${PROJECT_VERSION}-linux-${CMAKE_SYSTEM_PROCESSOR})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
# The programs as a user needs them: without the debugging information.
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Trihue colours each shaded point by where it lies in the bounding box of the
object being shaded, from four animatable colours. texhost loads the
plug-in library TRIHUE.DLT, evaluates and renders it, writes and reads
scene files and runs its parameter editor from scripts.")
# The libraries' own dependencies, from what they link; libhost and libwin32
# come with the package.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${TRIHUE_INSTALL_LIBRARY_DIR})
include(CPack)
