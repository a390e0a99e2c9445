# The guide window: classification tree, favourites and their move dialog, search browser page.
list(APPEND VELTO_CATALOGUE_UI_SOURCES
  favorite_tree.cpp favorite_tree.h
  sel_node.cpp sel_node.h
  online_kensaku.cpp online_kensaku.h
  velto_guide.cpp velto_guide_tree.cpp velto_guide.h)
# The library is made after this list is read, so its extra link waits for the end of the folder.
cmake_language(DEFER CALL target_link_libraries velto_catalogue_ui PUBLIC Qt6::WebEngineWidgets)
