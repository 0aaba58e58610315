#pragma once

#include <string>
#include <sys/types.h>

#include "engine/base/Create.h"
#include "engine/base/Ref.h"
#include "engine/base/Vector.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"

namespace engine {

// A node of the scene graph. A parent holds one reference on each child; a
// node is "running" while it belongs to the running scene.
class Node : public Ref {
public:
    static const int INVALID_TAG = -1;

    static Node* create();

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
    virtual Vector<Node*>& getChildren() { return _children; }
    virtual const Vector<Node*>& getChildren() const { return _children; }
    virtual ssize_t getChildrenCount() const { return _children.size(); }
    virtual Node* getParent() const { return _parent; }
    virtual void setParent(Node* parent) { _parent = parent; }

    virtual int getTag() const { return _tag; }
    virtual void setTag(int tag) { _tag = tag; }
    virtual const std::string& getName() const { return _name; }
    virtual void setName(const std::string& name) { _name = name; }
    virtual int getLocalZOrder() const { return _localZOrder; }
    virtual void setLocalZOrder(int z);

    virtual void setPosition(const Vec2& position) { _position = position; }
    virtual void setPosition(float x, float y) { _position.set(x, y); }
    virtual const Vec2& getPosition() const { return _position; }
    virtual void setPositionX(float x) { _position.x = x; }
    virtual float getPositionX() const { return _position.x; }
    virtual void setPositionY(float y) { _position.y = y; }
    virtual float getPositionY() const { return _position.y; }
    virtual void setContentSize(const Size& size) { _contentSize = size; }
    virtual const Size& getContentSize() const { return _contentSize; }
    virtual void setAnchorPoint(const Vec2& anchor) { _anchorPoint = anchor; }
    virtual const Vec2& getAnchorPoint() const { return _anchorPoint; }
    virtual void setVisible(bool visible) { _visible = visible; }
    virtual bool isVisible() const { return _visible; }
    virtual void setScale(float scale) { _scaleX = _scaleY = scale; }
    virtual float getScale() const { return _scaleX; }
    virtual void setScaleX(float scale) { _scaleX = scale; }
    virtual float getScaleX() const { return _scaleX; }
    virtual void setScaleY(float scale) { _scaleY = scale; }
    virtual float getScaleY() const { return _scaleY; }
    virtual void setRotation(float degrees) { _rotation = degrees; }
    virtual float getRotation() const { return _rotation; }

    virtual bool isRunning() const { return _running; }

    // Life cycle: the scene graph calls these as the node joins and leaves the
    // running scene; each passes the call on to the children.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    virtual void cleanup();

    Node() = default;
    ~Node() override;

protected:
    void insertChild(Node* child, int localZOrder, int tag, const std::string& name);
    void detachChild(Node* child, ssize_t index, bool cleanup);

    Vector<Node*> _children;
    Node* _parent = nullptr;
    int _tag = INVALID_TAG;
    std::string _name;
    int _localZOrder = 0;
    unsigned int _orderOfArrival = 0;
    Vec2 _position;
    Size _contentSize;
    Vec2 _anchorPoint;
    float _scaleX = 1.0f;
    float _scaleY = 1.0f;
    float _rotation = 0.0f;
    bool _visible = true;
    bool _running = false;
    bool _transitionFinished = false;
};

}  // namespace engine
