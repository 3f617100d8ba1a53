# Shared part of the MinGW-w64 toolchain files; the including file sets
# TRIHUE_MINGW_TRIPLE (x86_64-w64-mingw32 or i686-w64-mingw32) and
# CMAKE_SYSTEM_PROCESSOR first.
set(CMAKE_SYSTEM_NAME Windows)

# The -posix compilers by name: they have std::thread, and installing a -win32
# variant would change what the unsuffixed names point to.
set(CMAKE_C_COMPILER ${TRIHUE_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TRIHUE_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${TRIHUE_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${TRIHUE_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Fully static runtime: programs and DLLs import only system DLLs (KERNEL32,
# msvcrt, ...). With -static-libgcc -static-libstdc++ alone they still import
# libwinpthread-1.dll and fail to start without it beside them.
foreach(kind EXE SHARED MODULE)
  set(CMAKE_${kind}_LINKER_FLAGS_INIT -static)
endforeach()

# CTest and test discovery run every Windows program on Wine, in a prefix of
# this build's own (made on first use).
set(TRIHUE_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
get_filename_component(trihue_wine_tools ${CMAKE_CURRENT_LIST_DIR}/../../tools/wine ABSOLUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${trihue_wine_tools}/run-on-wine ${TRIHUE_WINE_PREFIX})
