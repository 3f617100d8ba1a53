# The Windows build: the system's Win32 libraries take libwin32's place, and
# GoogleTest is built from source with the cross compiler.

# The target that everything which calls Win32 links: libwin32 on Linux
# (win32/), the system's own libraries here.
add_library(win32 INTERFACE)
target_link_libraries(win32 INTERFACE user32 gdi32 comctl32 kernel32)

if(TRIHUE_BUILD_TESTS)
  set(TRIHUE_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH
      "GoogleTest and GoogleMock sources, built with the project's compiler on Windows")
  set(INSTALL_GTEST OFF)
  set(BUILD_GMOCK ON)
  add_subdirectory(${TRIHUE_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
endif()
