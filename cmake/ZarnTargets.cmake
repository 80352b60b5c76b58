# Helpers shared by every folder's CMakeLists.txt.

# zarn_model_library(<name> SOURCES ... [LIBS ...])
# A static library of model code. It may see Qt Core/Gui through platform/gdi, never Widgets.
function(zarn_model_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
endfunction()

# zarn_add_test(<name> SOURCES ... [LIBS ...])
# One GoogleTest executable registered with CTest. Every test gets a fresh ZARN_HOME
# (made by the test main in tests/support), the offscreen Qt platform and no network.
function(zarn_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE zarn_test_support ${ARG_LIBS} GTest::gtest)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
               TIMEOUT 120)
endfunction()
