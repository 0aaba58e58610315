// string.pack and string.unpack: raw byte strings from and to Lua values.
// Lua errors longjmp over these frames, so nothing here owns a destructor.
#include "extensions/lua/pack.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include <lua.hpp>

namespace {

struct Item {
    char code;
    std::size_t count;
};

// Reads one code and its optional decimal count (default 1). Counts saturate
// rather than wrap, so an absurd count simply runs out of data or arguments.
const char* next_item(const char* format, Item* item) {
    item->code = *format++;
    if (*format < '0' || *format > '9') {
        item->count = 1;
        return format;
    }
    std::size_t count = 0;
    for (; *format >= '0' && *format <= '9'; ++format) {
        const std::size_t digit = static_cast<std::size_t>(*format - '0');
        count = count > (SIZE_MAX - digit) / 10 ? SIZE_MAX : count * 10 + digit;
    }
    item->count = count;
    return format;
}

struct NumberCode {
    char code;
    int size;
    bool is_signed;
    bool is_float;
};

const NumberCode kNumberCodes[] = {
    {'c', 1, true, false}, {'b', 1, false, false}, {'h', 2, true, false}, {'H', 2, false, false},
    {'i', 4, true, false}, {'I', 4, false, false}, {'l', 4, true, false}, {'L', 4, false, false},
    {'f', 4, true, true},  {'d', 8, true, true},   {'n', 8, true, true},
};

const NumberCode* find_number_code(char code) {
    for (const NumberCode& entry : kNumberCodes) {
        if (entry.code == code) return &entry;
    }
    return nullptr;
}

// Bytes of the length prefix of each string code; 0 for the codes without one.
int length_prefix_size(char code) {
    switch (code) {
        case 'p': return 1;
        case 'P': return 2;
        case 'a': return 4;
        default: return 0;
    }
}

bool is_string_code(char code) { return code == 'z' || code == 'A' || length_prefix_size(code) > 0; }

// Applies a byte-order code; false when `code` is not one.
bool set_order(char code, bool* big_endian) {
    switch (code) {
        case '<':
        case '=': *big_endian = false; return true;
        case '>': *big_endian = true; return true;
        default: return false;
    }
}

int bad_code(lua_State* L, char code) { return luaL_argerror(L, 1, lua_pushfstring(L, "bad code `%c'", code)); }

// The number truncated toward zero and reduced modulo 2^64, so every narrower
// code takes the low bits of the same value; NaN and infinities give 0.
std::uint64_t integer_bits(lua_Number value) {
    if (!std::isfinite(value)) return 0;
    const double two_64 = 18446744073709551616.0;
    const double reduced = std::fmod(std::trunc(value), two_64);
    if (reduced < 0) return std::uint64_t{0} - static_cast<std::uint64_t>(-reduced);
    return static_cast<std::uint64_t>(reduced);
}

std::uint64_t number_bits(const NumberCode& code, lua_Number value) {
    if (!code.is_float) return integer_bits(value);
    if (code.size == 4) {
        const float narrow = static_cast<float>(value);
        std::uint32_t bits;
        std::memcpy(&bits, &narrow, sizeof bits);
        return bits;
    }
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

lua_Number number_from_bits(const NumberCode& code, std::uint64_t bits) {
    if (code.is_float) {
        if (code.size == 4) {
            const std::uint32_t narrow_bits = static_cast<std::uint32_t>(bits);
            float narrow;
            std::memcpy(&narrow, &narrow_bits, sizeof narrow);
            return narrow;
        }
        double wide;
        std::memcpy(&wide, &bits, sizeof wide);
        return wide;
    }
    const int shift = 64 - 8 * code.size;
    if (code.is_signed) return static_cast<lua_Number>(static_cast<std::int64_t>(bits << shift) >> shift);
    return static_cast<lua_Number>(bits);
}

void add_bits(luaL_Buffer* buffer, std::uint64_t bits, int size, bool big_endian) {
    for (int k = 0; k < size; ++k) {
        const int byte = big_endian ? size - 1 - k : k;
        luaL_addchar(buffer, static_cast<char>((bits >> (8 * byte)) & 0xFF));
    }
}

std::uint64_t read_bits(const char* bytes, int size, bool big_endian) {
    std::uint64_t bits = 0;
    for (int k = 0; k < size; ++k) {
        const int byte = big_endian ? size - 1 - k : k;
        bits |= std::uint64_t{static_cast<unsigned char>(bytes[k])} << (8 * byte);
    }
    return bits;
}

int l_pack(lua_State* L) {
    const char* format = luaL_checkstring(L, 1);
    int arg = 2;
    bool big_endian = false;
    luaL_Buffer buffer;
    luaL_buffinit(L, &buffer);
    while (*format != '\0') {
        Item item;
        format = next_item(format, &item);
        if (set_order(item.code, &big_endian) || item.code == ' ' || item.code == ',') continue;
        const NumberCode* number = find_number_code(item.code);
        if (number == nullptr && !is_string_code(item.code)) return bad_code(L, item.code);
        for (std::size_t n = 0; n < item.count; ++n, ++arg) {
            if (number != nullptr) {
                add_bits(&buffer, number_bits(*number, luaL_checknumber(L, arg)), number->size, big_endian);
                continue;
            }
            std::size_t length;
            const char* text = luaL_checklstring(L, arg, &length);
            // A length that its prefix cannot hold is cut to the prefix's width;
            // the whole string follows regardless.
            const int prefix = length_prefix_size(item.code);
            if (prefix > 0) add_bits(&buffer, length, prefix, big_endian);
            luaL_addlstring(&buffer, text, length);
            if (item.code == 'z') luaL_addchar(&buffer, '\0');
        }
    }
    luaL_pushresult(&buffer);
    return 1;
}

// Whether `length` bytes from 0-based `position` lie inside `size` bytes,
// written so that neither value can wrap.
bool fits(std::size_t position, std::size_t length, std::size_t size) {
    return position <= size && length <= size - position;
}

// The 0-based start: below 1 (or NaN) means the first byte; huge starts stay
// exactly representable so the returned position is still exact.
std::size_t start_index(lua_Number start) {
    const lua_Number last = 9007199254740992.0;  // 2^53
    if (!(start >= 1)) return 0;
    if (start >= last) return static_cast<std::size_t>(last) - 1;
    return static_cast<std::size_t>(start) - 1;
}

// Reads one string item at `*position`; false (and nothing pushed) when it does not fit.
bool unpack_string(lua_State* L, const Item& item, bool big_endian, const char* data, std::size_t size,
                   std::size_t* position) {
    std::size_t at = *position;
    std::size_t length;
    if (item.code == 'z') {
        if (at >= size) return false;
        const void* zero = std::memchr(data + at, '\0', size - at);
        length = zero != nullptr ? static_cast<std::size_t>(static_cast<const char*>(zero) - (data + at)) : size - at;
        lua_pushlstring(L, data + at, length);
        *position = at + length + 1;
        return true;
    }
    if (item.code == 'A') {
        length = item.count;
    } else {
        const int prefix = length_prefix_size(item.code);
        if (!fits(at, static_cast<std::size_t>(prefix), size)) return false;
        length = static_cast<std::size_t>(read_bits(data + at, prefix, big_endian));
        at += static_cast<std::size_t>(prefix);
    }
    if (!fits(at, length, size)) return false;
    lua_pushlstring(L, data + at, length);
    *position = at + length;
    return true;
}

int l_unpack(lua_State* L) {
    std::size_t size;
    const char* data = luaL_checklstring(L, 1, &size);
    const char* format = luaL_checkstring(L, 2);
    std::size_t position = start_index(luaL_optnumber(L, 3, 1));
    const int base = lua_gettop(L);
    bool big_endian = false;
    bool short_data = false;
    while (*format != '\0' && !short_data) {
        Item item;
        format = next_item(format, &item);
        if (set_order(item.code, &big_endian) || item.code == ' ' || item.code == ',') continue;
        const NumberCode* number = find_number_code(item.code);
        if (number == nullptr && !is_string_code(item.code)) return bad_code(L, item.code);
        // A's count is its length, not a repetition.
        const std::size_t repeats = item.code == 'A' ? 1 : item.count;
        for (std::size_t n = 0; n < repeats; ++n) {
            luaL_checkstack(L, 2, "too many results to unpack");
            if (number == nullptr) {
                short_data = !unpack_string(L, item, big_endian, data, size, &position);
            } else if (fits(position, static_cast<std::size_t>(number->size), size)) {
                lua_pushnumber(L, number_from_bits(*number, read_bits(data + position, number->size, big_endian)));
                position += static_cast<std::size_t>(number->size);
            } else {
                short_data = true;
            }
            if (short_data) break;
        }
    }
    const int values = lua_gettop(L) - base;
    lua_pushnumber(L, static_cast<lua_Number>(position + 1));
    lua_insert(L, base + 1);
    return values + 1;
}

const luaL_Reg kPackFunctions[] = {
    {"pack", l_pack},
    {"unpack", l_unpack},
    {nullptr, nullptr},
};

}  // namespace

int open_pack_module(lua_State* L) {
    luaL_openlib(L, "string", kPackFunctions, 0);
    return 0;
}
