#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/Map.h"
#include "engine/base/Ref.h"
#include "engine/core/ActionInstant.h"

namespace engine {
class Node;
}

namespace builder {

// Runs the timelines of a node tree read from a builder file. A timeline is
// a list of named callbacks at their times; running it runs, at each time,
// the call-func action set for that name.
class CCBAnimationManager : public engine::Ref {
public:
    struct Callback {
        float time;
        std::string name;
    };

    ~CCBAnimationManager() override;

    // The tree the timelines run on, retained; its timelines replace the earlier ones.
    void setRootNode(engine::Node* root, std::map<std::string, std::vector<Callback>> sequences);

    // The action that the callbacks of `name` run (a copy each time); null takes it away.
    void setCallFunc(engine::CallFunc* action, const std::string& name);
    // Starts the timeline over from its beginning; an unknown name or a tree
    // not read yet runs nothing.
    void runAnimationsForSequenceNamed(const char* name);

private:
    engine::Node* _root = nullptr;
    std::map<std::string, std::vector<Callback>> _sequences;
    engine::Map<std::string, engine::CallFunc*> _callFuncs;
};

}  // namespace builder
