# Common settings for every Velto target.

set(VELTO_STRICT_DEFINITIONS
  QT_NO_CAST_FROM_ASCII
  QT_NO_CAST_FROM_BYTEARRAY
  QT_NO_URL_CAST_FROM_STRING
  QT_USE_QSTRINGBUILDER
  QT_NO_KEYWORDS)

function(velto_setup_target target)
  target_compile_definitions(${target} PRIVATE ${VELTO_STRICT_DEFINITIONS})
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(VELTO_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(VELTO_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()

# velto_add_library(name SOURCES ... [PUBLIC_LIBS ...] [PRIVATE_LIBS ...])
function(velto_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tools)
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
  velto_setup_target(${name})
endfunction()

# velto_add_executable(name SOURCES ... [LIBS ...])
function(velto_add_executable name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  velto_setup_target(${name})
  add_dependencies(${name} velto_delivery)
endfunction()

# velto_add_test(name SOURCES ... [LIBS ...] [GUI] [LABELS ...])
# One GoogleTest executable per library. GUI tests get a QApplication on the offscreen platform.
function(velto_add_test name)
  cmake_parse_arguments(ARG "GUI" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  if(ARG_GUI)
    target_link_libraries(${name} PRIVATE velto_test_main_gui ${ARG_LIBS})
  else()
    target_link_libraries(${name} PRIVATE velto_test_main ${ARG_LIBS})
  endif()
  velto_setup_target(${name})
  add_dependencies(${name} velto_delivery)
  set(labels "${ARG_LABELS}")
  if(NOT labels)
    set(labels "${name}")
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES
      LABELS "${labels}"
      # gtest_discover_tests flattens a list here, so only one variable can be given; the test
      # main sets the others (WebEngine flags, source and build folders).
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
