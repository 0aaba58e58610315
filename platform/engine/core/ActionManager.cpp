/*
 * Keeps one entry per target with its running actions and a pause flag, and steps them once per
 * update. An entry holds a reference to its target from the first action added until its last one
 * is gone. Starting, stepping and stopping actions can call back into the manager, so the code
 * works on copies of its lists and looks entries up again instead of keeping pointers across such
 * calls.
 */
#include "engine/core/ActionManager.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/Action.h"
#include "engine/core/Node.h"

namespace engine {

ActionManager::~ActionManager() { removeAllActions(); }

ActionManager::Element* ActionManager::find(const Node* target) const {
    for (Element* element : _elements)
        if (element->target == target) return element;
    return nullptr;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    ENGINE_ASSERT(action != nullptr && target != nullptr, "addAction: null action or target");
    if (!action || !target) return;
    Element* element = find(target);
    if (!element) {
        target->retain();
        // The paused argument counts only for a new entry; a target that already has actions keeps
        // its current pause state.
        element = new Element{target, {}, paused};
        _elements.push_back(element);
    }
    ENGINE_ASSERT(!element->actions.contains(action), "addAction: the action is already running");
    if (element->actions.contains(action)) return;
    // Listed before it starts, so code called by the start already finds it in the manager.
    element->actions.pushBack(action);
    action->startWithTarget(target);
}

void ActionManager::dropIfEmpty(Node* target) {
    auto it = std::find_if(_elements.begin(), _elements.end(), [&](Element* e) { return e->target == target; });
    if (it == _elements.end() || !(*it)->actions.empty()) return;
    Element* element = *it;
    _elements.erase(it);
    Node* node = element->target;
    // The entry is unlinked and deleted before the release, which may destroy the node; calls back
    // from its destructor then find no entry for it.
    delete element;
    node->release();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    // stop() clears the current target, and update() stops an action before removing it, so the
    // entry is looked up by the original target.
    Node* target = action->getOriginalTarget();
    Element* element = find(target);
    if (!element || !element->actions.contains(action)) return;
    element->actions.eraseObject(action);
    dropIfEmpty(target);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Element* element = find(target);
    if (!element) return;
    for (Action* action : element->actions)
        if (action->getTag() == tag) {
            element->actions.eraseObject(action);
            // The erase changes the vector being walked, so the loop must end here; the first
            // action with the tag is the one removed.
            break;
        }
    dropIfEmpty(target);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Element* element = find(target);
    if (!element) return;
    // The copy keeps the actions alive while the list is emptied first, so a stop that calls back
    // sees none of them. If it adds a new action, the entry is kept.
    Vector<Action*> stopped(element->actions);
    element->actions.clear();
    for (Action* action : stopped)
        if (action->getTarget()) action->stop();
    dropIfEmpty(target);
}

void ActionManager::removeAllActions() {
    // Targets are collected first because removing their actions erases entries from _elements.
    std::vector<Node*> targets;
    for (Element* element : _elements) targets.push_back(element->target);
    for (Node* target : targets) removeAllActionsFromTarget(target);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (Element* element = find(target))
        for (Action* action : element->actions)
            if (action->getTag() == tag) return action;
    return nullptr;
}

ssize_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Element* element = find(target);
    return element ? element->actions.size() : 0;
}

void ActionManager::pauseTarget(Node* target) {
    if (Element* element = find(target)) element->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* element = find(target)) element->paused = false;
}

void ActionManager::update(float dt) {
    // Steps may add and remove actions and targets: walk a retained snapshot
    // and skip whatever left the manager meanwhile.
    Vector<Node*> targets;
    for (Element* element : _elements)
        if (!element->paused) targets.pushBack(element->target);
    for (Node* target : targets) {
        Element* element = find(target);
        if (!element || element->paused) continue;
        Vector<Action*> actions(element->actions);
        for (Action* action : actions) {
            // An earlier action's step may have removed this action, paused the target or deleted
            // the entry, so the old pointer cannot be reused.
            element = find(target);
            if (!element || element->paused || !element->actions.contains(action)) continue;
            action->step(dt);
            element = find(target);
            // An action that removed itself during its step is no longer listed and must not be
            // stopped or removed a second time.
            if (element && element->actions.contains(action) && action->isDone()) {
                action->stop();
                removeAction(action);
            }
        }
    }
}

}  // namespace engine
