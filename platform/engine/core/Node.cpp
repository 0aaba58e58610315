/*
 * Links nodes into a tree, passes life-cycle calls down it, turns position, rotation and scale
 * into transforms, and draws the result. The addChild overloads end in insertChild and the removal
 * methods in detachChild, which also make the enter and exit calls when the parent is running.
 * onEnter and onExit switch the running flag; schedules and actions started while it is false
 * begin paused, and resume wakes them. Life-cycle loops go over copies of the child and component
 * lists, so a callback may add or remove entries.
 */
#include "engine/core/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/ScriptEventRecords.h"
#include "engine/base/ScriptSupport.h"
#include "engine/core/ActionManager.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Scheduler.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/GLProgramCache.h"
#include "engine/renderer/GLProgramState.h"

namespace engine {

namespace {
unsigned int g_orderOfArrival = 0;

// Children sorted for drawing: by local Z order, then by order of arrival.
std::vector<Node*> sortedChildren(const Vector<Node*>& children) {
    // Sorting a copy leaves the node's own child list in its existing order.
    std::vector<Node*> sorted(children.begin(), children.end());
    // The comparison looks at Z order alone, so the sort must be stable to keep children of equal
    // Z in list order.
    std::stable_sort(sorted.begin(), sorted.end(), [](Node* a, Node* b) {
        return a->getLocalZOrder() < b->getLocalZOrder();
    });
    return sorted;
}

// The drawing order of a node's subtree: `child` on each child with a negative
// local Z order, `self`, then `child` on the other children.
template <class Child, class Self>
void inDrawOrder(const Vector<Node*>& children, const Child& child, const Self& self) {
    const std::vector<Node*> sorted = sortedChildren(children);
    // With sorted orders -2, -1, 0, 3 this stops at the 0: the first two children go before the
    // node itself, the last two after it. If all are negative it is the end, and the second loop
    // does nothing.
    auto firstNonNegative = std::find_if(sorted.begin(), sorted.end(), [](Node* n) { return n->getLocalZOrder() >= 0; });
    for (auto it = sorted.begin(); it != firstNonNegative; ++it) child(*it);
    self();
    for (auto it = firstNonNegative; it != sorted.end(); ++it) child(*it);
}
}  // namespace

Node* Node::create() { return createAutoreleased<Node>(); }

// The references keep these three services alive until the destructor has made its last calls on
// them.
Node::Node()
    : _scheduler(Director::getInstance()->getScheduler()),
      _actionManager(Director::getInstance()->getActionManager()),
      _eventDispatcher(Director::getInstance()->getEventDispatcher()) {
    _scheduler->retain();
    _actionManager->retain();
    _eventDispatcher->retain();
}

Node::~Node() {
    setPhysicsBody(nullptr);
    releaseUpdateScriptHandler();
    // A child that someone else still references outlives this node, so its parent pointer is
    // cleared before the list lets go of it.
    for (Node* child : _children) child->_parent = nullptr;
    _children.clear();
    removeAllComponents();
    if (_userObject) _userObject->release();
    if (_glProgram) _glProgram->release();
    if (_glProgramState) _glProgramState->release();
    // Both removals need the scheduler and dispatcher, so they come before the references are
    // released. Otherwise either service could later call into a destroyed node.
    _scheduler->unscheduleAllForTarget(this);
    _eventDispatcher->removeEventListenersForTarget(this);
    _eventDispatcher->release();
    _actionManager->release();
    _scheduler->release();
}

// Keeps the Z order the child already has. A null child is passed on with a placeholder so that
// insertChild is the one place that rejects it.
void Node::addChild(Node* child) { addChild(child, child ? child->_localZOrder : 0); }

void Node::addChild(Node* child, int localZOrder) {
    insertChild(child, localZOrder, child ? child->_tag : INVALID_TAG, child ? child->_name : std::string());
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    insertChild(child, localZOrder, tag, child ? child->_name : std::string());
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    insertChild(child, localZOrder, child ? child->_tag : INVALID_TAG, name);
}

// Refuses a null child, a child that already has a parent and the node itself, leaving the tree
// unchanged. To move a node, remove it from its old parent first.
void Node::insertChild(Node* child, int localZOrder, int tag, const std::string& name) {
    ENGINE_ASSERT(child != nullptr, "addChild: the child is null");
    ENGINE_ASSERT(child == nullptr || child->_parent == nullptr, "addChild: the child already has a parent");
    ENGINE_ASSERT(child != this, "addChild: a node cannot be its own child");
    if (!child || child->_parent || child == this) return;

    _children.pushBack(child);
    child->_localZOrder = localZOrder;
    child->_orderOfArrival = ++g_orderOfArrival;
    child->_tag = tag;
    child->_name = name;
    // The parent is set before the enter calls below, so the child can already reach its scene
    // from onEnter.
    child->setParent(this);

    // A child joining a running parent has missed the parent's own enter pass and catches up here.
    // While a transition is still in progress it gets only onEnter; the second call comes later,
    // when the parent's onEnterTransitionDidFinish passes down.
    if (_running) {
        child->onEnter();
        if (_transitionFinished) child->onEnterTransitionDidFinish();
    }
}

void Node::setLocalZOrder(int z) {
    _localZOrder = z;
    _orderOfArrival = ++g_orderOfArrival;
}

// The new object is retained before the old one is released, so setting the same object again
// cannot destroy it in between.
void Node::setUserObject(Ref* object) {
    if (object) object->retain();
    if (_userObject) _userObject->release();
    _userObject = object;
}

// The exit calls and cleanup run while the child still has its parent and its place in the list,
// so its callbacks can still look up the tree.
void Node::detachChild(Node* child, ssize_t index, bool cleanup) {
    // Keep the child alive through its exit callbacks.
    child->retain();
    if (_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Without cleanup the child keeps its actions and schedules, paused by onExit if it was
    // running, and they go on when it is added to a running parent again.
    if (cleanup) child->cleanup();
    child->setParent(nullptr);
    _children.erase(_children.getIndex(child) >= 0 ? _children.getIndex(child) : index);
    child->release();
}

// A null node or one that is not a direct child of this node is ignored.
void Node::removeChild(Node* child, bool cleanup) {
    const ssize_t index = child ? _children.getIndex(child) : -1;
    if (index >= 0) detachChild(child, index, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    // Children without a tag of their own carry INVALID_TAG, so a search for it would pick
    // whichever of them comes first.
    ENGINE_ASSERT(tag != INVALID_TAG, "removeChildByTag: invalid tag");
    if (Node* child = getChildByTag(tag))
        removeChild(child, cleanup);
    else
        log("removeChildByTag(tag = %d): child not found!", tag);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name))
        removeChild(child, cleanup);
    else
        log("removeChildByName(name = %s): child not found!", name.c_str());
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    while (!_children.empty()) detachChild(_children.back(), _children.size() - 1, cleanup);
}

// The parent may hold the last reference, in which case this node is gone when removeChild
// returns; nothing here may touch it afterwards.
void Node::removeFromParentAndCleanup(bool cleanup) {
    if (_parent) _parent->removeChild(this, cleanup);
}

// Looks at direct children only and returns the first match in list order.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : _children)
        if (child->_tag == tag) return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    // Unnamed children have an empty name, so an empty search must not match them.
    if (name.empty()) return nullptr;
    for (Node* child : _children)
        if (child->_name == name) return child;
    return nullptr;
}

