// The creator of script skeleton nodes, and the functions of "sp.SkeletonAnimation"
// that take what the generated ones cannot: two blend numbers, and a track
// change that returns the node so calls chain.
#include <string>

#include "manual/conversions.h"
#include "manual/spine/LuaSkeletonAnimation.h"
#include "manual/spine/spine_script_functions.h"

using binding::Checks;
using binding::kCountTextBlankBeforeNewline;
using spine::SkeletonAnimation;

namespace {

constexpr char kCreateCountText[] = "'%s' function of SkeletonAnimation has wrong number of arguments: %d, was expecting %d\n";

// Cuts the stack down to index 1, the node the method was called on, and returns that as the
// single result.
int self_result(lua_State* L) {
    lua_settop(L, 1);
    return 1;
}

int setBlendFuncNumbers(lua_State* L, Checks& check) {
    static constexpr char name[] = "sp.SkeletonAnimation:setBlendFunc";
    auto* node = check.self<SkeletonAnimation>("sp.SkeletonAnimation", name);
    int src, dst;
    // Both numbers are read before the node is touched, so a bad argument leaves its blending
    // unchanged.
    if (!read_int32(L, 2, &src, name) || !read_int32(L, 3, &dst, name)) return 0;
    node->setBlendFunc({static_cast<unsigned int>(src), static_cast<unsigned int>(dst)});
    return 0;
}

}  // namespace

namespace spine_script {

// The count leaves out the class at index 1, so the file names sit at 2 and 3 and the scale at 4.
// The results of the string reads are not tested: an argument that is not text leaves its name
// empty, and creation goes on with that.
int create(lua_State* L, Checks& check) {
    const int argc = check.count_between("createWithFile", 2, 3, 2, kCreateCountText);
    std::string dataFile, atlasFile;
    read_std_string(L, 2, &dataFile);
    read_std_string(L, 3, &atlasFile);
    // A scale that is present but not a number becomes 0, not 1.
    const float scale = argc == 3 ? static_cast<float>(tolua_tonumber(L, 4, 1)) : 1.0f;
    push_object(L, "sp.SkeletonAnimation", LuaSkeletonAnimation::createWithFile(dataFile, atlasFile, scale));
    return 1;
}

int setBlendFunc(lua_State* L) {
    // The 1 taken off is the node itself: node:setBlendFunc(src, dst) has three values on the
    // stack. Any other count goes to the generated function of the base class.
    if (lua_gettop(L) - 1 == 2) return binding::bound<setBlendFuncNumbers>(L);
    // Nothing of C++ is alive here: the generated function may raise its own texts.
    lua_getfield(L, LUA_REGISTRYINDEX, "sp.SkeletonRenderer");
    lua_getfield(L, -1, "setBlendFunc");
    lua_remove(L, -2);
    // The function has to lie below its arguments for lua_call. With a node and one table the
    // stack becomes function, node, table, so the top of 3 less 1 gives two arguments.
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
    // The call consumed the function and its arguments, so what remains on the stack is exactly
    // the results.
    return lua_gettop(L);
}

int addAnimation(lua_State* L, Checks& check) {
    static constexpr char name[] = "addAnimation";
    auto* node = check.self<SkeletonAnimation>("sp.SkeletonAnimation", "sp.SkeletonAnimation:addAnimation");
    const int argc = check.count_between(name, 3, 4, 3, kCountTextBlankBeforeNewline);
    int track;
    std::string animation;
    bool loop;
    double delay = 0;
    // The delay is read only when a fourth argument was given, otherwise it stays 0. The reads
    // stop at the first failure, and then nothing is queued and no node is returned, so a chained
    // call has nothing to go on.
    if (!read_int32(L, 2, &track, name) || !read_std_string(L, 3, &animation, name) ||
        !read_boolean(L, 4, &loop, name) || (argc == 4 && !read_number(L, 5, &delay, name)))
        return 0;
    node->addAnimation(track, animation, loop, static_cast<float>(delay));
    return self_result(L);
}

int setAnimation(lua_State* L, Checks& check) {
    static constexpr char name[] = "setAnimation";
    auto* node = check.self<SkeletonAnimation>("sp.SkeletonAnimation", "sp.SkeletonAnimation:setAnimation");
    check.count(name, 3, kCountTextBlankBeforeNewline);
    int track;
    std::string animation;
    bool loop;
    if (!read_int32(L, 2, &track, name) || !read_std_string(L, 3, &animation, name) ||
        !read_boolean(L, 4, &loop, name))
        return 0;
    node->setAnimation(track, animation, loop);
    // The node is returned in place of the track entry that the native call deals with, as in
    // addAnimation.
    return self_result(L);
}

}  // namespace spine_script
