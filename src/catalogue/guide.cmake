# The guide window's data: classification tree, favourites file, back history, search links.
list(APPEND VELTO_CATALOGUE_SOURCES
  guide_types.h
  bunrui_tree.cpp bunrui_tree.h
  favorite_file.cpp favorite_file.h
  guide_history.cpp guide_history.h
  kensaku_link.cpp kensaku_link.h)
