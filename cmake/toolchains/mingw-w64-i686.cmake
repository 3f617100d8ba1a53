# Windows 32-bit x86 with MinGW-w64; programs run on Wine's 32-bit side
# (Debian's wine32 from the i386 architecture).
set(TRIHUE_MINGW_TRIPLE i686-w64-mingw32)
set(CMAKE_SYSTEM_PROCESSOR X86)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)

# x87 maths rounds float intermediates to 80 bits and gave other colours than
# x86-64; SSE rounds every float operation as x86-64 does.
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
