#pragma once

#include <string>

#include "engine/base/Ref.h"

namespace engine {

class Node;

// Behaviour attached to a node: called when the node enters and leaves the
// running scene, and every frame while it runs.
class Component : public Ref {
public:
    static Component* create();

    Component() = default;
    ~Component() override = default;

    virtual bool init() { return true; }
    virtual void setEnabled(bool enabled) { _enabled = enabled; }
    virtual void setName(const std::string& name) { _name = name; }
    virtual void setOwner(Node* owner) { _owner = owner; }
    virtual void update(float delta) {}
    // Reads the component's settings from a loader's record; nothing to read here.
    virtual bool serialize(void* record) { return false; }
    virtual void onEnter() {}
    virtual void onExit() {}
    virtual void onAdd() {}
    virtual void onRemove() {}

    bool isEnabled() const { return _enabled; }
    const std::string& getName() const { return _name; }
    Node* getOwner() const { return _owner; }

protected:
    Node* _owner = nullptr;
    std::string _name;
    bool _enabled = true;
};

}  // namespace engine
