# What the product ships, without debug information.
#
# orvendel_ship(TARGET...) makes a stripped copy of each program or library in
# ${ORVENDEL_SHIPPED_DIR} and keeps its debug information in
# ${ORVENDEL_DEBUG_DIR}/<file>.debug, which the stripped copy names through a
# debug link, so a crash report of a shipped program can still be read. The
# built files themselves keep their debug information for the tests; the
# install step, the installer and the editor's export template take the
# stripped copies. The target "shipped_files" makes them all.
find_program(ORVENDEL_OBJCOPY NAMES ${ORVENDEL_TRIPLE}-objcopy REQUIRED)
set(ORVENDEL_SHIPPED_DIR ${CMAKE_BINARY_DIR}/shipped)
set(ORVENDEL_DEBUG_DIR ${CMAKE_BINARY_DIR}/debug)
add_custom_target(shipped_files ALL)

# orvendel_built_file_name(OUT TARGET): the name of the file that a program or
# library target builds, known when the build is configured.
function(orvendel_built_file_name out target)
  get_target_property(name ${target} OUTPUT_NAME)
  if(NOT name)
    set(name ${target})
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    set(prefix "")
    set(suffix ${CMAKE_EXECUTABLE_SUFFIX})
  else()
    get_target_property(prefix ${target} PREFIX)
    if(prefix STREQUAL "prefix-NOTFOUND")
      set(prefix ${CMAKE_SHARED_LIBRARY_PREFIX})
    endif()
    get_target_property(suffix ${target} SUFFIX)
    if(suffix STREQUAL "suffix-NOTFOUND")
      set(suffix ${CMAKE_SHARED_LIBRARY_SUFFIX})
    endif()
  endif()
  set(${out} ${prefix}${name}${suffix} PARENT_SCOPE)
endfunction()

function(orvendel_ship)
  foreach(target IN LISTS ARGN)
    orvendel_built_file_name(file ${target})
    set(stripped ${ORVENDEL_SHIPPED_DIR}/${file})
    set(debug ${ORVENDEL_DEBUG_DIR}/${file}.debug)
    # The debug link is made in the debug folder, where objcopy finds the
    # file whose checksum it records (it records the file name only).
    add_custom_command(OUTPUT ${stripped} ${debug}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${ORVENDEL_SHIPPED_DIR} ${ORVENDEL_DEBUG_DIR}
      COMMAND ${ORVENDEL_OBJCOPY} --only-keep-debug $<TARGET_FILE:${target}> ${debug}
      COMMAND ${ORVENDEL_OBJCOPY} --strip-debug --strip-unneeded $<TARGET_FILE:${target}> ${stripped}.tmp
      COMMAND ${CMAKE_COMMAND} -E chdir ${ORVENDEL_DEBUG_DIR}
        ${ORVENDEL_OBJCOPY} --add-gnu-debuglink=${file}.debug ${stripped}.tmp
      COMMAND ${CMAKE_COMMAND} -E rename ${stripped}.tmp ${stripped}
      DEPENDS ${target}
      COMMENT "Stripping ${file} for shipping"
      VERBATIM)
    add_custom_target(${target}_shipped DEPENDS ${stripped})
    add_dependencies(shipped_files ${target}_shipped)
  endforeach()
endfunction()
