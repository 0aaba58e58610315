/*
 * Lets the engine's UI reader build and configure widgets through two Lua handlers. init enters
 * one class name in three places: the object factory, whose type calls createInstance, and the UI
 * reader's object and callback maps, which lead to applyScriptProperties. The factory's lambda
 * captures the reader without owning it, so the destructor has to undo the registration.
 */
#include "manual/studio/CustomGUIReader.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/base/ObjectFactory.h"
#include "engine/base/ScriptSupport.h"
#include "engine/studio/GUIReader.h"
#include "manual/lua_engine.h"
#include "manual/lua_type_names.h"

namespace studio {

CustomGUIReader* CustomGUIReader::create(const std::string& className, int createHandler, int setPropertiesHandler) {
    auto* reader = new CustomGUIReader();
    reader->init(className, createHandler, setPropertiesHandler);
    return reader;
}

CustomGUIReader::~CustomGUIReader() {
    engine::ScriptEngineProtocol* scripts = engine::ScriptEngineManager::getInstance()->getScriptEngine();
    for (int* handler : {&_createHandler, &_setPropertiesHandler}) {
        // An id of 0 means no handler and is not dropped. With no script engine installed the ids
        // are only zeroed.
        if (*handler && scripts) scripts->dropHandler(*handler);
        *handler = 0;
    }
    // The factory's type calls into this reader: it goes with the maps' entries.
    engine::studio::GUIReader* guiReader = engine::studio::GUIReader::getInstance();
    auto& objects = guiReader->getParseObjectMap();
    const auto mine = objects.find(_className);
    // A later reader for the same class name overwrites the map entry, and this comparison
    // protects it. If readers A and B both register "MyButton", destroying A finds B in the map
    // and leaves the registrations alone.
    if (mine != objects.end() && mine->second == this) {
        objects.erase(mine);
        guiReader->getParseCallBackMap().erase(_className);
        engine::ObjectFactory::getInstance()->unregisterType(_className);
    }
}

void CustomGUIReader::init(const std::string& className, int createHandler, int setPropertiesHandler) {
    _className = className;
    _createHandler = createHandler;
    _setPropertiesHandler = setPropertiesHandler;
    engine::ObjectFactory::getInstance()->registerType({className, [this] { return createInstance(); }});
    engine::studio::GUIReader* guiReader = engine::studio::GUIReader::getInstance();
    // Both maps are written as a pair under one key, and the destructor erases them as a pair.
    guiReader->getParseObjectMap()[className] = this;
    guiReader->getParseCallBackMap()[className] =
        static_cast<engine::studio::SEL_ParseEvent>(&CustomGUIReader::applyScriptProperties);
}

engine::Ref* CustomGUIReader::createInstance() {
    engine::LuaStack* stack = engine::LuaEngine::getInstance()->getStack();
    engine::Ref* object = nullptr;
    // The lambda must run before this call returns, since it writes to the local through a
    // reference.
    stack->callHandlerWithResults(_createHandler, 0, 1,
                                  [&object](lua_State* L, int count) { read_custom_widget_result(L, count, &object); });
    return object;
}

void CustomGUIReader::applyScriptProperties(const std::string& classType, engine::Ref* widget,
                                            const rapidjson::Value& options) {
    if (!_setPropertiesHandler) return;
    rapidjson::StringBuffer buffer;
    // The handler receives text and not a rapidjson value, so the options are written out again as
    // compact JSON.
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    options.Accept(writer);
    engine::LuaStack* stack = engine::LuaEngine::getInstance()->getStack();
    // The push order is the handler's parameter order: class type, widget, JSON text. The count
    // given to callHandler must match these pushes.
    stack->pushStringValue(classType.c_str(), static_cast<int>(classType.size()));
    stack->pushObjectValue(widget, "cc.Ref");
    stack->pushStringValue(buffer.GetString(), static_cast<int>(buffer.GetSize()));
    stack->callHandler(_setPropertiesHandler, 3);
}

}  // namespace studio

void read_custom_widget_result(lua_State* L, int count, engine::Ref** out) {
    if (count < 1) return;
    engine::Ref* object = nullptr;
    // Reading into a local first leaves *out unchanged when the value is no engine object.
    if (read_object(L, lua_gettop(L), "cc.Ref", &object, "")) *out = object;
    lua_pop(L, 1);
}
