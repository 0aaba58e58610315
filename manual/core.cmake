# The script runtime core: the stack and its loader and cipher, the engine
# facade, the module registration list and the registration entry points of
# the hand-written bindings.
set(PLAYER_SCRIPT_KEY "Qv7tWn" CACHE STRING "Key of the game's enciphered scripts")
set(PLAYER_SCRIPT_SIGN "XXTEA" CACHE STRING "Sign that starts an enciphered script")

pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET minizip)

set(dir ${CMAKE_CURRENT_LIST_DIR})
add_library(manual_core STATIC
  ${dir}/component_lua.cpp
  ${dir}/lua_engine.cpp
  ${dir}/lua_engine_events.cpp
  ${dir}/lua_engine_handler_events.cpp
  ${dir}/lua_stack.cpp
  ${dir}/lua_stack_call.cpp
  ${dir}/lua_stack_push.cpp
  ${dir}/module_registration.cpp
  ${dir}/script_cipher_settings.cpp
  ${dir}/script_loader.cpp
  ${dir}/script_print.cpp
  ${dir}/script_zip_preload.cpp
  ${dir}/state_registrations.cpp
  ${dir}/xxtea.cpp
  ${dir}/zip_archive.cpp
  ${dir}/3d/3d_script_module.cpp
  ${dir}/audio/audio_script_module.cpp
  ${dir}/builder/ccb_script_module.cpp
  ${dir}/deprecated/deprecated_bindings.cpp
  ${dir}/engine/core_script_extensions.cpp
  ${dir}/engine/experimental_script_extensions.cpp
  ${dir}/engine/lua_call_func.cpp
  ${dir}/engine/physics_script_extensions.cpp
  ${dir}/engine/schedule_handler_delegate.cpp
  ${dir}/engine/script_handler_mgr.cpp
  ${dir}/engine/script_handler_mgr_binding.cpp
  ${dir}/extension/extension_script_module.cpp
  ${dir}/gl/gl_bindings.cpp
  ${dir}/navmesh/navmesh_script_module.cpp
  ${dir}/network/downloader_bindings.cpp
  ${dir}/network/websocket_bindings.cpp
  ${dir}/network/xml_http_request_bindings.cpp
  ${dir}/physics3d/physics3d_script_module.cpp
  ${dir}/spine/spine_script_module.cpp
  ${dir}/studio/studio_script_module.cpp
  ${dir}/ui/ui_script_module.cpp
)
set_source_files_properties(${dir}/script_cipher_settings.cpp PROPERTIES
  COMPILE_DEFINITIONS "PLAYER_SCRIPT_KEY=\"${PLAYER_SCRIPT_KEY}\";PLAYER_SCRIPT_SIGN=\"${PLAYER_SCRIPT_SIGN}\"")
target_include_directories(manual_core PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(manual_core
  PUBLIC manual_values platform_bindings platform_engine tolua PkgConfig::LUA51
  PRIVATE extensions_lua PkgConfig::MINIZIP)
