/*
 * Wraps the builder's graph reader for scripts and ties script functions to the objects it makes.
 * The usual path is to take a reader from the proxy, pass it back with a file name to get a node
 * graph, look up the Lua type of a node in it, then attach a handler to that node. The proxy keeps
 * no state of its own: handler ids go to the shared ScriptHandlerMgr, and an id that found no
 * place is dropped through the script engine when there is one.
 */
#include "manual/builder/CCBProxy.h"

#include "engine/base/ScriptSupport.h"
#include "engine/builder/CCBReader.h"
#include "engine/builder/NodeLoaderLibrary.h"
#include "engine/core/Label.h"
#include "engine/core/LayerGradient.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemAtlasFont.h"
#include "engine/core/MenuItemFont.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/MenuItemToggle.h"
#include "engine/core/ParticleSystem.h"
#include "engine/core/Sprite.h"
#include "engine/deprecated/String.h"
#include "engine/extension/ControlButton.h"
#include "engine/ui/Scale9Sprite.h"
#include "manual/engine/script_handler_mgr.h"

using engine::ScriptHandlerMgr;

namespace {

template <class T>
bool is_a(const engine::Ref* object) {
    return dynamic_cast<const T*>(object) != nullptr;
}

struct NodeTypeName {
    bool (*test)(const engine::Ref*);
    const char* luaType;
};

// Tested in order, the first match wins: a class comes before the classes it derives from.
const NodeTypeName kNodeTypeNames[] = {
    {is_a<engine::Label>, "cc.Label"},
    {is_a<engine::Sprite>, "cc.Sprite"},
    {is_a<engine::extension::ControlButton>, "cc.ControlButton"},
    {is_a<engine::LayerGradient>, "cc.LayerGradient"},
    {is_a<engine::LayerColor>, "cc.LayerColor"},
    {is_a<engine::ui::Scale9Sprite>, "ccui.Scale9Sprite"},
    {is_a<engine::Menu>, "cc.Menu"},
    {is_a<engine::MenuItemAtlasFont>, "cc.MenuItemAtlasFont"},
    {is_a<engine::MenuItemFont>, "cc.MenuItemFont"},
    {is_a<engine::MenuItemLabel>, "cc.MenuItemLabel"},
    {is_a<engine::MenuItemImage>, "cc.MenuItemImage"},
    {is_a<engine::MenuItemToggle>, "cc.MenuItemToggle"},
    {is_a<engine::MenuItemSprite>, "cc.MenuItemSprite"},
    {is_a<engine::MenuItem>, "cc.MenuItem"},
    {is_a<engine::Layer>, "cc.Layer"},
    {is_a<engine::__String>, "cc.String"},
    {is_a<engine::ParticleSystemQuad>, "cc.ParticleSystemQuad"},
};

// Bounds the walk over the event mask: bits 0 to 8 are looked at, higher ones are ignored.
constexpr int kControlEventBits = 9;

}  // namespace

CCBProxy::~CCBProxy() = default;

CCBProxy* CCBProxy::create() { return engine::createAutoreleased<CCBProxy>(); }

builder::CCBReader* CCBProxy::createCCBReader() {
    auto* reader = new builder::CCBReader(builder::NodeLoaderLibrary::getInstance());
    reader->autorelease();
    return reader;
}

engine::Node* CCBProxy::readCCBFromFile(const char* fileName, builder::CCBReader* reader, bool setOwner) {
    if (!reader || !fileName || !*fileName) return nullptr;
    return setOwner ? reader->readNodeGraphFromFile(fileName, this) : reader->readNodeGraphFromFile(fileName);
}

// The text is a literal, so the caller never frees it. A LayerGradient also passes the LayerColor
// and Layer tests, and gets "cc.LayerGradient" because that entry is met first.
const char* CCBProxy::getNodeTypeName(engine::Ref* node) const {
    if (!node) return nullptr;
    for (const NodeTypeName& entry : kNodeTypeNames)
        if (entry.test(node)) return entry.luaType;
    return "No Support";
}

void CCBProxy::setCallback(engine::Ref* node, int handler, int controlEvents) {
    engine::ScriptEngineProtocol* scripts = engine::ScriptEngineManager::getInstance()->getScriptEngine();
    ScriptHandlerMgr* handlers = ScriptHandlerMgr::getInstance();
    bool given = false;
    // A menu item has a single tap handler, so the event mask plays no part here. A null node
    // fails both casts and falls through to the release at the end.
    if (auto* item = dynamic_cast<engine::MenuItem*>(node)) {
        handlers->setObjectHandler(item, handler, ScriptHandlerMgr::HandlerType::MENU_ITEM_TAP);
        given = true;
    } else if (auto* control = dynamic_cast<engine::extension::Control*>(node)) {
        for (int bit = 0; bit < kControlEventBits; ++bit) {
            if (!(controlEvents & (1 << bit))) continue;
            // The first set bit takes the caller's id and each later one a copy, so that no two
            // kinds share an id. With controlEvents 5, bit 0 gets the handler itself and bit 2 a
            // copy.
            const int id = !given ? handler : scripts && handler ? scripts->copyHandler(handler) : 0;
            // Counts up from CONTROL_EVENT_0, so the nine control kinds must stay consecutive in
            // HandlerType, in bit order.
            const int kind = static_cast<int>(ScriptHandlerMgr::HandlerType::CONTROL_EVENT_0) + bit;
            handlers->setObjectHandler(control, id, static_cast<ScriptHandlerMgr::HandlerType>(kind));
            given = true;
        }
    }
    // Reached with nothing given for an object of another class, or for a control whose mask has
    // none of the nine bits, such as 0 or 512.
    if (!given && handler && scripts) scripts->dropHandler(handler);
}
