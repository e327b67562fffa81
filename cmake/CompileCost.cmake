# What every compile pays again and again, paid once.
#
# Windows' and Direct3D's own headers are most of every compile unit here
# (windows.h with the compiler's intrinsics and d3dx9.h are about 200,000 lines
# a unit), so they are compiled once into a precompiled header that each C++
# unit reads first. The standard library stays out of the product's: there,
# precompiled, GCC raised false -Warray-bounds warnings from inlined library
# code. Test code takes GoogleTest's headers, and the library with them, too.
#
# Targets with the same compile options share one precompiled header (GCC
# takes it only where those match); a target with options of its own gets its
# own. GCC checks a precompiled header against the unit's macros and options
# and warns (-Winvalid-pch) and reads the headers as text when it does not fit,
# so a mismatch costs time, never correctness. The compiler cache takes these
# compiles with the sloppiness that scripts/env.sh sets.
include_guard(GLOBAL)

# Even with the system headers precompiled, a unit's own share of the standard
# library and of our headers costs more than most units' code: a dozen sources
# of one target compiled as one unit take about a quarter of the time they
# take apart. So every target compiles its sources in batches of this many,
# which asks of each source that its file-local names be its own.
set(_orvendel_unity_batch 12)

# The precompiled header of every C++ unit of one group of targets.
set(_orvendel_system_headers
  "$<$<COMPILE_LANGUAGE:CXX>:<windows.h$<ANGLE-R>>"
  "$<$<COMPILE_LANGUAGE:CXX>:<d3d9.h$<ANGLE-R>>"
  "$<$<COMPILE_LANGUAGE:CXX>:<d3dx9.h$<ANGLE-R>>")
# Test code reads GoogleTest's headers, and the standard library with them, in
# every unit: about a third of a test unit's compile, paid once for them all.
# Through that precompiled header, GCC reports warnings from inside the system
# headers that it keeps quiet about when they are read as text: MinGW's inline
# wmemcpy, inlined into std::wstring's copy of a short literal, raises false
# -Warray-bounds and -Wstringop-overread warnings (about 30 units, every one of
# them at wchar.h:1477). Test code is compiled without those two; the
# product's code keeps them.
set(_orvendel_test_warnings -Wno-array-bounds -Wno-stringop-overread)
set(_orvendel_test_headers
  "$<$<COMPILE_LANGUAGE:CXX>:<gtest/gtest.h$<ANGLE-R>>"
  "$<$<COMPILE_LANGUAGE:CXX>:<gmock/gmock.h$<ANGLE-R>>")

# Whether TARGET is one of ours with C++ sources to compile.
function(_orvendel_compiles_cxx out target)
  set(${out} FALSE PARENT_SCOPE)
  get_target_property(type ${target} TYPE)
  get_target_property(imported ${target} IMPORTED)
  if(imported OR NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
    return()
  endif()
  get_target_property(source_dir ${target} SOURCE_DIR)
  cmake_path(IS_PREFIX CMAKE_SOURCE_DIR "${source_dir}" ours)
  get_target_property(sources ${target} SOURCES)
  if(ours AND sources MATCHES "\\.cpp(;|$)")
    set(${out} TRUE PARENT_SCOPE)
  endif()
endfunction()

# The target that compiles the precompiled header for every target whose
# compile options are OPTIONS; made on first use. It compiles nothing else, so
# the targets that take its header wait for that header alone.
function(_orvendel_header_owner out options tests)
  if(tests)
    string(MD5 group "${options};googletest")
  else()
    string(MD5 group "${options}")
  endif()
  string(SUBSTRING ${group} 0 8 group)
  set(owner system_headers_${group})
  if(NOT TARGET ${owner})
    set(source ${CMAKE_BINARY_DIR}/system_headers.cpp)
    if(NOT EXISTS ${source})
      file(WRITE ${source} "// The unit that carries the precompiled system headers.\n")
    endif()
    add_library(${owner} OBJECT ${source})
    set_property(TARGET ${owner} PROPERTY COMPILE_OPTIONS "${options}")
    target_precompile_headers(${owner} PRIVATE ${_orvendel_system_headers})
    if(tests)
      target_precompile_headers(${owner} PRIVATE ${_orvendel_test_headers})
      target_link_libraries(${owner} PRIVATE GTest::gmock)
    endif()
  endif()
  set(${out} ${owner} PARENT_SCOPE)
endfunction()

# Called once from the top folder, after every folder has made its targets
# (and after the shared test sources have their object libraries).
function(orvendel_pay_compile_costs_once)
  orvendel_targets_below(targets ${CMAKE_SOURCE_DIR})
  foreach(target IN LISTS targets)
    _orvendel_compiles_cxx(cxx ${target})
    if(NOT cxx)
      continue()
    endif()
    orvendel_uses_googletest(tests ${target})
    if(tests)
      target_compile_options(${target} PRIVATE ${_orvendel_test_warnings})
    endif()
    get_target_property(options ${target} COMPILE_OPTIONS)
    _orvendel_header_owner(owner "${options}" ${tests})
    target_precompile_headers(${target} REUSE_FROM ${owner})
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${_orvendel_unity_batch})
  endforeach()
endfunction()
