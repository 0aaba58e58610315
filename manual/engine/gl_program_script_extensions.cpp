/*
 * Exposes shader programs to Lua: making one, asking it for a uniform or an attribute, and writing
 * uniform values. The two lookups share the template find, and the six array setters share
 * set_array, each driven by a constant ArraySetter row with its texts, its values per item and its
 * engine call. Values travel from a Lua table through element into a buffer, and from there to the
 * engine in one call.
 */
#include <cstdint>
#include <string>

#include "engine/renderer/GLProgram.h"
#include "manual/binding_kit.h"
#include "manual/engine/core_extras_registrations.h"
#include "manual/lua_type_names.h"
#include "manual/record_conversions.h"
#include "manual/scalar_conversions.h"

// The hand-written functions of cc.GLProgram: a creator from two shader files,
// the program's name, uniform setters and the uniform and attribute lookups.

using namespace engine;
using binding::Checks;
using binding::kCountTextBlankBeforeNewline;

namespace {

int create(lua_State* L, Checks& check) {
    check.count("cc.GLProgram:create", 2, "%s wrong number of arguments: %d, was expecting %d\n");
    std::string vertexFile, fragmentFile;
    read_std_string(L, 2, &vertexFile);
    read_std_string(L, 3, &fragmentFile);
    // The reference from new goes to the autorelease pool at once, so nothing here deletes the
    // program, however initWithFilenames turns out.
    auto* program = new GLProgram();
    program->autorelease();
    // A program that did not compile or link is still the script's to test.
    program->initWithFilenames(vertexFile, fragmentFile);
    push_object(L, "cc.GLProgram", program);
    return 1;
}

int get_program(lua_State* L, Checks& check) {
    static constexpr char name[] = "cc.GLProgram:getProgram";
    GLProgram* program = check.self<GLProgram>("cc.GLProgram", name);
    check.count(name, 0);
    lua_pushnumber(L, program->getProgram());
    return 1;
}

// argc counts the location as well, so a call with 3 arguments sets two floats, taken from
// positions 3 and 4. A value that is no number is written as 0.
int set_uniform_location_f32(lua_State* L, Checks& check) {
    static constexpr char name[] = "cc.GLProgram:setUniformLocationF32";
    GLProgram* program = check.self<GLProgram>("cc.GLProgram", name);
    const int argc =
        check.count_between(name, 2, 5, 2, " %s has wrong number of arguments: %d, was expecting %d\n");
    const int location = truncate_to_int32(lua_tonumber(L, 2));
    auto value = [L](int index) { return static_cast<float>(lua_tonumber(L, index)); };
    switch (argc) {
    case 2: program->setUniformLocationWith1f(location, value(3)); break;
    case 3: program->setUniformLocationWith2f(location, value(3), value(4)); break;
    case 4: program->setUniformLocationWith3f(location, value(3), value(4), value(5)); break;
    default: program->setUniformLocationWith4f(location, value(3), value(4), value(5), value(6)); break;
    }
    return 0;
}

// The member pointer and the push function are template arguments, so each record type gets its
// own lookup with no choice made at run time. An unknown key gives nil, while a key that cannot be
// read gives no result at all.
template <class Record, Record* (GLProgram::*lookup)(const std::string&), void (*push)(lua_State*, const Record&)>
int find(lua_State* L, Checks& check, const char* name) {
    GLProgram* program = check.self<GLProgram>("cc.GLProgram", name);
    check.count(name, 1, kCountTextBlankBeforeNewline);
    std::string key;
    if (!read_std_string(L, 2, &key)) return 0;
    const Record* record = (program->*lookup)(key);
    if (record)
        push(L, *record);
    else
        lua_pushnil(L);
    return 1;
}

int get_uniform(lua_State* L, Checks& check) {
    return find<Uniform, &GLProgram::getUniform, push_uniform>(L, check, "cc.GLProgram:getUniform");
}

int get_vertex_attrib(lua_State* L, Checks& check) {
    return find<VertexAttrib, &GLProgram::getVertexAttrib, push_vertex_attrib>(L, check,
                                                                                "cc.GLProgram:getVertexAttrib");
}

// More values than any uniform array holds: a larger count is refused before
// anything is allocated.
constexpr uint64_t kMostValues = 65536;

// One array setter: its texts, its values per item and the engine call.
struct ArraySetter {
    const char* name;
    const char* parseError;
    const char* allocationError;
    // Table elements that one item takes: 9 for a 3 by 3 matrix, so a count of 2 reads 18.
    unsigned int itemSize;
    bool floats;  // which of the two engine calls below it makes
    // Null in the integer rows, as setInts is in the matrix rows. The floats flag must agree with
    // the pointer that is set, because set_array calls through it untested.
    void (GLProgram::*setFloats)(int, const float*, unsigned int);
    void (GLProgram::*setInts)(int, const int*, unsigned int);
};

// Table element k as a number, 0 for anything else; a raw read, so no
// metamethod runs while this frame is alive.
double element(lua_State* L, int k) {
    // Position 3 must hold a table, which set_array has tested by then. A numeric string also
    // passes lua_isnumber and is converted.
    lua_rawgeti(L, 3, k);
    const double value = lua_isnumber(L, -1) ? lua_tonumber(L, -1) : 0;
    lua_pop(L, 1);
    return value;
}

// The row is a template argument, so each setter becomes a function of its own that can be
// registered without any data to carry beside it.
template <const ArraySetter& setter>
int set_array(lua_State* L, Checks& check) {
    GLProgram* program = check.self<GLProgram>("cc.GLProgram", setter.name);
    check.count(setter.name, 3, kCountTextBlankBeforeNewline);
    int location = 0;
    unsigned int count = 0;
    if (!read_int32(L, 2, &location) || !read_uint32(L, 4, &count) || !lua_istable(L, 3))
        check.fail(setter.parseError);
    // The product is taken in 64 bits: 268435456 matrices of 16 values would wrap to 0 in 32 bits
    // and slip past the limit below.
    const uint64_t values = static_cast<uint64_t>(count) * setter.itemSize;
    // For 4 by 4 matrices a count of 4096 gives exactly 65536 values and passes; 4097 gives 65552
    // and fails.
    if (values > kMostValues) check.fail(setter.allocationError);
    // Lua owns the values: nothing is left behind whatever unwinds the call.
    void* buffer = lua_newuserdata(L, static_cast<size_t>(values ? values : 1) * 4);
    // A float and an int each take one four-byte slot, so the same buffer serves either branch.
    if (setter.floats) {
        auto* floats = static_cast<float*>(buffer);
        // Elements past the table's end read as nil and become 0, so a short table is padded, not
        // refused.
        for (uint64_t i = 0; i < values; ++i) floats[i] = static_cast<float>(element(L, static_cast<int>(i + 1)));
        (program->*setter.setFloats)(location, floats, count);
    } else {
        auto* ints = static_cast<int*>(buffer);
        for (uint64_t i = 0; i < values; ++i) ints[i] = truncate_to_int32(element(L, static_cast<int>(i + 1)));
        (program->*setter.setInts)(location, ints, count);
    }
    // Cutting the stack to position 1 lets go of the buffer, now that the engine call is done, and
    // leaves the program as the result, so that a script can chain calls.
    lua_settop(L, 1);
    return 1;
}

// Expands to two strings with a comma between them, so it fills the name and parseError fields
// together; ALLOCATE supplies allocationError after it.
#define GL_PROGRAM_SETTER(luaName) "cc.GLProgram:" #luaName, "Parse params error in the lua_engine_GLProgram_" #luaName
#define ALLOCATE(what, luaName) "Allocate " what " in the lua_engine_GLProgram_" #luaName " failed!"

constexpr ArraySetter kMatrix2 = {GL_PROGRAM_SETTER(setUniformLocationWithMatrix2fv),
                                  ALLOCATE("matrixArry", setUniformLocationWithMatrix2fv), 4, true,
                                  &GLProgram::setUniformLocationWithMatrix2fv, nullptr};
constexpr ArraySetter kMatrix3 = {GL_PROGRAM_SETTER(setUniformLocationWithMatrix3fv),
                                  ALLOCATE("matrixArry", setUniformLocationWithMatrix3fv), 9, true,
                                  &GLProgram::setUniformLocationWithMatrix3fv, nullptr};
constexpr ArraySetter kMatrix4 = {GL_PROGRAM_SETTER(setUniformLocationWithMatrix4fv),
                                  ALLOCATE("matrixArry", setUniformLocationWithMatrix4fv), 16, true,
                                  &GLProgram::setUniformLocationWithMatrix4fv, nullptr};
// The false selects the integer branch, where each element goes through truncate_to_int32. A count
// of 3 here reads 6 elements.
constexpr ArraySetter kInts2 = {GL_PROGRAM_SETTER(setUniformLocationWith2iv),
                                ALLOCATE("intArray", setUniformLocationWith2iv), 2, false, nullptr,
                                &GLProgram::setUniformLocationWith2iv};
constexpr ArraySetter kInts3 = {GL_PROGRAM_SETTER(setUniformLocationWith3iv),
                                ALLOCATE("intArray", setUniformLocationWith3iv), 3, false, nullptr,
                                &GLProgram::setUniformLocationWith3iv};
constexpr ArraySetter kInts4 = {GL_PROGRAM_SETTER(setUniformLocationWith4iv),
                                ALLOCATE("intArray", setUniformLocationWith4iv), 4, false, nullptr,
                                &GLProgram::setUniformLocationWith4iv};

#undef ALLOCATE
#undef GL_PROGRAM_SETTER

}  // namespace

void register_gl_program_extensions(lua_State* L) {
    binding::extend_class(L, "cc.GLProgram", {
        {"create", binding::bound<create>},
        {"getProgram", binding::bound<get_program>},
        {"setUniformLocationF32", binding::bound<set_uniform_location_f32>},
        {"getUniform", binding::bound<get_uniform>},
        {"setUniformLocationWithMatrix2fv", binding::bound<set_array<kMatrix2>>},
        {"setUniformLocationWithMatrix3fv", binding::bound<set_array<kMatrix3>>},
        {"setUniformLocationWithMatrix4fv", binding::bound<set_array<kMatrix4>>},
        {"setUniformLocationWith2iv", binding::bound<set_array<kInts2>>},
        {"setUniformLocationWith3iv", binding::bound<set_array<kInts3>>},
        {"setUniformLocationWith4iv", binding::bound<set_array<kInts4>>},
        {"getVertexAttrib", binding::bound<get_vertex_attrib>},
    });
}
