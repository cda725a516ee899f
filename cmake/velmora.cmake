# Helpers shared by the build files of every subsystem.

# velmora_library(NAME SOURCES... [DEPENDS libs...])
# A static library whose public headers live in NAME's include/ folder. Only
# the libraries named in DEPENDS are visible to it, so an include across the
# layering fails to build.
function(velmora_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS;PRIVATE_DEPENDS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include)
  if(ARG_DEPENDS)
    target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  endif()
  if(ARG_PRIVATE_DEPENDS)
    target_link_libraries(${name} PRIVATE ${ARG_PRIVATE_DEPENDS})
  endif()
endfunction()
