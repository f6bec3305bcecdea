# zorvan_library(<name> SOURCES ... DEPENDS ... [TEST_DEPENDS ...] [QT_TESTS])
# One folder, one static library; its tests/ folder becomes one GoogleTest executable, whose main is
# cmake/TestMain.cpp, or cmake/QtTestMain.cpp (one QApplication for the run) with QT_TESTS.
function(zorvan_library name)
  cmake_parse_arguments(ARG "QT_TESTS" "" "SOURCES;DEPENDS;TEST_DEPENDS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  if(ZORVAN_BUILD_TESTS AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/tests)
    file(GLOB test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
    if(test_sources)
      set(test_main zorvan_test_main)
      if(ARG_QT_TESTS)
        set(test_main zorvan_qt_test_main)
      endif()
      add_executable(${name}_tests ${test_sources})
      target_link_libraries(${name}_tests PRIVATE ${name} ${ARG_TEST_DEPENDS} GTest::gtest ${test_main})
      target_compile_definitions(${name}_tests PRIVATE
        ZORVAN_SOURCE_DATA_DIR="${ZORVAN_SOURCE_DATA_DIR}"
        ZORVAN_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests/data"
        ZORVAN_TEST_OUTPUT_DIR="${CMAKE_CURRENT_BINARY_DIR}")
      gtest_discover_tests(${name}_tests DISCOVERY_MODE PRE_TEST
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    endif()
  endif()
endfunction()
