#include "engine/core/Node.h"

#include "engine/base/Log.h"

namespace engine {

namespace {
unsigned int g_orderOfArrival = 0;
}

Node* Node::create() { return createAutoreleased<Node>(); }

Node::~Node() {
    for (Node* child : _children) child->_parent = nullptr;
}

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
    child->setParent(this);

    if (_running) {
        child->onEnter();
        if (_transitionFinished) child->onEnterTransitionDidFinish();
    }
}

void Node::setLocalZOrder(int z) {
    _localZOrder = z;
    _orderOfArrival = ++g_orderOfArrival;
}

void Node::detachChild(Node* child, ssize_t index, bool cleanup) {
    // Keep the child alive through its exit callbacks.
    child->retain();
    if (_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    child->setParent(nullptr);
    _children.erase(index);
    child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
    const ssize_t index = child ? _children.getIndex(child) : -1;
    if (index >= 0) detachChild(child, index, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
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

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (_parent) _parent->removeChild(this, cleanup);
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : _children)
        if (child->_tag == tag) return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    if (name.empty()) return nullptr;
    for (Node* child : _children)
        if (child->_name == name) return child;
    return nullptr;
}

void Node::onEnter() {
    _transitionFinished = false;
    for (Node* child : Vector<Node*>(_children)) child->onEnter();
    _running = true;
}

void Node::onEnterTransitionDidFinish() {
    _transitionFinished = true;
    for (Node* child : Vector<Node*>(_children)) child->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    for (Node* child : Vector<Node*>(_children)) child->onExitTransitionDidStart();
}

void Node::onExit() {
    _running = false;
    for (Node* child : Vector<Node*>(_children)) child->onExit();
}

void Node::cleanup() {
    for (Node* child : Vector<Node*>(_children)) child->cleanup();
}

}  // namespace engine
