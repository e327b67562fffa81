# orvendel_generate_assets(OUTPUT_DIR folder OUTPUTS files...)
#
# One run of lorvask_assets writing the stock pictures, meshes and sounds into
# OUTPUT_DIR; OUTPUTS names the files of that run that the caller embeds.
# The tool is a Windows program: when cross-compiling it runs through
# CMAKE_CROSSCOMPILING_EMULATOR (Wine) with the Wine prefix and in the job
# pool of the effect compiler, so the two never race to make that prefix. A
# 32-bit cross build cannot run its own 32-bit tool under a 64-bit-only Wine,
# so it builds a 64-bit one beside it, as it does for fxc2.
include_guard(GLOBAL)
include(${CMAKE_CURRENT_LIST_DIR}/../effect_compiler/CompileEffect.cmake)

# Sets OUT_TOOL to the tool to run and OUT_DEPENDS to what must be built first.
function(_orvendel_asset_tool out_tool out_depends)
  if(CMAKE_CROSSCOMPILING AND CMAKE_SIZEOF_VOID_P EQUAL 4)
    set(host_dir "${CMAKE_BINARY_DIR}/lorvask-assets-host")
    if(NOT TARGET lorvask_assets_host)
      include(ExternalProject)
      ExternalProject_Add(lorvask_assets_host
        SOURCE_DIR "${CMAKE_CURRENT_FUNCTION_LIST_DIR}"
        BINARY_DIR "${host_dir}"
        CMAKE_ARGS
          "-DCMAKE_TOOLCHAIN_FILE=${ORVENDEL_HOST_TOOLCHAIN_FILE}"
          -DCMAKE_BUILD_TYPE=Release
        BUILD_COMMAND ${CMAKE_COMMAND} --build "${host_dir}" --target lorvask_assets
        BUILD_BYPRODUCTS "${host_dir}/lorvask_assets.exe"
        INSTALL_COMMAND ""
        BUILD_ALWAYS ON)
    endif()
    set(${out_tool} "${host_dir}/lorvask_assets.exe" PARENT_SCOPE)
    set(${out_depends} lorvask_assets_host "${host_dir}/lorvask_assets.exe" PARENT_SCOPE)
  else()
    set(${out_tool} "$<TARGET_FILE:lorvask_assets>" PARENT_SCOPE)
    set(${out_depends} lorvask_assets PARENT_SCOPE)
  endif()
endfunction()

function(orvendel_generate_assets)
  cmake_parse_arguments(A "" "OUTPUT_DIR" "OUTPUTS" ${ARGN})
  _orvendel_asset_tool(tool tool_depends)
  set(launcher)
  if(CMAKE_CROSSCOMPILING)
    if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
      message(FATAL_ERROR "orvendel_generate_assets: cross-compiling needs CMAKE_CROSSCOMPILING_EMULATOR (Wine)")
    endif()
    set(launcher ${CMAKE_COMMAND} -E env
      "WINEPREFIX=${ORVENDEL_EFFECT_WINEPREFIX}" WINEDEBUG=-all "WINEDLLOVERRIDES=mscoree,mshtml,winewayland.drv="
      ${CMAKE_CROSSCOMPILING_EMULATOR})
  endif()
  add_custom_command(OUTPUT ${A_OUTPUTS}
    COMMAND ${launcher} "${tool}" "${A_OUTPUT_DIR}"
    DEPENDS ${tool_depends}
    JOB_POOL orvendel_effect_compiler
    COMMENT "Drawing the stock pictures, meshes and sounds"
    VERBATIM)
endfunction()
