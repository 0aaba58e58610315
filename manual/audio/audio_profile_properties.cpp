// The three fields of an audio profile as properties of "ccexp.AudioProfile":
// a getter and a setter under one name; a setter acts only on exactly one value.
#include <lua.hpp>
#include <tolua++.h>

#include "engine/audio/AudioProfile.h"
#include "manual/audio/audio_extensions.h"
#include "manual/binding_kit.h"
#include "manual/scalar_conversions.h"

using binding::bound;
using binding::Checks;
using engine::experimental::AudioProfile;

namespace {

constexpr char kClass[] = "ccexp.AudioProfile";

AudioProfile* profile_self(const Checks& check, const char* name) { return check.self<AudioProfile>(kClass, name); }

int getName(lua_State* L, Checks& check) {
    lua_pushstring(L, profile_self(check, "ccexp.AudioProfile.name")->name.c_str());
    return 1;
}

// A value that is neither a string nor a number has no text: the name becomes "".
int setName(lua_State* L, Checks& check) {
    AudioProfile* profile = profile_self(check, "ccexp.AudioProfile.name");
    if (check.argc() == 1) profile->name = read_text_or_empty(L, 2, "");
    return 0;
}

int getMaxInstances(lua_State* L, Checks& check) {
    lua_pushnumber(L, profile_self(check, "ccexp.AudioProfile.maxInstances")->maxInstances);
    return 1;
}

// The low 32 bits of the 64-bit truncation: -1 stores 4294967295.
int setMaxInstances(lua_State* L, Checks& check) {
    AudioProfile* profile = profile_self(check, "ccexp.AudioProfile.maxInstances");
    if (check.argc() == 1) profile->maxInstances = truncate_to_uint32(tolua_tonumber(L, 2, 0));
    return 0;
}

int getMinDelay(lua_State* L, Checks& check) {
    lua_pushnumber(L, profile_self(check, "ccexp.AudioProfile.minDelay")->minDelay);
    return 1;
}

int setMinDelay(lua_State* L, Checks& check) {
    AudioProfile* profile = profile_self(check, "ccexp.AudioProfile.minDelay");
    if (check.argc() == 1) profile->minDelay = tolua_tonumber(L, 2, 0);
    return 0;
}

}  // namespace

void register_audio_profile_properties(lua_State* L) {
    lua_pushstring(L, kClass);
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (lua_istable(L, -1)) {
        tolua_variable(L, "name", bound<getName>, bound<setName>);
        tolua_variable(L, "maxInstances", bound<getMaxInstances>, bound<setMaxInstances>);
        tolua_variable(L, "minDelay", bound<getMinDelay>, bound<setMinDelay>);
    }
    lua_pop(L, 1);
}
