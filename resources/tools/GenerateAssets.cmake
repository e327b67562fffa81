# orvendel_generate_assets(OUTPUT_DIR folder OUTPUTS files...)
#
# One run of lorvask_assets writing the stock pictures, meshes and sounds into
# OUTPUT_DIR; OUTPUTS names the files of that run that the caller embeds. The
# tool runs at build time as cmake/BuildTimeTool.cmake says.
include_guard(GLOBAL)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/BuildTimeTool.cmake)

function(orvendel_generate_assets)
  cmake_parse_arguments(A "" "OUTPUT_DIR" "OUTPUTS" ${ARGN})
  orvendel_build_time_tool(tool tool_depends TARGET lorvask_assets SOURCE_DIR "${CMAKE_CURRENT_FUNCTION_LIST_DIR}")
  add_custom_command(OUTPUT ${A_OUTPUTS}
    COMMAND ${tool} "${A_OUTPUT_DIR}"
    DEPENDS ${tool_depends}
    JOB_POOL ${ORVENDEL_TOOL_JOB_POOL}
    COMMENT "Drawing the stock pictures, meshes and sounds"
    VERBATIM)
endfunction()
