/*
 * Turns a named list of timed callbacks into one Sequence of delays and call-func copies and runs
 * it on the retained root. The tree and the actions must be set before a run starts, because names
 * are resolved while the sequence is built.
 */
#include "engine/builder/CCBAnimationManager.h"

#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Node.h"

namespace builder {

using namespace engine;

namespace {

// Marks the running timeline on the root, so that a new run replaces it.
constexpr int kTimelineTag = 0x0CCB;

}  // namespace

CCBAnimationManager::~CCBAnimationManager() {
    if (_root) _root->release();
}

void CCBAnimationManager::setRootNode(Node* root, std::map<std::string, std::vector<Callback>> sequences) {
    // Retaining first keeps the node alive when the same root is set again.
    if (root) root->retain();
    if (_root) _root->release();
    _root = root;
    _sequences = std::move(sequences);
}

void CCBAnimationManager::setCallFunc(CallFunc* action, const std::string& name) {
    if (action)
        _callFuncs.insert(name, action);
    else
        _callFuncs.erase(name);
}

void CCBAnimationManager::runAnimationsForSequenceNamed(const char* name) {
    if (!_root || !name) return;
    const auto sequence = _sequences.find(name);
    if (sequence == _sequences.end()) return;
    _root->stopActionByTag(kTimelineTag);
    Vector<FiniteTimeAction*> steps;
    float elapsed = 0;
    for (const Callback& callback : sequence->second) {
        // Turns absolute times into gaps, which relies on ascending order: times 1, 1 and 2.5 give
        // delays of 1 and 1.5.
        if (callback.time > elapsed) {
            steps.pushBack(DelayTime::create(callback.time - elapsed));
            elapsed = callback.time;
        }
        CallFunc* action = _callFuncs.at(callback.name);
        // A name without an action adds nothing here, but its delay stays.
        if (CallFunc* copy = action ? action->clone() : nullptr) steps.pushBack(copy);
    }
    if (steps.empty()) return;
    Action* timeline = Sequence::create(steps);
    timeline->setTag(kTimelineTag);
    _root->runAction(timeline);
}

}  // namespace builder
