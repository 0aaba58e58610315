enable_testing()
find_package(GTest REQUIRED)

# player_gtest(NAME source... LIBS lib...): one GoogleTest binary under ctest.
function(player_gtest name)
  cmake_parse_arguments(T "" "" "LIBS" ${ARGN})
  add_executable(${name} ${T_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  add_test(NAME ${name} COMMAND ${name})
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
