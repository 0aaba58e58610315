#pragma once

#include <map>
#include <string>

#include <rapidjson/document.h>

#include "engine/base/Ref.h"

namespace engine {

namespace ui {
class Widget;
}

namespace studio {

// A reader's method that applies a widget's custom properties: (class name,
// widget, the entry's "options").
using SEL_ParseEvent = void (Ref::*)(const std::string&, Ref*, const rapidjson::Value&);

// Builds widget trees from JSON UI files:
//   {"widgetTree": {"classname", "name", "options": {...}, "children": [...]}}
// Each entry's widget comes from the object factory under its class name
// ("Widget" and "Layout" are always there), is named and joins its parent;
// for a class in both parse maps the reader's method gets the entry's options.
// An entry that gives no widget is left out with its children.
class GUIReader {
public:
    static GUIReader* getInstance();

    // The autoreleased root widget, or null.
    ui::Widget* widgetFromJsonFile(const char* fileName);

    // Readers and their property methods by class name; the readers are not retained.
    std::map<std::string, Ref*>& getParseObjectMap() { return _parseObjects; }
    std::map<std::string, SEL_ParseEvent>& getParseCallBackMap() { return _parseCallbacks; }

private:
    GUIReader();

    ui::Widget* build(const rapidjson::Value& entry);
    void applyCustomProperties(const std::string& className, ui::Widget* widget, const rapidjson::Value& entry);

    std::map<std::string, Ref*> _parseObjects;
    std::map<std::string, SEL_ParseEvent> _parseCallbacks;
};

}  // namespace studio
}  // namespace engine
