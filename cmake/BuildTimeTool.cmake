# orvendel_build_time_tool(OUT_COMMAND OUT_DEPENDS TARGET tool SOURCE_DIR folder)
#
# SOURCE_DIR is the source folder whose build folder holds the built tool.
# Sets OUT_COMMAND to the command that runs the built Windows program TARGET at
# build time and OUT_DEPENDS to what must be built before it. Custom commands
# that run it belong in the job pool ORVENDEL_TOOL_JOB_POOL.
#
# When cross-compiling the tool runs through CMAKE_CROSSCOMPILING_EMULATOR
# (Wine) with a Wine prefix of its own inside the build tree, made by the first
# run; the job pool runs one tool at a time, so two runs never race to make
# that prefix. A 32-bit cross build cannot run its own 32-bit tool under a
# 64-bit-only Wine, so it runs the tool of the 64-bit build beside it.
include_guard(GLOBAL)
set(ORVENDEL_BUILD_TIME_TOOL_DIR "${CMAKE_CURRENT_LIST_DIR}" CACHE INTERNAL "folder of the build-time tool helpers")

set(ORVENDEL_TOOL_WINEPREFIX "${CMAKE_BINARY_DIR}/wine-build-prefix" CACHE PATH
    "Wine prefix for running build tools")
if(CMAKE_TOOLCHAIN_FILE)
  get_filename_component(_orvendel_toolchain_dir "${CMAKE_TOOLCHAIN_FILE}" DIRECTORY)
  set(ORVENDEL_HOST_TOOLCHAIN_FILE "${_orvendel_toolchain_dir}/mingw-x86_64.cmake" CACHE FILEPATH
      "toolchain for the 64-bit build-time tools a 32-bit cross build runs")
endif()
# A cache entry, so that every folder sees it whichever included this file first.
set(ORVENDEL_TOOL_JOB_POOL orvendel_build_tools CACHE INTERNAL "job pool of the build-time tool runs")
set_property(GLOBAL APPEND PROPERTY JOB_POOLS ${ORVENDEL_TOOL_JOB_POOL}=1)

# The tool's executable and its build dependencies: the target itself, or, when
# this build cannot run it, the same tool of the 64-bit build beside this one
# (out/x86_64 next to out/i686), which the test command builds first anyway; it
# is configured here only when it does not exist yet. Every tool comes from that
# one build, one build step at a time (the console pool), so two steps never run
# in the same build folder at once.
function(_orvendel_runnable_tool out_tool out_depends target source_dir)
  if(CMAKE_CROSSCOMPILING AND CMAKE_SIZEOF_VOID_P EQUAL 4)
    get_filename_component(host_dir "${CMAKE_BINARY_DIR}/../x86_64" ABSOLUTE)
    set(ORVENDEL_HOST_BUILD_DIR "${host_dir}" CACHE PATH "the 64-bit build whose build-time tools a 32-bit build runs")
    set(host_dir "${ORVENDEL_HOST_BUILD_DIR}")
    file(RELATIVE_PATH tool_folder "${CMAKE_SOURCE_DIR}" "${source_dir}")
    set(host_tool "${host_dir}/${tool_folder}/${target}.exe")
    if(NOT TARGET ${target}_host)
      set(jobs)
      if(DEFINED ENV{ORVENDEL_JOBS} AND NOT "$ENV{ORVENDEL_JOBS}" STREQUAL "")
        set(jobs -- -j $ENV{ORVENDEL_JOBS})
      endif()
      include(ExternalProject)
      ExternalProject_Add(${target}_host
        SOURCE_DIR "${CMAKE_SOURCE_DIR}"
        BINARY_DIR "${host_dir}"
        CONFIGURE_COMMAND ${CMAKE_COMMAND} "-DSOURCE_DIR=${CMAKE_SOURCE_DIR}" "-DBINARY_DIR=${host_dir}"
          "-DTOOLCHAIN_FILE=${ORVENDEL_HOST_TOOLCHAIN_FILE}"
          -P "${ORVENDEL_BUILD_TIME_TOOL_DIR}/ConfigureHostBuild.cmake"
        BUILD_COMMAND ${CMAKE_COMMAND} --build "${host_dir}" --target ${target} ${jobs}
        BUILD_BYPRODUCTS "${host_tool}"
        INSTALL_COMMAND ""
        USES_TERMINAL_BUILD ON
        BUILD_ALWAYS ON)
    endif()
    set(${out_tool} "${host_tool}" PARENT_SCOPE)
    set(${out_depends} ${target}_host "${host_tool}" PARENT_SCOPE)
  else()
    set(${out_tool} "$<TARGET_FILE:${target}>" PARENT_SCOPE)
    set(${out_depends} ${target} PARENT_SCOPE)
  endif()
endfunction()

# The command prefix that runs a Windows program on the build machine.
function(orvendel_wine_launcher out_var)
  set(launcher)
  if(CMAKE_CROSSCOMPILING)
    if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
      message(FATAL_ERROR "running a build-time tool when cross-compiling needs CMAKE_CROSSCOMPILING_EMULATOR (Wine)")
    endif()
    set(launcher ${CMAKE_COMMAND} -E env
      "WINEPREFIX=${ORVENDEL_TOOL_WINEPREFIX}" WINEDEBUG=-all "WINEDLLOVERRIDES=mscoree,mshtml,winewayland.drv="
      ${CMAKE_CROSSCOMPILING_EMULATOR})
  endif()
  set(${out_var} ${launcher} PARENT_SCOPE)
endfunction()

function(orvendel_build_time_tool out_command out_depends)
  cmake_parse_arguments(T "" "TARGET;SOURCE_DIR" "" ${ARGN})
  _orvendel_runnable_tool(tool depends ${T_TARGET} "${T_SOURCE_DIR}")
  orvendel_wine_launcher(launcher)
  set(${out_command} ${launcher} "${tool}" PARENT_SCOPE)
  set(${out_depends} ${depends} PARENT_SCOPE)
endfunction()