GLProgramState* Node::getGLProgramState() {
    if (!_glProgramState) {
        _glProgramState = GLProgramState::create();
        _glProgramState->retain();
    }
    return _glProgramState;
}

// With "//enemy" the prefix is cut off and "enemy" is looked for at every depth; plain "enemy"
// checks direct children only.
void Node::enumerateChildren(const std::string& name, const std::function<bool(Node*)>& callback) const {
    const bool recursive = name.compare(0, 2, "//") == 0;
    const std::string wanted = recursive ? name.substr(2) : name;
    // Depth first; returns true once the callback asked to stop.
    std::function<bool(const Node*)> walk = [&](const Node* node) {
        // The callback may remove the child it is given, so the loop runs over a copy of the list.
        for (Node* child : Vector<Node*>(node->_children)) {
            if (child->_name == wanted && callback(child)) return true;
            // The search goes below a child whether or not its own name matched. A true result
            // passes up through every level, which ends the whole walk.
            if (recursive && walk(child)) return true;
        }
        return false;
    };
    walk(this);
}

// Each child repeats the same order for its own subtree, so a child with Z -1 is finished,
// descendants included, before this node is visited. Hidden nodes are visited too, unlike in
// visit.
void Node::visitInDrawOrder(const std::function<void(Node*)>& visitor) {
    inDrawOrder(_children, [&](Node* child) { child->visitInDrawOrder(visitor); }, [&] { visitor(this); });
}

