# The layers link one way: platform <- engine <- editor, players and tools.
# Checked at configure time over the targets' link lines, so that a stray
# target_link_libraries cannot quietly turn the engine into a UI library or
# close a loop between two engine layers.

# Every target that `target` links, directly or through the interfaces of the
# targets it links.
function(_orvendel_linked_targets target out)
  set(seen)
  get_target_property(pending ${target} LINK_LIBRARIES)
  while(pending)
    list(POP_FRONT pending item)
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" item "${item}")
    if(NOT TARGET "${item}" OR item IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${item})
    get_target_property(next ${item} INTERFACE_LINK_LIBRARIES)
    if(next)
      list(APPEND pending ${next})
    endif()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# Fails the configuration when `target` links any of the targets after
# NOT_LINKING.
function(orvendel_assert_layer target)
  cmake_parse_arguments(L "" "" "NOT_LINKING" ${ARGN})
  _orvendel_linked_targets(${target} linked)
  foreach(forbidden IN LISTS L_NOT_LINKING)
    if(forbidden IN_LIST linked)
      message(FATAL_ERROR "${target} links ${forbidden}, which its layer must not reach")
    endif()
  endforeach()
endfunction()

set(_orvendel_ui_libraries platform_ui platform_mfc_ui platform_xctrl platform_dxut)
orvendel_assert_layer(engine_core NOT_LINKING engine_render_base engine_objects engine_render ${_orvendel_ui_libraries})
orvendel_assert_layer(engine_render_base NOT_LINKING engine_objects engine_render ${_orvendel_ui_libraries})
orvendel_assert_layer(engine_objects NOT_LINKING engine_render ${_orvendel_ui_libraries})
orvendel_assert_layer(engine_render NOT_LINKING ${_orvendel_ui_libraries})
orvendel_assert_layer(platform_ui NOT_LINKING engine_core engine_render_base engine_objects engine_render)
