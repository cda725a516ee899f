# The painter's categories: one build step each. Shared with the contact
# sheets, which are redrawn when any category is.
set(VELMORA_PAINTER_CATEGORIES cursors backdrops corners chrome buttons widgets tables cells icons panels horses people1 people2 people3 courses1 courses2 courses3)
set(VELMORA_PAINTER_STAMPS)
foreach(category ${VELMORA_PAINTER_CATEGORIES})
  list(APPEND VELMORA_PAINTER_STAMPS ${CMAKE_BINARY_DIR}/painter_stamps/${category}.stamp)
endforeach()