namespace {

// parent × the 2D transform `t` taken as a 4x4 matrix.
Mat4 times_affine(const Mat4& parent, const AffineTransform& t) {
    const float* p = parent.m;
    Mat4 out;
    float* m = out.m;
    // The matrix is stored by columns: m[0..3] is the x axis, m[4..7] the y axis and m[12..15] the
    // translation. With an identity parent the result has a and b in m[0] and m[1], c and d in
    // m[4] and m[5], and tx and ty in m[12] and m[13]. The z column is the parent's, since `t` has
    // no depth.
    for (int row = 0; row < 4; ++row) {
        m[row] = p[row] * t.a + p[4 + row] * t.b;
        m[4 + row] = p[row] * t.c + p[4 + row] * t.d;
        m[8 + row] = p[8 + row];
        m[12 + row] = p[row] * t.tx + p[4 + row] * t.ty + p[12 + row];
    }
    return out;
}

}  // namespace

void Node::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    // Hiding a node hides its whole subtree. The stored model-view is not updated meanwhile, so a
    // node moved while hidden is marked dirty when it is next drawn.
    if (!_visible) return;
    const Mat4 transform = times_affine(parentTransform, getNodeToParentAffineTransform());
    uint32_t flags = parentFlags;
    // The flag is added to the parent's and handed to the children, so one moved node marks
    // everything below it as dirty.
    if (!(transform == _modelView)) flags |= FLAGS_TRANSFORM_DIRTY;
    _modelView = transform;
    // A node without children skips the copying and sorting of an empty list.
    if (_children.empty()) {
        draw(renderer, transform, flags);
        return;
    }
    inDrawOrder(_children, [&](Node* child) { child->visit(renderer, transform, flags); },
                [&] { draw(renderer, transform, flags); });
}

// Retaining first makes it harmless to set the program the node already has.
void Node::setGLProgram(GLProgram* program) {
    if (program) program->retain();
    if (_glProgram) _glProgram->release();
    _glProgram = program;
}

GLProgram* Node::programOrBuiltIn(const char* name) {
    // The first program found is kept, so a later call with another name still returns it. When
    // the lookup gives null, the next call tries again.
    if (!_glProgram) setGLProgram(GLProgramCache::getInstance()->getGLProgram(name));
    return _glProgram;
}

void Node::getPosition(float* x, float* y) const {
    *x = _position.x;
    *y = _position.y;
}

Vec2 Node::getAnchorPointInPoints() const {
    return Vec2(_anchorPoint.x * _contentSize.width, _anchorPoint.y * _contentSize.height);
}

void Node::setRotation(float degrees) {
    _rotation = degrees;
    // A positive turn about z is counter-clockwise while the node's degrees run clockwise, hence
    // the minus: 90 degrees becomes a quaternion turn of -pi/2.
    _rotationQuat = Quaternion(Vec3(0.0f, 0.0f, 1.0f), -degrees * static_cast<float>(M_PI) / 180.0f);
}

void Node::setRotationQuat(const Quaternion& rotation) {
    _rotationQuat = rotation;
    const Quaternion& q = rotation;
    // Extracts only the turn about z; any tilt about x or y stays in the quaternion alone. For z =
    // -0.7071 and w = 0.7071 this is atan2(-1, 0), or -90 degrees, which is stored as a clockwise
    // 90.
    const float aboutZ = std::atan2(2.0f * (q.w * q.z + q.x * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
    _rotation = -aboutZ * 180.0f / static_cast<float>(M_PI);
}

void Node::setAdditionalTransform(const AffineTransform& transform) {
    _additionalTransform = transform;
    _hasAdditionalTransform = true;
}

void Node::setAdditionalTransform(const Mat4* transform) {
    if (!transform) {
        _additionalTransform = AffineTransform::IDENTITY;
        // The flag decides whether getNodeToParentAffineTransform uses the additional transform,
        // so it has to be cleared along with the value.
        _hasAdditionalTransform = false;
        return;
    }
    const float* m = transform->m;
    setAdditionalTransform(AffineTransform{m[0], m[1], m[4], m[5], m[12], m[13]});
}

// Scales, then rotates about the anchor, then places the anchor at the position. For a 100 x 50
// node at (200, 100) with anchor (0.5, 0.5) and scale 2, the anchor point is (50, 25) and the
// translation (200 - 100, 100 - 50) = (100, 50), which maps (50, 25) back to (200, 100).
AffineTransform Node::getNodeToParentAffineTransform() const {
    const Vec2 anchor = getAnchorPointInPoints();
    Vec2 origin = _position;
    // Now the position places the unscaled, unrotated node's lower-left corner, while scale and
    // rotation still work about the anchor.
    if (_ignoreAnchorPointForPosition) origin += anchor;
    const float radians = -_rotation * static_cast<float>(M_PI) / 180.0f;
    const float cosine = _rotation == 0.0f ? 1.0f : std::cos(radians);
    const float sine = _rotation == 0.0f ? 0.0f : std::sin(radians);
    const float a = _scaleX * cosine, b = _scaleX * sine, c = -_scaleY * sine, d = _scaleY * cosine;
    const AffineTransform own{a, b, c, d, origin.x - (a * anchor.x + c * anchor.y),
                              origin.y - (b * anchor.x + d * anchor.y)};
    return _hasAdditionalTransform ? own.concat(_additionalTransform) : own;
}

AffineTransform Node::getNodeToWorldAffineTransform() const {
    AffineTransform transform = getNodeToParentAffineTransform();
    // Parents are appended from the nearest to the root, so a point goes through the node's own
    // transform first. Nothing is cached: each call walks the whole chain.
    for (const Node* p = _parent; p; p = p->_parent) transform = transform.concat(p->getNodeToParentAffineTransform());
    return transform;
}

AffineTransform Node::getWorldToNodeAffineTransform() const { return getNodeToWorldAffineTransform().invert(); }

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return getWorldToNodeAffineTransform().apply(worldPoint); }

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return getNodeToWorldAffineTransform().apply(nodePoint); }

