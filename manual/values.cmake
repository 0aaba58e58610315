# The registry of engine objects and handlers, the type-name maps and the value
# conversions: the layer the engine's generated bindings are written against.
add_library(manual_values STATIC
  ${CMAKE_CURRENT_LIST_DIR}/binding_kit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bound_call.cpp
  ${CMAKE_CURRENT_LIST_DIR}/container_conversions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/font_conversions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/handler_function_table.cpp
  ${CMAKE_CURRENT_LIST_DIR}/legacy_container_conversions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lua_type_names.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lua_value.cpp
  ${CMAKE_CURRENT_LIST_DIR}/metatable_watch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/navmesh/navmesh_conversions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/object_registry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/record_conversions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/registry_tables.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scalar_conversions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tolua_checks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/value_conversions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/value_root.cpp
  ${CMAKE_CURRENT_LIST_DIR}/studio/animation_info_conversions.cpp
)
target_include_directories(manual_values PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(manual_values PUBLIC platform_engine tolua PkgConfig::LUA51)
