enable_testing()
find_package(GTest REQUIRED)
include(GoogleTest)

# player_gtest(NAME source... LIBS lib... PROPERTIES prop value...): a GoogleTest binary whose
# every case is a ctest entry of its own, "NAME.Suite.Case", run in a process of its own, so a
# failure names its case and ctest -j spreads the cases. The cases are listed when ctest
# starts (under the same display as the tests), not at build time.
function(player_gtest name)
  cmake_parse_arguments(T "" "" "LIBS;PROPERTIES" ${ARGN})
  add_executable(${name} ${T_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  gtest_discover_tests(${name} TEST_PREFIX "${name}." DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       PROPERTIES ${T_PROPERTIES})
endfunction()

# player_lua_test(file.lua...): each file is one script test run by lua-test-host.
function(player_lua_test)
  foreach(file ${ARGN})
    get_filename_component(stem ${file} NAME_WE)
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/tests/lua ${CMAKE_CURRENT_SOURCE_DIR})
    string(REPLACE "/" "." prefix "lua.${rel}")
    add_test(NAME ${prefix}.${stem}
             COMMAND lua-test-host ${CMAKE_CURRENT_SOURCE_DIR}/${file}
             WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
  endforeach()
endfunction()