Rect Node::getBoundingBox() const {
    const AffineTransform t = getNodeToParentAffineTransform();
    // All four corners are needed because a rotation can make any of them the extreme one. A 100 x
    // 50 node at the origin with anchor (0, 0), turned 90 degrees, has corners (0, 0), (0, -100),
    // (50, 0) and (50, -100), giving the rectangle (0, -100, 50, 100).
    const Vec2 corners[4] = {t.apply(Vec2(0, 0)), t.apply(Vec2(_contentSize.width, 0)),
                             t.apply(Vec2(0, _contentSize.height)),
                             t.apply(Vec2(_contentSize.width, _contentSize.height))};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& p : corners) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

Scene* Node::getScene() const {
    const Node* root = this;
    while (root->_parent) root = root->_parent;
    // The root of a detached tree is usually a plain node; the cast then gives null. A scene
    // without a parent returns itself.
    return dynamic_cast<Scene*>(const_cast<Node*>(root));
}

void Node::setPosition3D(const Vec3& position) {
    // Going through setPosition lets the physics body follow; the depth has no effect on it.
    setPosition(position.x, position.y);
    _positionZ = position.z;
}

void Node::sendNodeEvent(int action) {
    // Both records and the action they point to are locals, valid only until sendEvent returns.
    NodeEventRecord data{this, &action};
    ScriptEventRecord event{NODE_EVENT, &data};
    ScriptEngineManager::sendEvent(&event);
}

void Node::onEnter() {
    for (Component* component : Vector<Component*>(_components)) component->onEnter();
    _transitionFinished = false;
    // The running flag is still false here, so a child added by a component's onEnter was not
    // entered by insertChild; this loop, copying the list only now, enters it.
    for (Node* child : Vector<Node*>(_children)) child->onEnter();
    resume();
    _running = true;
    joinPhysicsWorld();
    sendNodeEvent(kNodeOnEnter);
}

void Node::onEnterTransitionDidFinish() {
    // Set before the children are told, so that a child added from one of their callbacks gets
    // this call from insertChild.
    _transitionFinished = true;
    for (Node* child : Vector<Node*>(_children)) child->onEnterTransitionDidFinish();
    sendNodeEvent(kNodeOnEnterTransitionDidFinish);
}

void Node::onExitTransitionDidStart() {
    for (Node* child : Vector<Node*>(_children)) child->onExitTransitionDidStart();
    sendNodeEvent(kNodeOnExitTransitionDidStart);
}

void Node::onExit() {
    for (Component* component : Vector<Component*>(_components)) component->onExit();
    pause();
    // Cleared before the children exit: if an exit callback detaches a sibling, detachChild then
    // makes no exit calls, and the copied list below still delivers onExit exactly once.
    _running = false;
    leavePhysicsWorld();
    for (Node* child : Vector<Node*>(_children)) child->onExit();
    sendNodeEvent(kNodeOnExit);
}

void Node::cleanup() {
    // The script hears of the cleanup first, while the update handler that unscheduleAllCallbacks
    // drops still exists.
    sendNodeEvent(kNodeOnCleanup);
    stopAllActions();
    unscheduleAllCallbacks();
    for (Node* child : Vector<Node*>(_children)) child->cleanup();
}

// The last argument starts the update paused on a node that is not running; onEnter resumes it.
void Node::scheduleUpdateWithPriority(int priority) { _scheduler->scheduleUpdate(this, priority, !_running); }

