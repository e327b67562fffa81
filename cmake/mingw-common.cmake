# Shared part of the mingw-w64 toolchain files; ORVENDEL_TRIPLE names the target.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${ORVENDEL_TRIPLE})
set(CMAKE_C_COMPILER ${ORVENDEL_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ORVENDEL_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${ORVENDEL_TRIPLE}-windres)
set(ORVENDEL_DEPS_PREFIX /opt/deps/${ORVENDEL_TRIPLE} CACHE PATH "cross-built third-party libraries")
set(CMAKE_FIND_ROOT_PATH /usr/${ORVENDEL_TRIPLE} ${ORVENDEL_DEPS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Static runtime: the programs run from any folder without mingw DLLs beside them.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
