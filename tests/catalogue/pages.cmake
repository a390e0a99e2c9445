# The catalogue page and the classification list: their data and the two pages.
list(APPEND VELTO_CATALOGUE_TEST_SOURCES
  page_fixture.h
  page_data_test.cpp
  parts_pages_test.cpp)
