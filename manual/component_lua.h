#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {

// A component whose behaviour is a Lua script. The script file returns a
// table; the component keeps it in the registry table "component" and calls
// its "onEnter", "onExit" and "update" with the component (and the elapsed
// time). Entries of every script table are also copied into the shared class
// table "cc.ComponentLua", where they stay.
class ComponentLua : public Component {
public:
    // A component whose script failed is still made, with nothing to call.
    static ComponentLua* create(const std::string& scriptFileName);

    // Runs the script; the name is taken as it is.
    explicit ComponentLua(const std::string& scriptFileName);
    ~ComponentLua() override;

    void update(float delta) override;
    void onEnter() override;
    void onExit() override;

    // Pushes the script table (nil when the script did not load); "getScriptObject".
    void* pushScriptTable();

private:
    // Makes the registry table "component" when the current Lua state has none.
    static void setUpClassTable();

    bool loadAndRunScript();
    void storeScriptTable();
    bool hasScriptFunction(const std::string& name);
    void pushComponentTable();
    void pushUserObject();
    void removeScriptTable();
    // Pushes the named script function and the component when both exist.
    bool beginCallback(const std::string& name);

    std::string scriptFileName;
    bool scriptLoaded;
    std::string registryKey;
};

// A missing ".lua" name becomes its ".luac" twin and the other way round;
// names of four characters or fewer stay as they are.
void resolve_component_script_file(std::string& scriptFileName);

}  // namespace engine
