# The catalogue page and the classification list, on the shared mini-HTML grid.
list(APPEND VELTO_CATALOGUE_UI_SOURCES
  html_grid.cpp html_grid.h
  parts_disp.cpp parts_disp.h
  parts_find.cpp parts_find.h)
