// The three fields of an audio profile as properties of "ccexp.AudioProfile":
// a getter and a setter under one name; a setter acts only on exactly one value.
#include <string>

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

void push_value(lua_State* L, const std::string& value) { lua_pushstring(L, value.c_str()); }
void push_value(lua_State* L, unsigned int value) { lua_pushnumber(L, value); }
void push_value(lua_State* L, double value) { lua_pushnumber(L, value); }

// A value that is neither a string nor a number has no text: the name becomes "".
void read_value(lua_State* L, std::string* out) { *out = read_text_or_empty(L, 2, ""); }
// The low 32 bits of the 64-bit truncation: -1 stores 4294967295.
void read_value(lua_State* L, unsigned int* out) { *out = truncate_to_uint32(tolua_tonumber(L, 2, 0)); }
void read_value(lua_State* L, double* out) { *out = tolua_tonumber(L, 2, 0); }

// A field's name in the self check and the field.
template <class Value>
struct Field {
    const char* where;
    Value AudioProfile::*field;
};

constexpr Field<std::string> kName{"ccexp.AudioProfile.name", &AudioProfile::name};
constexpr Field<unsigned int> kMaxInstances{"ccexp.AudioProfile.maxInstances", &AudioProfile::maxInstances};
constexpr Field<double> kMinDelay{"ccexp.AudioProfile.minDelay", &AudioProfile::minDelay};

template <const auto& field>
int get_field(lua_State* L, Checks& check) {
    push_value(L, profile_self(check, field.where)->*field.field);
    return 1;
}

template <const auto& field>
int set_field(lua_State* L, Checks& check) {
    AudioProfile* profile = profile_self(check, field.where);
    if (check.argc() == 1) read_value(L, &(profile->*field.field));
    return 0;
}

}  // namespace

void register_audio_profile_properties(lua_State* L) {
    binding::extend_class_properties(L, kClass, {
        {"name", bound<get_field<kName>>, bound<set_field<kName>>},
        {"maxInstances", bound<get_field<kMaxInstances>>, bound<set_field<kMaxInstances>>},
        {"minDelay", bound<get_field<kMinDelay>>, bound<set_field<kMinDelay>>},
    });
}
