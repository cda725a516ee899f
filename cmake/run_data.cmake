# The run folder's data: every file of the repository's data/ is copied into
# <build>/data/ by the build, and copied again whenever it changes. Files that
# other steps generate into <build>/data/ are left alone: nothing is deleted.
# The glob is checked on every build, so a new data file is picked up without
# a fresh configure.

set(VELMORA_DATA_DIR ${CMAKE_BINARY_DIR}/data CACHE INTERNAL "The run folder's data folder")

file(GLOB_RECURSE velmora_data_sources CONFIGURE_DEPENDS
  RELATIVE ${PROJECT_SOURCE_DIR}/data ${PROJECT_SOURCE_DIR}/data/*)
set(velmora_data_copies)
foreach(relative ${velmora_data_sources})
  set(source ${PROJECT_SOURCE_DIR}/data/${relative})
  set(copy ${VELMORA_DATA_DIR}/${relative})
  add_custom_command(
    OUTPUT ${copy}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${copy}
    DEPENDS ${source}
    COMMENT "Copying data/${relative} into the run folder"
    VERBATIM)
  list(APPEND velmora_data_copies ${copy})
endforeach()
add_custom_target(run_data ALL DEPENDS ${velmora_data_copies})
