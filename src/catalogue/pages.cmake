# Catalogue pages and the classification list: tables, cell markup, name search.
list(APPEND VELTO_CATALOGUE_SOURCES
  page_tables.cpp page_tables.h
  page_cells.cpp page_cells.h
  bunrui_pages.cpp bunrui_pages.h)
