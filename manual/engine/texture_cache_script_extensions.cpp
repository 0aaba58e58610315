// The hand-written function of cc.TextureCache: a texture loaded in the
// background that answers a Lua function once, in a later frame.
#include <memory>
#include <string>

#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"
#include "manual/binding_kit.h"
#include "manual/conversions.h"
#include "manual/engine/view_class_extensions.h"
#include "manual/lua_engine.h"
#include "manual/one_shot_handler.h"

using binding::bound;
using binding::Checks;

namespace {

constexpr char kCountText[] = "%s function of TextureCache has wrong number of arguments: %d, was expecting %d\n";

int addImageAsync(lua_State* L, Checks& check) {
    static constexpr char name[] = "cc.TextureCache:addImageAsync";
    auto* cache = check.self<engine::TextureCache>("cc.TextureCache", name);
    check.count(name, 2, kCountText);
    const std::string path = read_text_or_empty(L, 2, "");
    // Main thread; the handler runs once, with the texture or nil.
    auto handler = std::make_shared<OneShotHandler>(toluafix_store_function(L, 3, 0));
    cache->addImageAsync(path, [handler](engine::Texture2D* texture) {
        engine::LuaEngine::getInstance()->getStack()->pushObjectValue(texture, "cc.Texture2D");
        handler->run(1);
    });
    return 0;
}

}  // namespace

void register_texture_cache_extensions(lua_State* L) {
    binding::extend_class(L, "cc.TextureCache", {{"addImageAsync", bound<addImageAsync>}});
}
