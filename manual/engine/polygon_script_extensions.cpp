/*
 * Gives Lua a way to create Properties and polygon infos, and to read and write the rect and
 * filename of an info. A creator reads its arguments, builds a heap object and passes it through
 * push_owned, which marks it for collection; the collect function registered for the class later
 * deletes it. The creators and the collectors are thus two halves of one ownership rule, and a
 * class whose objects are pushed as owned needs its collector set.
 */
#include <string>

#include "engine/base/Properties.h"
#include "engine/core/AutoPolygon.h"
#include "engine/core/PolygonInfo.h"
#include "manual/binding_kit.h"
#include "manual/engine/core_extras_registrations.h"
#include "manual/record_conversions.h"
#include "manual/scalar_conversions.h"

// Properties, polygon generators and polygon infos are no engine objects:
// the ones made here belong to Lua, whose collection of their user datum
// destroys them through the class's ".collector".

using namespace engine;
using binding::Checks;
using binding::kCountTextBlankAfterNewline;

namespace {

// Hands the object over to Lua: after this call C++ code must not delete it. Null becomes nil and
// is not marked for collection.
template <class T>
void push_owned(lua_State* L, T* object, const char* luaType) {
    if (!object) {
        lua_pushnil(L);
        return;
    }
    tolua_pushusertype(L, object, lua_type_name_of(object, luaType));
    // Marks the value at the top of the stack, so it must directly follow the push of the user
    // datum.
    tolua_register_gc(L, lua_gettop(L));
}

// The stored pointer is untyped, so T must be the class this collector is registered for; another
// T would run the wrong destructor. A null pointer is harmless, since deleting null does nothing.
template <class T>
int collect(lua_State* L) {
    delete static_cast<T*>(tolua_tousertype(L, 1, nullptr));
    return 0;
}

int create_non_ref_counted(lua_State* L, Checks& check) {
    check.count("cc.Properties:createNonRefCounted", 1, kCountTextBlankAfterNewline);
    std::string url;
    if (!read_std_string(L, 2, &url))
        check.fail("invalid arguments in function 'lua_engine_Properties_createNonRefCounted'");
    push_owned(L, Properties::createNonRefCounted(url), "cc.Properties");
    return 1;
}

// Takes a file and up to three optional values, which can be left out only from the end. With a
// file and a rect, argc is 2: index 3 is read into rect, while epsilon stays 2.0 and threshold
// 0.05.
int generate_polygon(lua_State* L, Checks& check) {
    const int argc =
        check.count_between("cc.AutoPolygon:generatePolygon", 1, 4, 1, kCountTextBlankAfterNewline);
    std::string file;
    Rect rect = Rect::ZERO;
    double epsilon = 2.0;
    double threshold = 0.05;
    // Index 1 holds what the function is called on, so argument n sits at index n + 1. The argc
    // tests come first in each pair so that an omitted argument is never read and cannot count as
    // invalid.
    if (!read_std_string(L, 2, &file) || (argc >= 2 && !read_rect(L, 3, &rect)) ||
        (argc >= 3 && !read_number(L, 4, &epsilon)) || (argc >= 4 && !read_number(L, 5, &threshold)))
        check.fail("invalid arguments in function 'lua_engine_AutoPolygon_generatePolygon'");
    // The generated info is a temporary, so a heap copy is made from it: the collector deletes
    // what it is given, and the object must outlive this call.
    push_owned(L,
               new PolygonInfo(AutoPolygon::generatePolygon(file, rect, static_cast<float>(epsilon),
                                                            static_cast<float>(threshold))),
               "cc.PolygonInfo");
    return 1;
}

PolygonInfo* polygon_self(Checks& check, const char* name) { return check.self<PolygonInfo>("cc.PolygonInfo", name); }

int get_rect(lua_State* L, Checks& check) {
    push_rect(L, polygon_self(check, "cc.PolygonInfo.rect")->getRect());
    return 1;
}

// A setter acts only on exactly self and the value; what does not read sets the zero value.
int set_rect(lua_State* L, Checks& check) {
    PolygonInfo* info = polygon_self(check, "cc.PolygonInfo.rect");
    if (lua_gettop(L) != 2) return 0;
    Rect rect = Rect::ZERO;
    read_rect(L, 2, &rect);
    info->setRect(rect);
    return 0;
}

int get_filename(lua_State* L, Checks& check) {
    const std::string& filename = polygon_self(check, "cc.PolygonInfo.filename")->getFilename();
    // The length is passed along, so a zero byte inside the name does not cut it short. Lua makes
    // its own copy of the bytes.
    lua_pushlstring(L, filename.data(), filename.size());
    return 1;
}

int set_filename(lua_State* L, Checks& check) {
    PolygonInfo* info = polygon_self(check, "cc.PolygonInfo.filename");
    if (lua_gettop(L) != 2) return 0;
    std::string filename;
    read_std_string(L, 2, &filename);
    info->setFilename(filename);
    return 0;
}

}  // namespace

void register_properties_extensions(lua_State* L) {
    binding::extend_class(L, "cc.Properties", {{"createNonRefCounted", binding::bound<create_non_ref_counted>}});
    binding::set_class_collector(L, "cc.Properties", collect<Properties>);
}

// The polygon that generatePolygon returns is a PolygonInfo, not an AutoPolygon, so its deletion
// depends on the collector set in register_polygon_info_extensions and not on the one set here.
void register_auto_polygon_extensions(lua_State* L) {
    binding::extend_class(L, "cc.AutoPolygon", {{"generatePolygon", binding::bound<generate_polygon>}});
    binding::set_class_collector(L, "cc.AutoPolygon", collect<AutoPolygon>);
}

// Registers rect and filename as properties, each with a getter and a setter, so scripts use them
// as info.rect and not as method calls.
void register_polygon_info_extensions(lua_State* L) {
    binding::extend_class_properties(L, "cc.PolygonInfo", {
        {"rect", binding::bound<get_rect>, binding::bound<set_rect>},
        {"filename", binding::bound<get_filename>, binding::bound<set_filename>},
    });
    binding::set_class_collector(L, "cc.PolygonInfo", collect<PolygonInfo>);
}
