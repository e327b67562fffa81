# GoogleTest from Debian's sources, built with the cross compiler; every test
# executable runs under Wine through the cross-compiling emulator.
include(CTest)
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_SOURCE_DIR}/scripts/wine-run.sh)

# orvendel_test(NAME SOURCES... [LIBS libs...] [LABELS labels...] [PARTS part filter...])
# LABELS "display" marks tests that need the X display and a Direct3D device.
# PARTS splits the program's tests into entries of their own (see
# orvendel_add_test_parts).
function(orvendel_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS;PARTS" ${ARGN})
  add_executable(${name} ${T_SOURCES} ${T_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest_main GTest::gmock)
  orvendel_add_test_parts(${name} COMMAND ${name} --gtest_brief=1 LABELS "${T_LABELS}" PARTS ${T_PARTS})
endfunction()

# orvendel_add_test_parts(NAME COMMAND command... [LABELS labels...] [PARTS part filter...])
#
# Registers a GoogleTest program (COMMAND) with ctest, run in the current
# binary folder with the time limit of a test. A program that does many
# independent things for long is split into parts: each PART is an entry of
# its own, NAME_part, running the tests its FILTER selects (GoogleTest's
# positive patterns joined by ':'), so that each part has the whole time limit
# and -j runs them side by side. NAME itself runs every test that no part
# selects: every test runs in exactly one entry, a test added later included,
# whatever its name. A part whose filter selects no test fails, as its filter
# no longer names what it was made for.
function(orvendel_add_test_parts name)
  cmake_parse_arguments(T "" "" "COMMAND;LABELS;PARTS" ${ARGN})
  set(entries)
  set(selected)
  while(T_PARTS)
    list(POP_FRONT T_PARTS part filter)
    if(NOT filter OR filter MATCHES "(^|:)-")
      message(FATAL_ERROR "${name}: part ${part} needs a filter of positive patterns")
    endif()
    add_test(NAME ${name}_${part} COMMAND ${T_COMMAND} --gtest_filter=${filter}
      WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    set_tests_properties(${name}_${part} PROPERTIES FAIL_REGULAR_EXPRESSION "\\] 0 tests from 0 test suites ran")
    list(APPEND entries ${name}_${part})
    string(APPEND selected ":${filter}")
  endwhile()
  if(selected)
    string(SUBSTRING "${selected}" 1 -1 selected)
    add_test(NAME ${name} COMMAND ${T_COMMAND} --gtest_filter=-${selected} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  else()
    add_test(NAME ${name} COMMAND ${T_COMMAND} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  endif()
  list(PREPEND entries ${name})
  set_tests_properties(${entries} PROPERTIES TIMEOUT 600 LABELS "${T_LABELS}")
  set_property(GLOBAL PROPERTY orvendel_test_entries_${name} ${entries})
endfunction()

# orvendel_set_test_properties(NAME PROPERTIES property value...)
# Sets test properties (resource locks, serial runs, the environment) on every
# entry of the test program NAME: itself and each of its parts.
function(orvendel_set_test_properties name)
  get_property(entries GLOBAL PROPERTY orvendel_test_entries_${name})
  if(NOT entries)
    set(entries ${name})
  endif()
  set_tests_properties(${entries} ${ARGN})
endfunction()

# orvendel_copy_beside(TEST [INTO FOLDER] [AS NAME] [PROGRAMS target...] [FILES path...])
#
# Copies what test program TEST starts or reads into its own folder (or into
# FOLDER there), where it finds them as an installed program finds its
# neighbours: the files that PROGRAMS (programs and libraries of this build)
# build and FILES (other files the build makes: shipped copies, examples); as
# NAME when it copies one. Each copy is a build step of its own that depends on
# what it copies, so a build refreshes it whenever that was built again, even
# when the test program itself does not relink: the tests always run what was
# just built. Test programs in one folder share each copy. The steps are made
# by orvendel_make_copies_beside(), once every target exists.
function(orvendel_copy_beside test)
  cmake_parse_arguments(C "" "INTO;AS" "PROGRAMS;FILES" ${ARGN})
  list(LENGTH C_PROGRAMS programs)
  list(LENGTH C_FILES files)
  math(EXPR copies "${programs} + ${files}")
  if(C_AS AND NOT copies EQUAL 1)
    message(FATAL_ERROR "orvendel_copy_beside(${test}): AS names one copy")
  endif()
  foreach(program IN LISTS C_PROGRAMS)
    set_property(GLOBAL APPEND PROPERTY ORVENDEL_COPIES_BESIDE "${test}|${C_INTO}|${C_AS}|${program}|")
  endforeach()
  foreach(file IN LISTS C_FILES)
    set_property(GLOBAL APPEND PROPERTY ORVENDEL_COPIES_BESIDE "${test}|${C_INTO}|${C_AS}||${file}")
  endforeach()
endfunction()

# orvendel_make_copies_beside(): called once, after every folder has made its
# targets (the names of the files they build and the tests' folders are known
# then).
function(orvendel_make_copies_beside)
  get_property(requests GLOBAL PROPERTY ORVENDEL_COPIES_BESIDE)
  foreach(request IN LISTS requests)
    string(REPLACE "|" ";" fields "${request}")
    list(GET fields 0 test)
    list(GET fields 1 into)
    list(GET fields 2 as)
    list(GET fields 3 program)
    list(GET fields 4 file)
    get_target_property(folder ${test} RUNTIME_OUTPUT_DIRECTORY)
    if(NOT folder)
      get_target_property(folder ${test} BINARY_DIR)
    endif()
    if(into)
      string(APPEND folder /${into})
    endif()
    if(program)
      orvendel_built_file_name(name ${program})
      set(source "$<TARGET_FILE:${program}>")
      set(depends ${program})
    else()
      get_filename_component(name "${file}" NAME)
      set(source "${file}")
      set(depends "${file}")
    endif()
    if(as)
      set(name ${as})
    endif()
    _orvendel_copy(${test} "${source}" "${folder}/${name}" "${depends}")
  endforeach()
endfunction()

# One copy step per copied file, made for the first test that needs it.
function(_orvendel_copy test source copy depends)
  string(MD5 key "${copy}")
  string(SUBSTRING ${key} 0 12 key)
  set(step copy_${key})
  if(TARGET ${step})
    get_target_property(copied ${step} ORVENDEL_COPIED_FROM)
    if(NOT copied STREQUAL source)
      message(FATAL_ERROR "${copy} would be copied from both ${copied} and ${source}")
    endif()
  else()
    get_filename_component(folder "${copy}" DIRECTORY)
    get_filename_component(name "${copy}" NAME)
    add_custom_command(OUTPUT "${copy}"
      COMMAND ${CMAKE_COMMAND} -E make_directory "${folder}"
      COMMAND ${CMAKE_COMMAND} -E copy "${source}" "${copy}"
      DEPENDS "${depends}"
      COMMENT "Copying ${name} beside the tests"
      VERBATIM)
    add_custom_target(${step} DEPENDS "${copy}")
    set_property(TARGET ${step} PROPERTY ORVENDEL_COPIED_FROM "${source}")
  endif()
  add_dependencies(${test} ${step})
endfunction()

# orvendel_compile_shared_test_sources_once()
#
# Called once, after every folder has made its targets. The test programs
# share support sources (test data writers, stand-ins, process helpers); each
# such source is compiled once into an object library whose objects every
# program that lists it links, instead of once per program. The programs that
# share one compile must agree on their own definitions; the object library is
# compiled with the first one's include folders and definitions, and builds
# after the libraries it links (generated headers included).
function(orvendel_compile_shared_test_sources_once)
  _orvendel_test_programs(programs)
  set(keys)
  foreach(program IN LISTS programs)
    get_target_property(definitions ${program} COMPILE_DEFINITIONS)
    string(MD5 group "${definitions}")
    get_target_property(sources ${program} SOURCES)
    get_target_property(source_dir ${program} SOURCE_DIR)
    foreach(source IN LISTS sources)
      if(NOT source MATCHES "\\.cpp$")
        continue()
      endif()
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} NORMALIZE)
      string(MD5 key "${source}${group}")
      if(NOT DEFINED users_${key})
        list(APPEND keys ${key})
        set(source_${key} ${source})
      endif()
      list(APPEND users_${key} ${program})
    endforeach()
  endforeach()
  foreach(key IN LISTS keys)
    list(LENGTH users_${key} count)
    if(count GREATER 1)
      _orvendel_compile_once(${source_${key}} ${users_${key}})
    endif()
  endforeach()
endfunction()

# Every target made in DIR and the folders below it.
function(orvendel_targets_below out dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    orvendel_targets_below(below ${subdir})
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Whether TARGET has compile options of its own: more than its folder gives
# every target.
function(orvendel_has_own_compile_options out target)
  get_target_property(source_dir ${target} SOURCE_DIR)
  get_target_property(options ${target} COMPILE_OPTIONS)
  get_property(folder_options DIRECTORY ${source_dir} PROPERTY COMPILE_OPTIONS)
  if("${options}" STREQUAL "${folder_options}")
    set(${out} FALSE PARENT_SCOPE)
  else()
    set(${out} TRUE PARENT_SCOPE)
  endif()
endfunction()

# Whether TARGET links GoogleTest itself: test programs and their support.
function(orvendel_uses_googletest out target)
  get_target_property(libraries ${target} LINK_LIBRARIES)
  if(libraries MATCHES "(^|;)GTest::")
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

# The test programs with no compile options of their own.
function(_orvendel_test_programs out)
  orvendel_targets_below(targets ${CMAKE_SOURCE_DIR})
  set(programs)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    orvendel_uses_googletest(tests ${target})
    orvendel_has_own_compile_options(own ${target})
    if(type STREQUAL "EXECUTABLE" AND tests AND NOT own)
      list(APPEND programs ${target})
    endif()
  endforeach()
  set(${out} ${programs} PARENT_SCOPE)
endfunction()

function(_orvendel_compile_once source first)
  file(RELATIVE_PATH name ${CMAKE_SOURCE_DIR} ${source})
  string(MAKE_C_IDENTIFIER "once_${name}" library)
  string(MD5 group "${source}${ARGV}")
  string(SUBSTRING ${group} 0 6 group)
  set(library ${library}_${group})
  add_library(${library} OBJECT ${source})
  target_include_directories(${library} PRIVATE $<TARGET_PROPERTY:${first},INCLUDE_DIRECTORIES>)
  target_compile_definitions(${library} PRIVATE $<TARGET_PROPERTY:${first},COMPILE_DEFINITIONS>)
  target_link_libraries(${library} PRIVATE GTest::gtest GTest::gmock)
  get_target_property(libraries ${first} LINK_LIBRARIES)
  foreach(dependency IN LISTS libraries)
    if(TARGET ${dependency})
      get_target_property(imported ${dependency} IMPORTED)
      if(NOT imported)
        add_dependencies(${library} ${dependency})
      endif()
    endif()
  endforeach()
  foreach(program IN ITEMS ${first} ${ARGN})
    get_target_property(source_dir ${program} SOURCE_DIR)
    get_target_property(sources ${program} SOURCES)
    set(kept)
    foreach(listed IN LISTS sources)
      cmake_path(ABSOLUTE_PATH listed BASE_DIRECTORY ${source_dir} NORMALIZE OUTPUT_VARIABLE absolute)
      if(NOT absolute STREQUAL source)
        list(APPEND kept ${listed})
      endif()
    endforeach()
    set_property(TARGET ${program} PROPERTY SOURCES ${kept} $<TARGET_OBJECTS:${library}>)
  endforeach()
endfunction()
