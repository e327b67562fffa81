# Cross-compiling the Windows programs for x86-64 with mingw-w64 (posix threads).
set(ORVENDEL_TRIPLE x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
