# orvendel_build_time_tool(OUT_COMMAND OUT_DEPENDS TARGET tool SOURCE_DIR folder)
#
# Sets OUT_COMMAND to the command that runs the built Windows program TARGET at
# build time and OUT_DEPENDS to what must be built before it. Custom commands
# that run it belong in the job pool ORVENDEL_TOOL_JOB_POOL.
#
# When cross-compiling the tool runs through CMAKE_CROSSCOMPILING_EMULATOR
# (Wine) with a Wine prefix of its own inside the build tree, made by the first
# run; the job pool runs one tool at a time, so two runs never race to make
# that prefix. A 32-bit cross build cannot run its own 32-bit tool under a
# 64-bit-only Wine, so it builds a 64-bit one beside it from SOURCE_DIR, a
# folder that also builds the tool on its own.
include_guard(GLOBAL)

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

# The tool's executable and its build dependencies: the target itself, or a
# 64-bit copy built as an external project when this build cannot run it.
function(_orvendel_runnable_tool out_tool out_depends target source_dir)
  if(CMAKE_CROSSCOMPILING AND CMAKE_SIZEOF_VOID_P EQUAL 4)
    set(host_dir "${CMAKE_BINARY_DIR}/${target}-host")
    if(NOT TARGET ${target}_host)
      include(ExternalProject)
      ExternalProject_Add(${target}_host
        SOURCE_DIR "${source_dir}"
        BINARY_DIR "${host_dir}"
        CMAKE_ARGS
          "-DCMAKE_TOOLCHAIN_FILE=${ORVENDEL_HOST_TOOLCHAIN_FILE}"
          -DCMAKE_BUILD_TYPE=Release
        BUILD_COMMAND ${CMAKE_COMMAND} --build "${host_dir}" --target ${target}
        BUILD_BYPRODUCTS "${host_dir}/${target}.exe"
        INSTALL_COMMAND ""
        BUILD_ALWAYS ON)
    endif()
    set(${out_tool} "${host_dir}/${target}.exe" PARENT_SCOPE)
    set(${out_depends} ${target}_host "${host_dir}/${target}.exe" PARENT_SCOPE)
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
