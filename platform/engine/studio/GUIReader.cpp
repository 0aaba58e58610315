/*
 * Builds a widget tree from JSON, depth first: build() makes a widget through the object factory,
 * names it, applies custom properties and then adds its children. The custom step runs only for
 * classes that callers entered in both parse maps.
 */
#include "engine/studio/GUIReader.h"

#include "engine/base/ObjectFactory.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widget.h"

namespace engine::studio {

namespace {

template <class T>
void register_built_in(const std::string& type) {
    ObjectFactory* factory = ObjectFactory::getInstance();
    // A type registered earlier under this name is kept, so a program can supply its own class for
    // it.
    if (!factory->isTypeRegistered(type)) factory->registerType({type, [] { return static_cast<Ref*>(T::create()); }});
}

}  // namespace

GUIReader* GUIReader::getInstance() {
    static GUIReader reader;
    return &reader;
}

GUIReader::GUIReader() {
    register_built_in<ui::Widget>("Widget");
    register_built_in<ui::Layout>("Layout");
}

ui::Widget* GUIReader::widgetFromJsonFile(const char* fileName) {
    if (!fileName || !*fileName) return nullptr;
    const std::string text = FileUtils::getInstance()->getStringFromFile(fileName);
    rapidjson::Document document;
    document.Parse(text.c_str(), text.size());
    if (document.HasParseError() || !document.IsObject() || !document.HasMember("widgetTree")) return nullptr;
    return build(document["widgetTree"]);
}

ui::Widget* GUIReader::build(const rapidjson::Value& entry) {
    if (!entry.IsObject() || !entry.HasMember("classname") || !entry["classname"].IsString()) return nullptr;
    const std::string className = entry["classname"].GetString();
    // The cast gives null for a registered class that is not a widget, and the entry is then
    // dropped like one of an unknown class.
    auto* widget = dynamic_cast<ui::Widget*>(ObjectFactory::getInstance()->createObject(className));
    if (!widget) return nullptr;
    if (entry.HasMember("name") && entry["name"].IsString()) widget->setName(entry["name"].GetString());
    // Properties are applied before the children exist, so a reader's method sees the widget named
    // but still without them.
    applyCustomProperties(className, widget, entry);
    if (entry.HasMember("children") && entry["children"].IsArray())
        for (const rapidjson::Value& child : entry["children"].GetArray())
            if (ui::Widget* childWidget = build(child)) widget->addChild(childWidget);
    return widget;
}

void GUIReader::applyCustomProperties(const std::string& className, ui::Widget* widget,
                                      const rapidjson::Value& entry) {
    const auto object = _parseObjects.find(className);
    const auto callback = _parseCallbacks.find(className);
    if (object == _parseObjects.end() || callback == _parseCallbacks.end() || !object->second || !callback->second)
        return;
    // An entry without "options" passes a JSON null, so a reader's method must check the type
    // before looking up members.
    static const rapidjson::Value none;
    const rapidjson::Value& options = entry.HasMember("options") ? entry["options"] : none;
    // The reader may be let go of while it reads.
    Ref* reader = object->second;
    // The method is copied out, like the reader, because the call may change the maps and make
    // both iterators invalid.
    const SEL_ParseEvent method = callback->second;
    reader->retain();
    (reader->*method)(className, widget, options);
    reader->release();
}

}  // namespace engine::studio
