#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <sys/types.h>

#include "engine/base/Create.h"
#include "engine/base/Ref.h"
#include "engine/base/Vector.h"
#include "engine/math/AffineTransform.h"
#include "engine/math/Mat4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"

namespace engine {

class Action;
class ActionManager;
class Component;
class EventDispatcher;
class GLProgram;
class GLProgramState;
class PhysicsBody;
class Renderer;
class Scene;
class Scheduler;

// A node of the scene graph. A parent holds one reference on each child; a
// node is "running" while it belongs to the running scene.
//
// Life cycle: onEnter, onEnterTransitionDidFinish, onExitTransitionDidStart,
// onExit and cleanup pass the call on to the children (and, for enter and
// exit, to the components) and send NODE_EVENT to the script engine. While a
// node is not running its schedules, actions and event listeners are paused.
class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    static Node* create();

    Node();
    ~Node() override;

    virtual bool init() { return true; }

    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    virtual void removeChild(Node* child, bool cleanup = true);
    virtual void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    virtual void removeFromParent() { removeFromParentAndCleanup(true); }
    virtual void removeFromParentAndCleanup(bool cleanup);

    virtual Node* getChildByTag(int tag) const;
    virtual Node* getChildByName(const std::string& name) const;
    // Calls `callback` for each child named `name` until it answers true; a
    // name that begins with "//" searches the whole subtree.
    virtual void enumerateChildren(const std::string& name, const std::function<bool(Node*)>& callback) const;
    virtual Vector<Node*>& getChildren() { return _children; }
    virtual const Vector<Node*>& getChildren() const { return _children; }
    virtual ssize_t getChildrenCount() const { return _children.size(); }
    virtual Node* getParent() const { return _parent; }
    // The scene at the root of the node's tree, or null.
    Scene* getScene() const;
    virtual void setParent(Node* parent) { _parent = parent; }
    // Visits this subtree in drawing order: children with a negative local Z
    // order, the node itself, then the other children (each group by Z order,
    // then by order of arrival).
    void visitInDrawOrder(const std::function<void(Node*)>& visitor);

    virtual int getTag() const { return _tag; }
    virtual void setTag(int tag) { _tag = tag; }
    virtual const std::string& getName() const { return _name; }
    virtual void setName(const std::string& name) { _name = name; }
    virtual int getLocalZOrder() const { return _localZOrder; }
    virtual void setLocalZOrder(int z);
    // The order of the node's render commands among all of the frame's.
    virtual void setGlobalZOrder(float z) { _globalZOrder = z; }
    virtual float getGlobalZOrder() const { return _globalZOrder; }
    virtual Ref* getUserObject() const { return _userObject; }
    // How the renderer feeds this node's vertices; made on first use.
    GLProgramState* getGLProgramState();
    // Holds a reference on the object.
    virtual void setUserObject(Ref* object);
    virtual void* getUserData() const { return _userData; }
    virtual void setUserData(void* data) { _userData = data; }

    virtual void setPosition(const Vec2& position) {
        _position = position;
        movePhysicsBody();
    }
    virtual void setPosition(float x, float y) {
        _position.set(x, y);
        movePhysicsBody();
    }
    virtual const Vec2& getPosition() const { return _position; }
    virtual void getPosition(float* x, float* y) const;
    virtual void setPositionX(float x) {
        _position.x = x;
        movePhysicsBody();
    }
    virtual float getPositionX() const { return _position.x; }
    virtual void setPositionY(float y) {
        _position.y = y;
        movePhysicsBody();
    }
    virtual float getPositionY() const { return _position.y; }
    // The 3D position: the 2D position with a depth of its own.
    virtual void setPosition3D(const Vec3& position);
    virtual Vec3 getPosition3D() const { return Vec3(_position.x, _position.y, _positionZ); }
    virtual void setPositionZ(float z) { _positionZ = z; }
    virtual float getPositionZ() const { return _positionZ; }
    virtual void setContentSize(const Size& size) { _contentSize = size; }
    virtual const Size& getContentSize() const { return _contentSize; }
    virtual void setAnchorPoint(const Vec2& anchor) { _anchorPoint = anchor; }
    virtual const Vec2& getAnchorPoint() const { return _anchorPoint; }
    virtual Vec2 getAnchorPointInPoints() const;
    virtual void setIgnoreAnchorPointForPosition(bool ignore) { _ignoreAnchorPointForPosition = ignore; }
    virtual bool isIgnoreAnchorPointForPosition() const { return _ignoreAnchorPointForPosition; }
    // 0 transparent to 255 opaque.
    virtual void setOpacity(uint8_t opacity) { _opacity = opacity; }
    virtual uint8_t getOpacity() const { return _opacity; }
    virtual void setVisible(bool visible) { _visible = visible; }
    virtual bool isVisible() const { return _visible; }
    virtual void setScale(float scale) { _scaleX = _scaleY = scale; }
    virtual float getScale() const { return _scaleX; }
    virtual void setScaleX(float scale) { _scaleX = scale; }
    virtual float getScaleX() const { return _scaleX; }
    virtual void setScaleY(float scale) { _scaleY = scale; }
    virtual float getScaleY() const { return _scaleY; }
    // Degrees, clockwise; the same turn as a rotation about the z axis.
    virtual void setRotation(float degrees);
    virtual float getRotation() const { return _rotation; }
    // The node's 3D rotation; its turn about the z axis is the 2D rotation.
    virtual void setRotationQuat(const Quaternion& rotation);
    virtual Quaternion getRotationQuat() const { return _rotationQuat; }

