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

# zarn_links_to(<out-var> <library> <targets>...)
# TRUE in <out-var> when one of the targets is <library> or links it, directly or through the
# libraries it links (the targets must exist already).
function(zarn_links_to out library)
  set(queue ${ARGN})
  set(seen "")
  set(found FALSE)
  while(queue)
    list(POP_FRONT queue t)
    if(NOT TARGET "${t}" OR t IN_LIST seen)
      continue()
    endif()
    list(APPEND seen "${t}")
    get_target_property(real "${t}" ALIASED_TARGET)
    if(real)
      list(APPEND queue "${real}")
      continue()
    endif()
    if(t STREQUAL library)
      set(found TRUE)
      break()
    endif()
    get_target_property(imported "${t}" IMPORTED)
    if(imported)
      continue()
    endif()
    foreach(prop LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
      get_target_property(deps "${t}" ${prop})
      if(deps)
        list(APPEND queue ${deps})
      endif()
    endforeach()
  endwhile()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# zarn_add_test(<name> SOURCES ... [LIBS ...])
# One GoogleTest executable registered with CTest. Every test gets a fresh ZARN_HOME
# (made by the test main in tests/support), the offscreen Qt platform and no network. A suite
# that links the application library also gets the application object reset before and after
# every test (tests/support/AppReset.h). The executable is listed for zarn_write_test_list.
function(zarn_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE zarn_test_support ${ARG_LIBS} GTest::gtest)
  zarn_links_to(links_app zarn_app ${ARG_LIBS})
  if(links_app)
    target_link_libraries(${name} PRIVATE zarn_test_app)
  endif()
  set(environment "QT_QPA_PLATFORM=offscreen")
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "${environment}"
               TIMEOUT 120)
  # The tests run in this folder (the discovered tests' working directory) with the environment.
  set(fields "${CMAKE_CURRENT_BINARY_DIR}" "$<TARGET_FILE:${name}>" ${environment})
  string(REPLACE ";" "\t" line "${fields}")
  set_property(GLOBAL APPEND PROPERTY ZARN_TEST_EXECUTABLES "${line}")
endfunction()

# zarn_write_test_list(<file>)
# Writes every executable made by zarn_add_test so far, one a line: its tests' working directory,
# the executable and the VAR=value settings of its tests' environment, separated by tabs.
# scripts/shuffle-tests.sh runs them.
function(zarn_write_test_list file)
  get_property(lines GLOBAL PROPERTY ZARN_TEST_EXECUTABLES)
  list(JOIN lines "\n" content)
  file(GENERATE OUTPUT "${file}" CONTENT "${content}\n")
endfunction()
