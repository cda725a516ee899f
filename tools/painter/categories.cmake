# The painter's categories: one build step each. Shared with the contact
# sheets, which are redrawn when any category is.
set(VELMORA_PAINTER_CATEGORIES cursors backdrops chrome buttons widgets tables cells icons panels)
set(VELMORA_PAINTER_STAMPS)
foreach(category ${VELMORA_PAINTER_CATEGORIES})
  list(APPEND VELMORA_PAINTER_STAMPS ${CMAKE_BINARY_DIR}/painter_stamps/${category}.stamp)
endforeach()
