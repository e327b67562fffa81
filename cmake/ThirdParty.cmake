# The third-party libraries, cross-built into ORVENDEL_DEPS_PREFIX, as imported targets.
function(orvendel_import target header lib)
  find_path(${target}_INCLUDE ${header} REQUIRED)
  find_library(${target}_LIBRARY NAMES ${lib} REQUIRED)
  add_library(${target} STATIC IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES
    IMPORTED_LOCATION ${${target}_LIBRARY}
    INTERFACE_INCLUDE_DIRECTORIES ${${target}_INCLUDE})
endfunction()

orvendel_import(Deps::zlib zlib.h libz.a)
orvendel_import(Deps::png png.h libpng16.a)
orvendel_import(Deps::jpeg jpeglib.h libjpeg.a)
orvendel_import(Deps::id3tag id3tag.h libid3tag.a)
orvendel_import(Deps::devil IL/il.h libIL.a)
set_property(TARGET Deps::png APPEND PROPERTY INTERFACE_LINK_LIBRARIES Deps::zlib)
set_property(TARGET Deps::id3tag APPEND PROPERTY INTERFACE_LINK_LIBRARIES Deps::zlib)
set_property(TARGET Deps::devil APPEND PROPERTY INTERFACE_LINK_LIBRARIES Deps::png Deps::jpeg Deps::zlib)
set_property(TARGET Deps::devil APPEND PROPERTY INTERFACE_COMPILE_DEFINITIONS IL_STATIC_LIB)
