# The script runtime: the stack and its loader and cipher, the engine facade
# and the handler manager, which release handlers through each other.
set(PLAYER_SCRIPT_KEY "Qv7tWn" CACHE STRING "Key of the game's enciphered scripts")
set(PLAYER_SCRIPT_SIGN "XXTEA" CACHE STRING "Sign that starts an enciphered script")

pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET minizip)

set(dir ${CMAKE_CURRENT_LIST_DIR})
add_library(manual_runtime STATIC
  ${dir}/component_lua.cpp
  ${dir}/component_lua_binding.cpp
  ${dir}/lua_engine.cpp
  ${dir}/lua_engine_events.cpp
  ${dir}/lua_engine_handler_events.cpp
  ${dir}/lua_stack.cpp
  ${dir}/lua_stack_call.cpp
  ${dir}/lua_stack_push.cpp
  ${dir}/one_shot_handler.cpp
  ${dir}/script_cipher_settings.cpp
  ${dir}/script_loader.cpp
  ${dir}/script_print.cpp
  ${dir}/script_zip_preload.cpp
  ${dir}/xxtea.cpp
  ${dir}/zip_archive.cpp
  ${dir}/engine/script_handler_mgr.cpp
)
set_source_files_properties(${dir}/script_cipher_settings.cpp PROPERTIES
  COMPILE_DEFINITIONS "PLAYER_SCRIPT_KEY=\"${PLAYER_SCRIPT_KEY}\";PLAYER_SCRIPT_SIGN=\"${PLAYER_SCRIPT_SIGN}\"")
target_link_libraries(manual_runtime
  PUBLIC manual_values platform_engine tolua PkgConfig::LUA51
  PRIVATE PkgConfig::MINIZIP)

# The registration lists: the state registrations that LuaStack::init runs and
# the module registrations.
add_library(manual_core STATIC
  ${dir}/module_registration.cpp
  ${dir}/state_registrations.cpp
)
target_link_libraries(manual_core
  PUBLIC manual_runtime platform_bindings
  PRIVATE extensions_lua)
# The one cycle: LuaStack::init runs the state registrations, which sit above
# the binding modules that call back into the runtime. Three passes: a module
# reached only through the state registrations may be the first to need a part
# of the runtime (a one-shot handler, say).
target_link_libraries(manual_runtime INTERFACE manual_core)
set_property(TARGET manual_core PROPERTY LINK_INTERFACE_MULTIPLICITY 3)
