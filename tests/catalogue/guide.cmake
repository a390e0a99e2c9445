# The guide window, its data and the search browser page.
list(APPEND VELTO_CATALOGUE_TEST_SOURCES
  guide_data_test.cpp
  favorite_tree_test.cpp tree_outline.h
  guide_window_test.cpp)