    // A transform applied after the node's own one; each call replaces the
    // last. The matrix form takes its 2D part (m[0], m[1], m[4], m[5], m[12],
    // m[13]); a null matrix removes the additional transform.
    void setAdditionalTransform(const AffineTransform& transform);
    void setAdditionalTransform(const Mat4* transform);
    virtual AffineTransform getNodeToParentAffineTransform() const;
    virtual AffineTransform getNodeToWorldAffineTransform() const;
    virtual AffineTransform getWorldToNodeAffineTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // The node's rectangle in its parent's coordinates.
    virtual Rect getBoundingBox() const;

    virtual bool isRunning() const { return _running; }

    // Set on flags when a node's model-view differs from the one of its last visit.
    static constexpr uint32_t FLAGS_TRANSFORM_DIRTY = 1;
    // Draws a visible node's subtree in drawing order (see visitInDrawOrder),
    // each node with the parent's model-view times its own transform.
    virtual void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags);
    // Queues the node's own render commands; a plain node has none.
    virtual void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {}
    // Holds a reference on the program; null leaves the node without one.
    virtual void setGLProgram(GLProgram* program);
    GLProgram* getGLProgram() const { return _glProgram; }
    // The node's program, the named built-in one from the first draw on when
    // it has none; null while no context is current.
    GLProgram* programOrBuiltIn(const char* name);

    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions and schedules, tells the script engine, then the children.
    virtual void cleanup();

    Scheduler* getScheduler() const { return _scheduler; }
    ActionManager* getActionManager() const { return _actionManager; }
    EventDispatcher* getEventDispatcher() const { return _eventDispatcher; }

    // Per-frame update: update(dt) every frame, in rising priority order.
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    // The same, with each frame's dt sent to the script handler as
    // SCHEDULE_EVENT; the node owns the handler id from now on.
    void scheduleUpdateWithPriorityLua(int handler, int priority);
    void unscheduleUpdate();
    virtual void update(float delta);
    void schedule(const std::function<void(float)>& callback, float interval, const std::string& key);
    void scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    // Pauses or resumes schedules, actions and event listeners.
    virtual void pause();
    virtual void resume();

    // The node holds a reference on its body. While the node runs in a scene
    // with physics (at any depth) the body is in that scene's world: it takes
    // the node's position on joining and whenever the node is moved, and each
    // step moves and turns the node with it.
    virtual void setPhysicsBody(PhysicsBody* body);
    PhysicsBody* getPhysicsBody() const { return _physicsBody; }

    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    ssize_t getNumberOfRunningActions() const;

    // A component joins once; names are unique among a node's components.
    virtual bool addComponent(Component* component);
    virtual bool removeComponent(const std::string& name);
    virtual bool removeComponent(Component* component);
    virtual void removeAllComponents();
    Component* getComponent(const std::string& name) const;

protected:
    void insertChild(Node* child, int localZOrder, int tag, const std::string& name);
    void detachChild(Node* child, ssize_t index, bool cleanup);
    void sendNodeEvent(int action);
    void releaseUpdateScriptHandler();
    void movePhysicsBody() {
        if (_physicsBody) followedByPhysicsBody();
    }
    void followedByPhysicsBody();
    void joinPhysicsWorld();
    void leavePhysicsWorld();

    Vector<Node*> _children;
    Node* _parent = nullptr;
    int _tag = INVALID_TAG;
    std::string _name;
    int _localZOrder = 0;
    float _globalZOrder = 0.0f;
    unsigned int _orderOfArrival = 0;
    Vec2 _position;
    float _positionZ = 0.0f;
    Size _contentSize;
    Vec2 _anchorPoint;
    bool _ignoreAnchorPointForPosition = false;
    float _scaleX = 1.0f;
    float _scaleY = 1.0f;
    float _rotation = 0.0f;
    Quaternion _rotationQuat;
    AffineTransform _additionalTransform = AffineTransform::IDENTITY;
    bool _hasAdditionalTransform = false;
    bool _visible = true;
    uint8_t _opacity = 255;
    bool _running = false;
    bool _transitionFinished = false;
    Ref* _userObject = nullptr;
    GLProgramState* _glProgramState = nullptr;
    void* _userData = nullptr;
    int _updateScriptHandler = 0;
    Vector<Component*> _components;
    PhysicsBody* _physicsBody = nullptr;
    GLProgram* _glProgram = nullptr;
    Mat4 _modelView;

    Scheduler* _scheduler;
    ActionManager* _actionManager;
    EventDispatcher* _eventDispatcher;
};

}  // namespace engine
