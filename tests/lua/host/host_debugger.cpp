#include "host_debugger.h"

#include <cstring>
#include <string>

#include <lua.hpp>

#include "app/ProjectManifest.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/platform/FileUtils.h"
#include "lib/runtime/ConnectWaitLayer.h"
#include "lib/runtime/FileServer.h"
#include "manual/lua_type_names.h"

namespace {

// Each runs after the arguments were checked, so no Lua error unwinds through its strings.
void set_writable(const char* path) { engine::FileUtils::getInstance()->setWritablePath(path); }
void load_manifest(const char* path) { ProjectManifest::getInstance()->loadManifest(path); }

int push_upload_folder(lua_State* L) {
    const std::string folder = FileServer::getInstance()->getReceiveFolder();
    lua_pushlstring(L, folder.data(), folder.size());
    return 1;
}

// Scripts know no class of the waiting screen; a test reads it as the layer it is.
int push_wait_layer(lua_State* L) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    ConnectWaitLayer* layer = nullptr;
    if (scene)
        for (engine::Node* child : scene->getChildren())
            if (!layer) layer = dynamic_cast<ConnectWaitLayer*>(child);
    push_object<engine::Node>(L, "cc.Layer", layer);
    return 1;
}

}  // namespace

int host_debugger(lua_State* L) {
    const char* op = luaL_checkstring(L, 1);
    if (std::strcmp(op, "writable") == 0) {
        set_writable(luaL_checkstring(L, 2));
        return 0;
    }
    if (std::strcmp(op, "manifest") == 0) {
        load_manifest(luaL_checkstring(L, 2));
        return 0;
    }
    if (std::strcmp(op, "upload_folder") == 0) return push_upload_folder(L);
    if (std::strcmp(op, "wait_layer") == 0) return push_wait_layer(L);
    return luaL_error(L, "host.debugger: unknown operation '%s'", op);
}
