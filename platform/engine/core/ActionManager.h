#pragma once

#include <sys/types.h>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Vector.h"

namespace engine {

class Action;
class Node;

// Steps the running actions of every node, once per frame. It holds a
// reference on each action and on each node that has actions.
class ActionManager : public Ref {
public:
    ActionManager() = default;
    ~ActionManager() override;

    // Starts the action on the target.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    ssize_t getNumberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    void update(float dt);

private:
    struct Element {
        Node* target;
        Vector<Action*> actions;
        bool paused;
    };
    Element* find(const Node* target) const;
    void dropIfEmpty(Node* target);

    std::vector<Element*> _elements;
};

}  // namespace engine
