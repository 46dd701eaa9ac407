# calix_test(NAME SOURCES... DEPENDS libs... [LOCK name]): one GoogleTest executable, its tests
# discovered by ctest. With LOCK, no two of its tests run at once (each starts many programs); they
# are started first, so that their chain runs beside the rest of the suite instead of after it.
find_package(GTest REQUIRED)
include(GoogleTest)

function(calix_test name)
  cmake_parse_arguments(ARG "" "LOCK" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/tests/TestMain.cpp)
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} GTest::gtest GTest::gmock)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  set(lock "")
  if(ARG_LOCK)
    set(lock RESOURCE_LOCK ${ARG_LOCK} COST 10000)
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 300 ${lock})
endfunction()
