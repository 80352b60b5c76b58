# Helpers shared by every folder's CMakeLists.txt.

# zarn_model_library(<name> SOURCES ... [LIBS ...])
# A static library of model code. It may see Qt Core/Gui through platform/gdi, never Widgets.
function(zarn_model_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
endfunction()

# zarn_embed_text(<target> <file> FUNCTION <qualified name> [HEADER <header>])
# Builds the bytes of <file> into <target> as std::string_view FUNCTION(), declared in
# <header> when one is given. The source is made again whenever the file changes.
function(zarn_embed_text target file)
  cmake_parse_arguments(ARG "" "FUNCTION;HEADER" "" ${ARGN})
  get_filename_component(stem "${file}" NAME_WE)
  set(source "${CMAKE_CURRENT_BINARY_DIR}/embedded/${stem}.cpp")
  add_custom_command(
    OUTPUT "${source}"
    COMMAND ${CMAKE_COMMAND} "-DINPUT=${file}" "-DOUTPUT=${source}" "-DFUNCTION=${ARG_FUNCTION}"
            "-DHEADER=${ARG_HEADER}" -P "${CMAKE_SOURCE_DIR}/cmake/EmbedText.cmake"
    DEPENDS "${file}" "${CMAKE_SOURCE_DIR}/cmake/EmbedText.cmake"
    COMMENT "Building in ${file}"
    VERBATIM)
  target_sources(${target} PRIVATE "${source}")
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
