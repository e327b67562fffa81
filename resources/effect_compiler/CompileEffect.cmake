# orvendel_compile_effect(OUT_VAR source.fx [OUTPUT file] [INCLUDE_DIRS folders...])
#
# Defined when resources/effect_compiler is added; a folder added before it
# includes this file itself (including it twice is harmless).
# Compiles an effect source at build time with fxc2 and sets OUT_VAR to the
# compiled file (by default <current binary dir>/effects/<name>.fxo). Any
# target that lists that file as a source or dependency gets it rebuilt when
# the source, a file it includes or fxc2 changes.
#
# fxc2 is a Windows program: when cross-compiling it runs through
# CMAKE_CROSSCOMPILING_EMULATOR (Wine) with a Wine prefix of its own inside
# the build tree, made by the first run. Runs go one at a time (Ninja job
# pool), so two of them never race to make that prefix. A 32-bit cross build
# cannot run its own 32-bit fxc2 under a 64-bit-only Wine, so it builds a
# 64-bit fxc2 beside it; ORVENDEL_EFFECT_COMPILER names a ready-made one.
include_guard(GLOBAL)

set(ORVENDEL_EFFECT_COMPILER "" CACHE FILEPATH "fxc2 executable to run at build time (empty: build it)")
set(ORVENDEL_EFFECT_WINEPREFIX "${CMAKE_BINARY_DIR}/wine-build-prefix" CACHE PATH
    "Wine prefix for running build tools")
if(CMAKE_TOOLCHAIN_FILE)
  get_filename_component(_orvendel_toolchain_dir "${CMAKE_TOOLCHAIN_FILE}" DIRECTORY)
  set(ORVENDEL_HOST_TOOLCHAIN_FILE "${_orvendel_toolchain_dir}/mingw-x86_64.cmake" CACHE FILEPATH
      "toolchain for the 64-bit fxc2 a 32-bit cross build runs")
endif()
set_property(GLOBAL APPEND PROPERTY JOB_POOLS orvendel_effect_compiler=1)

# Sets OUT_TOOL to the fxc2 to run and OUT_DEPENDS to what must be built first.
function(_orvendel_effect_compiler_tool out_tool out_depends)
  if(ORVENDEL_EFFECT_COMPILER)
    set(${out_tool} "${ORVENDEL_EFFECT_COMPILER}" PARENT_SCOPE)
    set(${out_depends} "${ORVENDEL_EFFECT_COMPILER}" PARENT_SCOPE)
  elseif(CMAKE_CROSSCOMPILING AND CMAKE_SIZEOF_VOID_P EQUAL 4)
    set(host_dir "${CMAKE_BINARY_DIR}/fxc2-host")
    if(NOT TARGET fxc2_host)
      include(ExternalProject)
      ExternalProject_Add(fxc2_host
        SOURCE_DIR "${CMAKE_CURRENT_FUNCTION_LIST_DIR}"
        BINARY_DIR "${host_dir}"
        CMAKE_ARGS
          "-DCMAKE_TOOLCHAIN_FILE=${ORVENDEL_HOST_TOOLCHAIN_FILE}"
          -DCMAKE_BUILD_TYPE=Release
        BUILD_COMMAND ${CMAKE_COMMAND} --build "${host_dir}" --target fxc2
        BUILD_BYPRODUCTS "${host_dir}/fxc2.exe"
        INSTALL_COMMAND ""
        BUILD_ALWAYS ON)
    endif()
    set(${out_tool} "${host_dir}/fxc2.exe" PARENT_SCOPE)
    set(${out_depends} fxc2_host "${host_dir}/fxc2.exe" PARENT_SCOPE)
  else()
    set(${out_tool} "$<TARGET_FILE:fxc2>" PARENT_SCOPE)
    set(${out_depends} fxc2 PARENT_SCOPE)
  endif()
endfunction()

function(orvendel_compile_effect out_var source)
  cmake_parse_arguments(FX "" "OUTPUT" "INCLUDE_DIRS" ${ARGN})
  get_filename_component(source_path "${source}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  get_filename_component(name "${source}" NAME_WE)
  if(FX_OUTPUT)
    get_filename_component(output "${FX_OUTPUT}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")
  else()
    set(output "${CMAKE_CURRENT_BINARY_DIR}/effects/${name}.fxo")
  endif()
  get_filename_component(output_dir "${output}" DIRECTORY)

  _orvendel_effect_compiler_tool(tool tool_depends)
  set(include_args)
  foreach(dir IN LISTS FX_INCLUDE_DIRS)
    get_filename_component(dir "${dir}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    list(APPEND include_args -I "${dir}")
  endforeach()

  set(launcher)
  if(CMAKE_CROSSCOMPILING)
    if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
      message(FATAL_ERROR "orvendel_compile_effect: cross-compiling needs CMAKE_CROSSCOMPILING_EMULATOR (Wine) to run fxc2")
    endif()
    set(launcher ${CMAKE_COMMAND} -E env
      "WINEPREFIX=${ORVENDEL_EFFECT_WINEPREFIX}" WINEDEBUG=-all "WINEDLLOVERRIDES=mscoree,mshtml,winewayland.drv="
      ${CMAKE_CROSSCOMPILING_EMULATOR})
  endif()

  set(depfile_args)
  set(depfile_option)
  if(CMAKE_GENERATOR MATCHES "Ninja")
    set(depfile_args --depfile "${output}.d")
    set(depfile_option DEPFILE "${output}.d")
  endif()

  add_custom_command(OUTPUT "${output}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${output_dir}"
    COMMAND ${launcher} "${tool}" ${include_args} ${depfile_args} "${source_path}" "${output}"
    DEPENDS "${source_path}" ${tool_depends}
    ${depfile_option}
    JOB_POOL orvendel_effect_compiler
    COMMENT "Compiling effect ${name}"
    VERBATIM)
  set(${out_var} "${output}" PARENT_SCOPE)
endfunction()
