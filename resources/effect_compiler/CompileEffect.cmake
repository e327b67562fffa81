# orvendel_compile_effect(OUT_VAR source.fx [OUTPUT file] [INCLUDE_DIRS folders...])
#
# Defined when resources/effect_compiler is added; a folder added before it
# includes this file itself (including it twice is harmless).
# Compiles an effect source at build time with fxc2 and sets OUT_VAR to the
# compiled file (by default <current binary dir>/effects/<name>.fxo). Any
# target that lists that file as a source or dependency gets it rebuilt when
# the source, a file it includes or fxc2 changes.
#
# fxc2 is a Windows program: when cross-compiling it runs under Wine, one run
# at a time (orvendel_build_time_tool). ORVENDEL_EFFECT_COMPILER names a
# ready-made one.
include_guard(GLOBAL)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/BuildTimeTool.cmake)

set(ORVENDEL_EFFECT_COMPILER "" CACHE FILEPATH "fxc2 executable to run at build time (empty: build it)")

# Sets OUT_COMMAND to the command that runs fxc2 and OUT_DEPENDS to what must
# be built first.
function(_orvendel_effect_compiler_command out_command out_depends)
  if(ORVENDEL_EFFECT_COMPILER)
    orvendel_wine_launcher(launcher)
    set(${out_command} ${launcher} "${ORVENDEL_EFFECT_COMPILER}" PARENT_SCOPE)
    set(${out_depends} "${ORVENDEL_EFFECT_COMPILER}" PARENT_SCOPE)
  else()
    orvendel_build_time_tool(command depends TARGET fxc2 SOURCE_DIR "${CMAKE_CURRENT_FUNCTION_LIST_DIR}")
    set(${out_command} ${command} PARENT_SCOPE)
    set(${out_depends} ${depends} PARENT_SCOPE)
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

  _orvendel_effect_compiler_command(compiler tool_depends)
  set(include_args)
  foreach(dir IN LISTS FX_INCLUDE_DIRS)
    get_filename_component(dir "${dir}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    list(APPEND include_args -I "${dir}")
  endforeach()

  set(depfile_args)
  set(depfile_option)
  if(CMAKE_GENERATOR MATCHES "Ninja")
    set(depfile_args --depfile "${output}.d")
    set(depfile_option DEPFILE "${output}.d")
  endif()

  add_custom_command(OUTPUT "${output}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${output_dir}"
    COMMAND ${compiler} ${include_args} ${depfile_args} "${source_path}" "${output}"
    DEPENDS "${source_path}" ${tool_depends}
    ${depfile_option}
    JOB_POOL ${ORVENDEL_TOOL_JOB_POOL}
    COMMENT "Compiling effect ${name}"
    VERBATIM)
  set(${out_var} "${output}" PARENT_SCOPE)
endfunction()
