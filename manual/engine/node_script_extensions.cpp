// The hand-written functions of cc.Node: its life-cycle handler, the script
// update, child enumeration with a Lua predicate, and the accessors that take
// tables or separate numbers (written in the generated style: setters return self).
#include <string>

#include "engine/core/Node.h"
#include "manual/binding_kit.h"
#include "manual/conversions.h"
#include "manual/engine/core_class_extensions.h"
#include "manual/engine/self_handler_functions.h"
#include "manual/lua_engine.h"

using binding::bound;
using binding::Checks;
using binding::kCountTextBlankBeforeNewline;
using engine::Node;
using engine::ScriptHandlerMgr;

namespace {

// Filled with the name, the count found and the count expected, in that order, so a changed text
// must keep its placeholders in step.
constexpr char kGetPositionCountText[] = "%s function in Node has wrong number of arguments: %d, was expecting %d\n";

// The callers use the returned pointer without a null test, so they rely on the check not coming
// back when self is not a node. It runs first in each of them, ahead of the count.
Node* node_self(const Checks& check, const char* name) { return check.self<Node>("cc.Node", name); }

// The generated style's result of a setter: self, so calls chain.
int self_result(lua_State* L) {
    // Relies on position 1 still holding self: cutting the stack to one value leaves self on top,
    // where Lua takes the single result from.
    lua_settop(L, 1);
    return 1;
}

// The register and unregister records share one handler kind, so the second clears what the first
// has set.
constexpr SelfHandlerFunction kRegisterScriptHandler{"cc.Node", "cc.Node:registerScriptHandler",
                                                     ScriptHandlerMgr::HandlerType::NODE_LIFECYCLE};
constexpr SelfHandlerFunction kUnregisterScriptHandler{"cc.Node", "cc.Node:unregisterScriptHandler",
                                                       ScriptHandlerMgr::HandlerType::NODE_LIFECYCLE};

// The function is stored before the priority is read, so an id may exist that no node will use.
// With a readable priority the id passes to the node; with (f, {}) it is dropped again. An
// argument that is not a function gives id 0, which has nothing to drop.
int scheduleUpdateWithPriorityLua(lua_State* L, Checks& check) {
    static constexpr char name[] = "cc.Node:scheduleUpdateWithPriorityLua";
    Node* node = node_self(check, name);
    check.count(name, 2);
    const int handler = toluafix_store_function(L, 2, 0);
    int priority;
    if (read_int32(L, 3, &priority))
        node->scheduleUpdateWithPriorityLua(handler, priority);
    else if (handler)
        toluafix_drop_function(L, handler);  // kept for nothing: nothing would ever release it
    return 0;
}

int unscheduleUpdate(lua_State*, Checks& check) {
    static constexpr char name[] = "cc.Node:unscheduleUpdate";
    Node* node = node_self(check, name);
    check.count(name, 0);
    node->unscheduleUpdate();
    return 0;
}

// Keeps the predicate under a temporary id, has the engine call it for the children it finds by
// name, then drops the id. The enumeration runs to its end inside this call, so the id need not
// live any longer.
int enumerateChildren(lua_State* L, Checks& check) {
    static constexpr char name[] = "enumerateChildren";
    Node* node = node_self(check, name);
    check.count(name, 2, kCountTextBlankBeforeNewline);
    // The name is copied out before any Lua code runs, so the predicate cannot affect it.
    const std::string childName = read_text_or_empty(L, 2, "");
    const int handler = toluafix_store_function(L, 3, 0);
    engine::LuaStack* stack = engine::LuaEngine::getInstance()->getStack();
    // The predicate may let go of the node itself; it stays until the pool drains.
    node->retain();
    // The child is the one argument of each call. A nonzero answer from the handler is passed to
    // the engine as true and 0 as false.
    node->enumerateChildren(childName, [stack, handler](Node* child) {
        stack->pushObjectValue(child, "cc.Node");
        return stack->callHandler(handler, 1) != 0;
    });
    // Balances the retain above. A plain release could destroy the node right here if the
    // predicate had dropped the last other reference.
    node->autorelease();
    if (handler) toluafix_drop_function(L, handler);
    // The handler calls left the stack at the top they found: self is still at 1.
    return self_result(L);
}

// Up to two numbers are accepted, but they only preset x and y, which the node then overwrites:
// getPosition() and getPosition(5, 6) give the same two results. Unlike the setters, this returns
// the values and not self.
int getPosition(lua_State* L, Checks& check) {
    static constexpr char name[] = "cc.Node:getPosition";
    Node* node = node_self(check, name);
    check.count_between(name, 0, 2, 0, kGetPositionCountText);
    float x = static_cast<float>(tolua_tonumber(L, 2, 0));
    float y = static_cast<float>(tolua_tonumber(L, 3, 0));
    node->getPosition(&x, &y);
    lua_pushnumber(L, x);
    lua_pushnumber(L, y);
    return 2;
}

// A record from one table, or from two numbers; false when either form fails to read.
template <class Record, class Make>
bool read_table_or_pair(lua_State* L, int argc, bool (*readTable)(lua_State*, int, Record*, const char*),
                        Record* out, Make make) {
    // The count decides how position 2 is read: one argument must be a table, two must be numbers.
    // A table followed by a second argument therefore fails.
    if (argc == 1) return readTable(L, 2, out, "");
    double first, second;
    // Both numbers are read before the record is written, so a failed second number leaves it
    // unchanged.
    if (!read_number(L, 2, &first) || !read_number(L, 3, &second)) return false;
    *out = make(static_cast<float>(first), static_cast<float>(second));
    return true;
}

// Arguments that do not read leave the size as it was and return nothing, so a chained call after
// such a failure finds nil in place of the node.
int setContentSize(lua_State* L, Checks& check) {
    static constexpr char name[] = "cc.Node:setContentSize";
    Node* node = node_self(check, name);
    const int argc = check.count_of(name, {1, 2}, 1, kCountTextBlankBeforeNewline);
    engine::Size size;
    if (!read_table_or_pair(L, argc, read_size, &size, [](float w, float h) { return engine::Size(w, h); }))
        return 0;
    node->setContentSize(size);
    return self_result(L);
}

// The forms are equal in effect: setAnchorPoint(0.5, 1) and setAnchorPoint({x = 0.5, y = 1}) both
// set the anchor 0.5, 1. As with the size, a failed read changes nothing and returns nothing.
int setAnchorPoint(lua_State* L, Checks& check) {
    static constexpr char name[] = "cc.Node:setAnchorPoint";
    Node* node = node_self(check, name);
    const int argc = check.count_of(name, {1, 2}, 1, kCountTextBlankBeforeNewline);
    engine::Vec2 anchor;
    if (!read_table_or_pair(L, argc, read_vec2, &anchor, [](float x, float y) { return engine::Vec2(x, y); }))
        return 0;
    node->setAnchorPoint(anchor);
    return self_result(L);
}

// The affine form is tried first, so a table that reads as one is never tried as a matrix. The two
// setters are overloads, told apart by the matrix being passed as a pointer.
int setAdditionalTransform(lua_State* L, Checks& check) {
    static constexpr char name[] = "cc.Node:setAdditionalTransform";
    Node* node = node_self(check, name);
    check.count(name, 1, kCountTextBlankBeforeNewline);
    engine::AffineTransform affine;
    engine::Mat4 matrix;
    if (read_affine_transform(L, 2, &affine))
        node->setAdditionalTransform(affine);
    else if (read_mat4(L, 2, &matrix))
        node->setAdditionalTransform(&matrix);
    else
        check.wrong_count(name, 1, kCountTextBlankBeforeNewline);
    return self_result(L);
}

// A table that is not a quaternion is reported with the same text as a wrong count, so that
// message can appear even when exactly one argument was given.
int setRotationQuat(lua_State* L, Checks& check) {
    static constexpr char name[] = "cc.Node:setRotationQuat";
    Node* node = node_self(check, name);
    check.count(name, 1, kCountTextBlankBeforeNewline);
    engine::Quaternion rotation;
    if (!read_quaternion(L, 2, &rotation)) check.wrong_count(name, 1, kCountTextBlankBeforeNewline);
    node->setRotationQuat(rotation);
    return self_result(L);
}

}  // namespace

// The keys are the names scripts call, and each must stay next to its own function, since nothing
// else ties the two together.
void register_node_extensions(lua_State* L) {
    binding::extend_class(L, "cc.Node", {
        {"registerScriptHandler", bound<register_self_handler<Node, kRegisterScriptHandler>>},
        {"unregisterScriptHandler", bound<clear_self_handler<Node, kUnregisterScriptHandler>>},
        {"scheduleUpdateWithPriorityLua", bound<scheduleUpdateWithPriorityLua>},
        {"unscheduleUpdate", bound<unscheduleUpdate>},
        {"getPosition", bound<getPosition>},
        {"setContentSize", bound<setContentSize>},
        {"setAnchorPoint", bound<setAnchorPoint>},
        {"enumerateChildren", bound<enumerateChildren>},
        {"setAdditionalTransform", bound<setAdditionalTransform>},
        {"setRotationQuat", bound<setRotationQuat>},
    });
}
