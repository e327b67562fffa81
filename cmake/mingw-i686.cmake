# Cross-compiling the Windows programs for 32-bit x86 with mingw-w64 (posix threads).
set(ORVENDEL_TRIPLE i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