void Node::scheduleUpdateWithPriorityLua(int handler, int priority) {
    // Drops the previous handler before its id is overwritten, as nothing else would remember it.
    unscheduleUpdate();
    _updateScriptHandler = handler;
    scheduleUpdateWithPriority(priority);
}

// Zero means no handler. The id is zeroed even when there is no script engine, so it is dropped at
// most once.
void Node::releaseUpdateScriptHandler() {
    if (_updateScriptHandler == 0) return;
    if (ScriptEngineProtocol* engine = ScriptEngineManager::getInstance()->getScriptEngine())
        engine->dropHandler(_updateScriptHandler);
    _updateScriptHandler = 0;
}

// Components are updated from the same schedule, so their updates stop as well.
void Node::unscheduleUpdate() {
    _scheduler->unscheduleUpdate(this);
    releaseUpdateScriptHandler();
}

// The script handler gets the frame first, then the enabled components in the order they joined.
void Node::update(float delta) {
    if (_updateScriptHandler) {
        ScheduleEventRecord data{_updateScriptHandler, delta, this};
        ScriptEventRecord event{SCHEDULE_EVENT, &data};
        ScriptEngineManager::sendEvent(&event);
    }
    for (Component* component : Vector<Component*>(_components))
        if (component->isEnabled()) component->update(delta);
}

void Node::schedule(const std::function<void(float)>& callback, float interval, const std::string& key) {
    _scheduler->schedule(callback, this, interval, Scheduler::REPEAT_FOREVER, 0.0f, !_running, key);
}

void Node::scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key) {
    // An interval and a repeat count of zero make the callback run a single time, once the delay
    // has passed.
    _scheduler->schedule(callback, this, 0.0f, 0, delay, !_running, key);
}

void Node::unschedule(const std::string& key) { _scheduler->unschedule(key, this); }

void Node::unscheduleAllCallbacks() {
    _scheduler->unscheduleAllForTarget(this);
    releaseUpdateScriptHandler();
}

void Node::pause() {
    _scheduler->pauseTarget(this);
    _actionManager->pauseTarget(this);
    _eventDispatcher->pauseEventListenersForTarget(this);
}

void Node::resume() {
    _scheduler->resumeTarget(this);
    _actionManager->resumeTarget(this);
    _eventDispatcher->resumeEventListenersForTarget(this);
}

// On a node that is not running the action waits, paused, until onEnter. The action is returned so
// calls can be chained.
Action* Node::runAction(Action* action) {
    ENGINE_ASSERT(action != nullptr, "runAction: the action is null");
    if (action) _actionManager->addAction(action, this, !_running);
    return action;
}

void Node::stopAllActions() { _actionManager->removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) { _actionManager->removeAction(action); }

void Node::stopActionByTag(int tag) { _actionManager->removeActionByTag(tag, this); }

Action* Node::getActionByTag(int tag) const { return _actionManager->getActionByTag(tag, this); }

ssize_t Node::getNumberOfRunningActions() const { return _actionManager->getNumberOfRunningActionsInTarget(this); }

bool Node::addComponent(Component* component) {
    ENGINE_ASSERT(component != nullptr, "addComponent: the component is null");
    // getComponent finds nothing for an empty name, so unnamed components do not count as
    // duplicates of each other.
    if (!component || component->getOwner() || getComponent(component->getName())) return false;
    _components.pushBack(component);
    // The owner is set before onAdd so the component can already use its node there.
    component->setOwner(this);
    component->onAdd();
    // A component joining a running node has missed onEnter and gets it now.
    if (_running) component->onEnter();
    // Components are updated every frame through the node's own update.
    if (_components.size() == 1) scheduleUpdate();
    return true;
}

bool Node::removeComponent(Component* component) {
    if (!component || !_components.contains(component)) return false;
    // The list may hold the last reference, and the component is still used after it has been
    // erased.
    component->retain();
    if (_running) component->onExit();
    component->onRemove();
    component->setOwner(nullptr);
    _components.eraseObject(component);
    component->release();
    return true;
}

// An unknown name yields a null component, which the other overload answers with false.
bool Node::removeComponent(const std::string& name) { return removeComponent(getComponent(name)); }

void Node::removeAllComponents() {
    while (!_components.empty()) removeComponent(_components.back());
}

Component* Node::getComponent(const std::string& name) const {
    if (name.empty()) return nullptr;
    for (Component* component : _components)
        if (component->getName() == name) return component;
    return nullptr;
}

}  // namespace engine
