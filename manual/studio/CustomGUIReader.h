#pragma once

#include <string>

#include <rapidjson/document.h>

#include "engine/base/Ref.h"

struct lua_State;

namespace studio {

// A widget reader defined by a script, for a widget class of the script's
// own: the engine's UI reader asks its create handler for each widget of that
// class and hands its set-properties handler the entry's options as JSON text.
// It stays in the object factory and the UI reader's maps until it goes,
// and then takes itself out of them where they still point at it.
class CustomGUIReader : public engine::Ref {
public:
    // A new reader, not autoreleased: the UI reader's maps point at it.
    static CustomGUIReader* create(const std::string& className, int createHandler, int setPropertiesHandler);
    ~CustomGUIReader() override;

    void init(const std::string& className, int createHandler, int setPropertiesHandler);
    // What the create handler returned, or null for no object or a failed call.
    engine::Ref* createInstance();
    void applyScriptProperties(const std::string& classType, engine::Ref* widget, const rapidjson::Value& options);

private:
    std::string _className;
    int _createHandler = 0;
    int _setPropertiesHandler = 0;
};

}  // namespace studio

// The result reader of createInstance: the engine object at the top of the
// stack (null for anything else) into `out`; pops one value.
void read_custom_widget_result(lua_State* L, int count, engine::Ref** out);
