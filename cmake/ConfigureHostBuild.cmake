# cmake -DSOURCE_DIR=... -DBINARY_DIR=... -DTOOLCHAIN_FILE=... -P ConfigureHostBuild.cmake
# Configures the 64-bit build whose build-time tools a 32-bit build runs, unless
# it is configured already (normally scripts/build.sh made it, with the same
# settings as here).
if(EXISTS "${BINARY_DIR}/build.ninja")
  return()
endif()
set(launcher)
find_program(ccache_program ccache)
if(ccache_program)
  set(launcher -DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} -S "${SOURCE_DIR}" -B "${BINARY_DIR}" -G Ninja
    "-DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN_FILE}" ${launcher}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "configuring the 64-bit build at ${BINARY_DIR} failed")
endif()
