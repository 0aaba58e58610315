// "protobuf.c": patterns, with records laid out by letter formats.
#include <algorithm>
#include <cstring>

#include "extensions/protobuf/lua_protobuf_support.h"
#include "extensions/protobuf/pb_pattern.h"
#include "extensions/protobuf/pb_wire.h"

namespace {

// The slot a letter stands for in this build's record layout; it must agree with the slot
// types of the pattern's at-sign format (int32 %d, int64 %D, double %F, slice %s, array %a).
enum LetterSlot { kLetterInt32, kLetterInt64, kLetterDouble, kLetterSlice, kLetterArray, kLetterUnknown };

// Only ASCII a to z pass. Every other byte, digits and punctuation included, falls on the array
// side, both in slot_of and in the pack and unpack loops.
bool is_lower(char c) { return c >= 'a' && c <= 'z'; }

// The array letters that have an element conversion. Any other array letter still takes up a slot,
// but pack appends no elements for it and unpack returns nil in its place.
bool is_element_letter(char c) {
    switch (c) {
        case 'B': case 'D': case 'I': case 'M': case 'P': case 'R': case 'S': case 'U': case 'X': return true;
        default: return false;
    }
}

// Letters are grouped by storage alone: b, i and p share one slot type although their Lua values
// are converted differently. An array letter gets the same slot whatever its elements are.
LetterSlot slot_of(char c) {
    switch (c) {
        case 'b': case 'i': case 'p': return kLetterInt32;
        case 'd': case 'u': case 'x': return kLetterInt64;
        case 'r': return kLetterDouble;
        case 'm': case 's': return kLetterSlice;
        default: return is_lower(c) ? kLetterUnknown : kLetterArray;
    }
}

// The default also covers kLetterUnknown, so an unknown lower-case letter still moves a walk
// forward by the size of an array.
std::size_t size_of(LetterSlot slot) {
    switch (slot) {
        case kLetterInt32: return 4;
        case kLetterInt64: case kLetterDouble: return 8;
        case kLetterSlice: return sizeof(PbSlice);
        default: return sizeof(PbArray);
    }
}

// Must group the slots as size_of does, because LetterWalk combines the two to place each slot.
std::size_t align_of(LetterSlot slot) {
    switch (slot) {
        case kLetterInt32: return 4;
        case kLetterInt64: case kLetterDouble: return 8;
        case kLetterSlice: return alignof(PbSlice);
        default: return alignof(PbArray);
    }
}

// Walks the slots of a letter format in order.
struct LetterWalk {
    const char* letters;
    std::size_t count;
    // Counts the letters already taken, so after next() the current letter is at index - 1.
    std::size_t index = 0;
    std::size_t offset = 0;  // of the current letter
    std::size_t end = 0;     // past the previous letter

    // Pads up to the slot's alignment, then reserves its size. For "idb", i is at 0 and ends at 4;
    // d rounds 4 up to 8, since (4 + 7) / 8 * 8 is 8, and ends at 16; b is at 16 and ends at 20.
    bool next() {
        if (index == count) return false;
        const LetterSlot slot = slot_of(letters[index]);
        const std::size_t align = align_of(slot);
        offset = (end + align - 1) / align * align;
        end = offset + size_of(slot);
        ++index;
        return true;
    }
    // Needs a next() that returned true; before that, index - 1 would lie outside the letters.
    char letter() const { return letters[index - 1]; }
};

// The end of the last slot, with no padding after it: "id" gives 16 but "di" gives 12. An empty
// format gives 0.
std::size_t record_size(const char* letters, std::size_t count) {
    LetterWalk walk{letters, count};
    while (walk.next()) {
    }
    return walk.end;
}

// The kind of value a letter reads from or writes into its slot or element cell.
enum LetterCell { kCellInteger, kCellReal, kCellSlice, kCellNone };

// Unlike slot_of, this puts a single-value letter and its array letter in one group, since both
// hold the same kind of value.
LetterCell cell_of(char c) {
    switch (c) {
        case 'b': case 'd': case 'i': case 'p': case 'u': case 'x':
        case 'B': case 'D': case 'I': case 'P': case 'U': case 'X': return kCellInteger;
        case 'r': case 'R': return kCellReal;
        case 'm': case 's': case 'M': case 'S': return kCellSlice;
        default: return kCellNone;
    }
}

// A letter must read and write cells the way the field's values are held, or the codec would
// take an integer for a pointer or a pointer for an integer.
bool letter_fits(char letter, int32_t field_type) {
    const int wire = pb_type_wire(field_type);
    const bool real = field_type == kPbDouble || field_type == kPbFloat;
    switch (cell_of(letter)) {
        // Double and float travel in fixed-width wire types, not length-delimited ones, so the
        // wire type alone would let them pass as integers; they are excluded by name. A negative
        // wire type fits no integer letter.
        case kCellInteger: return wire >= 0 && wire != kPbWireLength && !real;
        case kCellReal: return real;
        case kCellSlice: return wire == kPbWireLength;
        default: return true;  // a letter without an element rule touches no cell
    }
}

// Two independent tests: the kind of value first, then the storage. On an int32 field held in an
// int32 slot, r fails the first test, while d passes it and fails the second because its slot is 8
// bytes wide.
bool slot_matches(const PbPatternEntry& e, char letter) {
    if (!letter_fits(letter, e.type)) return false;
    switch (slot_of(letter)) {
        case kLetterInt32: return e.slot_type == kPbSlotInt32;
        case kLetterInt64: return e.slot_type == kPbSlotInt64;
        case kLetterDouble: return e.slot_type == kPbSlotDouble;
        case kLetterSlice: return e.slot_type == kPbSlotSlice;
        // Packed and unpacked repeated fields use the same array slot, so one letter serves both.
        case kLetterArray: return e.slot_type == kPbSlotArray || e.slot_type == kPbSlotPackedArray;
        default: return false;
    }
}

// Every slot the pattern reads or writes must be a letter slot of the same kind.
bool layout_agrees(const PbPattern* pattern, const char* letters, std::size_t count) {
    // The check runs one way: each pattern entry needs a letter, but a letter that no entry uses
    // is accepted. A pattern without entries agrees with any letters.
    for (int i = 0; i < pattern->count; ++i) {
        const PbPatternEntry& e = pattern->entries[i];
        LetterWalk walk{letters, count};
        bool found = false;
        // Offsets only grow along a walk, so the search can stop once it has passed the entry. For
        // an entry at offset 8, "id" reaches 8 and tests d, while "ii" ends after offset 4 and the
        // layout is refused.
        while (!found && walk.next() && walk.offset <= e.offset) {
            found = walk.offset == e.offset && slot_matches(e, walk.letter());
        }
        if (!found) return false;
    }
    return true;
}

// Copying bytes lets a typed value go into the plain char record without a cast pointer; load is
// the reverse and must be used with the same type.
template <typename T>
void store(char* slot, T value) {
    std::memcpy(slot, &value, sizeof(T));
}

template <typename T>
T load(const char* slot) {
    T value;
    std::memcpy(&value, slot, sizeof(T));
    return value;
}

// A slice from a string or a table {light user data, length}; false when it cannot be used.
bool slice_arg(lua_State* L, int index, PbSlice* slice) {
    if (lua_type(L, index) == LUA_TSTRING) {
        std::size_t length = 0;
        // No copy is made: the slice points into the Lua string, which must stay reachable until
        // the record is encoded.
        const char* data = lua_tolstring(L, index, &length);
        *slice = PbSlice{data, static_cast<int32_t>(length)};
        return length <= kPbMaxBuffer;
    }
    if (!lua_istable(L, index)) return false;
    lua_rawgeti(L, index, 1);
    lua_rawgeti(L, index, 2);
    // An entry that is not userdata gives null, and a missing length gives 0, so an empty table
    // counts as an empty slice.
    const void* data = lua_touserdata(L, -2);
    const lua_Integer length = lua_tointeger(L, -1);
    lua_pop(L, 2);
    *slice = PbSlice{static_cast<const char*>(data), static_cast<int32_t>(length)};
    // A length that int32 cannot hold changes in the cast, as 4294967301 would become 5, and the
    // comparison catches it.
    if (length != static_cast<int32_t>(length)) return false;
    return data != nullptr || length == 0;
}

uint64_t int64_bytes_arg(lua_State* L, int index) {
    std::size_t length = 0;
    const char* bytes = lua_tolstring(L, index, &length);
    // luaL_error does not return, so the read below has at least 8 bytes. A longer string is
    // accepted.
    if (!bytes || length < 8) luaL_error(L, "Need an 8 length string for int64");
    return pb_lua_int64_from_bytes(bytes);
}

// One Lua value into an array element cell; false when nothing is appended.
bool element_from_lua(lua_State* L, int index, char letter, PbValue* cell, bool* valid) {
    // Clears the members that the letter does not set.
    std::memset(cell, 0, sizeof(*cell));
    switch (letter) {
        case 'B': cell->integer = lua_toboolean(L, index) ? 1 : 0; return true;
        case 'D': cell->integer = static_cast<uint64_t>(pb_lua_to_int64(lua_tonumber(L, index))); return true;
        // The value is cut to 32 bits and then sign-extended, so -1 fills all 64 bits of the cell.
        case 'I': cell->integer = static_cast<uint64_t>(static_cast<int64_t>(pb_lua_to_int32(luaL_checkinteger(L, index)))); return true;
        // slice_arg stands before the && so that it runs, and fills the cell, even when an earlier
        // value has already made valid false.
        case 'M': *valid = slice_arg(L, index, &cell->slice) && *valid; return true;
        case 'P': cell->integer = pb_lua_int32_of_handle(lua_touserdata(L, index)); return true;
        case 'R': cell->real = luaL_checknumber(L, index); return true;
        case 'S': {
            std::size_t length = 0;
            const char* text = luaL_checklstring(L, index, &length);
            cell->slice = PbSlice{text, static_cast<int32_t>(length)};
            *valid = length <= kPbMaxBuffer && *valid;
            return true;
        }
        case 'U': cell->integer = pb_lua_to_uint64(lua_tonumber(L, index)); return true;
        case 'X': cell->integer = int64_bytes_arg(L, index); return true;
        // The caller does not advance its cell index on false, so the next element reuses this
        // cell.
        default: return false;
    }
}

// One Lua value into a single-value slot; false leaves it unusable for packing.
bool scalar_from_lua(lua_State* L, int index, char letter, char* slot) {
    switch (letter) {
        case 'b': store<int32_t>(slot, lua_toboolean(L, index) ? 1 : 0); return true;
        case 'd': store<int64_t>(slot, pb_lua_to_int64(lua_tonumber(L, index))); return true;
        case 'i': store<int32_t>(slot, pb_lua_to_int32(luaL_checkinteger(L, index))); return true;
        case 'm': {
            PbSlice slice;
            const bool ok = slice_arg(L, index, &slice);
            // The slice is stored even when it is unusable; pack gives up before encoding if any
            // conversion returned false.
            store<PbSlice>(slot, slice);
            return ok;
        }
        case 'p': store<uint32_t>(slot, pb_lua_int32_of_handle(lua_touserdata(L, index))); return true;
        case 'r': store<double>(slot, luaL_checknumber(L, index)); return true;
        case 's': {
            std::size_t length = 0;
            const char* text = luaL_checklstring(L, index, &length);
            store<PbSlice>(slot, PbSlice{text, static_cast<int32_t>(length)});
            return length <= kPbMaxBuffer;
        }
        case 'u': store<uint64_t>(slot, pb_lua_to_uint64(lua_tonumber(L, index))); return true;
        // Takes the integer as raw bytes, which keeps all 64 bits; d and u go through a Lua
        // number, which is exact only up to 2^53 when it is a double.
        case 'x': store<uint64_t>(slot, int64_bytes_arg(L, index)); return true;
        // luaL_error never returns; the comparison only gives the expression a bool type.
        default: return luaL_error(L, "unknown format %c", letter) != 0;
    }
}

// Builds the same {pointer, length} shape that slice_arg accepts, so an unpacked m or M value can
// be packed again. An input of 0 means there is no string to anchor.
void push_slice_table(lua_State* L, const PbSlice& slice, int input) {
    lua_createtable(L, 2, 0);
    lua_pushlightuserdata(L, const_cast<char*>(slice.data));
    lua_rawseti(L, -2, 1);
    lua_pushinteger(L, slice.length);
    lua_rawseti(L, -2, 2);
    // The table points into the input: the input string lives as long as the table.
    if (input) pb_lua_anchor(L, -1, input);
}

void push_element(lua_State* L, char letter, const PbValue& v, int input) {
    switch (letter) {
        case 'B': lua_pushboolean(L, v.integer != 0); return;
        // The signed cast comes before the conversion to double: a cell with all bits set gives -1
        // here, but about 1.8e19 for U.
        case 'D': lua_pushnumber(L, static_cast<double>(static_cast<int64_t>(v.integer))); return;
        case 'I': lua_pushinteger(L, static_cast<int32_t>(pb_low(v))); return;
        case 'M': push_slice_table(L, v.slice, input); return;
        case 'P': pb_lua_push_int32_handle(L, pb_low(v)); return;
        case 'R': lua_pushnumber(L, v.real); return;
        case 'S': lua_pushlstring(L, v.slice.data, static_cast<std::size_t>(v.slice.length)); return;
        case 'U': lua_pushnumber(L, static_cast<double>(v.integer)); return;
        case 'X': pb_lua_push_int64_bytes(L, v.integer); return;
        default: lua_pushnil(L); return;
    }
}

void push_scalar(lua_State* L, char letter, const char* slot, int input) {
    switch (letter) {
        case 'b': lua_pushboolean(L, load<int32_t>(slot) != 0); return;
        case 'd': lua_pushnumber(L, static_cast<double>(load<int64_t>(slot))); return;
        case 'i': lua_pushinteger(L, load<int32_t>(slot)); return;
        case 'm': push_slice_table(L, load<PbSlice>(slot), input); return;
        case 'p': pb_lua_push_int32_handle(L, load<uint32_t>(slot)); return;
        case 'r': lua_pushnumber(L, load<double>(slot)); return;
        case 's': {
            const PbSlice s = load<PbSlice>(slot);
            lua_pushlstring(L, s.data, static_cast<std::size_t>(s.length));
            return;
        }
        case 'u': lua_pushnumber(L, static_cast<double>(load<uint64_t>(slot))); return;
        case 'x': pb_lua_push_int64_bytes(L, load<uint64_t>(slot)); return;
        // Pushing nil keeps one result for each letter, so later results stay in position.
        default: lua_pushnil(L); return;
    }
}

// Each array slot must be initialised or zeroed by now, and the letters must be the ones the
// record was laid out with, or the walk would land on the wrong offsets.
void release_arrays(char* record, const char* letters, std::size_t count) {
    LetterWalk walk{letters, count};
    while (walk.next()) {
        if (slot_of(walk.letter()) == kLetterArray) pb_array_release(reinterpret_cast<PbArray*>(record + walk.offset));
    }
}

// Packs into a growing output; the encoded bytes are pushed, or nothing when a value cannot
// be encoded.
int pack_and_push(lua_State* L, const PbPattern* pattern, char* record, const char* letters, std::size_t count) {
    int capacity = 128;
    char* out = static_cast<char*>(pb_malloc(static_cast<std::size_t>(capacity)));
    int result;
    PbSlice output;
    for (;;) {
        // The length is the room on the way in and the encoded size on the way out, so the slice
        // is rebuilt for each attempt, also because the buffer may have moved.
        output = PbSlice{out, capacity};
        result = pb_pattern_pack(pattern, record, &output);
        // Only a lack of room is retried, with 128, 256, 512 bytes and so on. Stopping above half
        // of kPbMaxBuffer keeps the doubled capacity within that limit.
        if (result != kPbPackNoRoom || capacity > static_cast<int>(kPbMaxBuffer / 2)) break;
        capacity *= 2;
        out = static_cast<char*>(pb_realloc(out, static_cast<std::size_t>(capacity)));
    }
    // Each attempt reads the arrays again, so they can go only once the loop is over.
    release_arrays(record, letters, count);
    int pushed = 0;
    if (result >= 0) {
        // Lua copies the bytes, so the buffer can be freed afterwards. An empty encoding still
        // pushes an empty string, which the script can tell from the missing result of a failure.
        lua_pushlstring(L, out, static_cast<std::size_t>(output.length));
        pushed = 1;
    }
    pb_free(out);
    return pushed;
}

}  // namespace

int pb_lua_pattern_new(lua_State* L) {
    auto* env = static_cast<PbEnv*>(pb_lua_check_handle(L, 1));
    const char* type_name = luaL_checkstring(L, 2);
    const char* format = luaL_checkstring(L, 3);
    PbPattern* pattern = pb_pattern_new(env, type_name, format);
    if (!pattern) return luaL_error(L, "create patten %s (%s) failed", type_name, format);
    // Light user data is not garbage collected: the pattern lives until the script passes it to
    // pb_lua_pattern_delete.
    lua_pushlightuserdata(L, pattern);
    return 1;
}

int pb_lua_pattern_delete(lua_State* L) {
    pb_pattern_delete(static_cast<PbPattern*>(lua_touserdata(L, 1)));
    return 0;
}

int pb_lua_pattern_size(lua_State* L) {
    std::size_t count = 0;
    const char* letters = luaL_checklstring(L, 1, &count);
    // Adds a fixed figure per letter without alignment, so "iSd" gives 4 + 64 + 8 = 76. Pack and
    // unpack lay out their records with LetterWalk and do not use this sum.
    lua_Integer size = 0;
    for (std::size_t i = 0; i < count; ++i) {
        switch (letters[i]) {
            case 'b': case 'i': case 'p': size += 4; break;
            case 'd': case 'm': case 'r': case 's': case 'u': case 'x': size += 8; break;
            default: size += 64; break;
        }
    }
    lua_pushinteger(L, size);
    return 1;
}

int pb_lua_pattern_pack(lua_State* L) {
    auto* pattern = static_cast<PbPattern*>(pb_lua_check_handle(L, 1));
    std::size_t count = 0;
    const char* letters = luaL_checklstring(L, 2, &count);
    luaL_checkinteger(L, 3);  // the script's record size: the record is sized from the letters

    // First the arguments are checked and the array elements counted, so that every Lua
    // error comes before the codec holds any memory of its own.
    std::size_t elements = 0;
    for (std::size_t k = 0; k < count; ++k) {
        // The values follow the pattern, the letters and the size, so letter 0 takes argument 4.
        const int arg = static_cast<int>(k) + 4;
        const char letter = letters[k];
        if (is_lower(letter)) {
            if (slot_of(letter) == kLetterUnknown) return luaL_error(L, "unknown format %c", letter);
            continue;
        }
        if (!lua_istable(L, arg)) return luaL_error(L, "need table for array type");
        elements += lua_objlen(L, arg);
    }
    if (!layout_agrees(pattern, letters, count)) return 0;
    // The larger of the two sizes covers both the letters' slots and what the pattern itself
    // expects of a record.
    const std::size_t size = std::max(record_size(letters, count), pattern->record_size);
    // The work buffers are Lua user data, so an argument error raised while they are filled leaves
    // them to the collector.
    auto* record = static_cast<char*>(lua_newuserdata(L, size));
    std::memset(record, 0, size);
    auto* cells = static_cast<PbValue*>(lua_newuserdata(L, sizeof(PbValue) * (elements ? elements : 1)));
    auto* counts = static_cast<std::size_t*>(lua_newuserdata(L, sizeof(std::size_t) * (count ? count : 1)));

    // A number given for an S element becomes a new string that only its stack slot holds; this
    // table keeps each such text alive until the record is encoded.
    lua_newtable(L);
    const int texts = lua_gettop(L);
    int kept = 0;

    bool valid = true;
    std::size_t filled = 0;
    LetterWalk walk{letters, count};
    while (walk.next()) {
        // next() has already advanced index, so the first letter has index 1 and again takes
        // argument 4.
        const int arg = static_cast<int>(walk.index) + 3;
        const char letter = walk.letter();
        if (is_lower(letter)) {
            // The conversion stands before the && so that it runs for each letter, and a wrong
            // argument type still raises after an unusable value.
            valid = scalar_from_lua(L, arg, letter, record + walk.offset) && valid;
            continue;
        }
        const std::size_t first = filled;
        const std::size_t length = lua_objlen(L, arg);
        // The bound on filled keeps the writes inside cells, which was sized by the counting pass.
        for (std::size_t i = 1; i <= length && filled < elements; ++i) {
            lua_rawgeti(L, arg, static_cast<int>(i));
            // Tested before the conversion, which turns the number on the stack into a string in
            // place and would hide its original type.
            const bool converted = letter == 'S' && lua_type(L, -1) == LUA_TNUMBER;
            if (element_from_lua(L, lua_gettop(L), letter, &cells[filled], &valid)) {
                ++filled;
            }
            // lua_rawseti pops the text as it stores it, so both branches leave the stack at the
            // same height.
            if (converted) lua_rawseti(L, texts, ++kept);
            else lua_pop(L, 1);
        }
        counts[walk.index - 1] = filled - first;
    }
    if (!valid) return 0;

    // From here on nothing raises until the arrays are released.
    filled = 0;
    LetterWalk build{letters, count};
    while (build.next()) {
        if (slot_of(build.letter()) != kLetterArray) continue;
        auto* array = reinterpret_cast<PbArray*>(record + build.offset);
        pb_array_init(array);
        for (std::size_t i = 0; i < counts[build.index - 1]; ++i) pb_array_push(array, cells[filled++]);
    }
    return pack_and_push(L, pattern, record, letters, count);
}

int pb_lua_pattern_unpack(lua_State* L) {
    auto* pattern = static_cast<PbPattern*>(pb_lua_check_handle(L, 1));
    std::size_t count = 0;
    const char* letters = luaL_checklstring(L, 2, &count);
    luaL_checkinteger(L, 3);  // the script's record size: the record is sized from the letters
    PbSlice input;
    const bool is_string = lua_type(L, 4) == LUA_TSTRING;
    if (!is_string && !lua_touserdata(L, 4)) return luaL_error(L, "Need a userdata");
    if (!pb_lua_to_bytes(L, 4, false, &input)) return 0;
    if (!layout_agrees(pattern, letters, count)) return 0;
    // Each letter yields one result, all left on the stack together, so the room depends on the
    // format's length.
    luaL_checkstack(L, static_cast<int>(count) + 3, "too many results to unpack");
    const std::size_t size = std::max(record_size(letters, count), pattern->record_size);
    auto* record = static_cast<char*>(lua_newuserdata(L, size));
    // A slot that the decode does not write reads as zero, false or empty.
    std::memset(record, 0, size);
    if (pb_pattern_unpack(pattern, input, record) != 0) return 0;
    // Only a string can be anchored. For raw memory, the script must keep it alive as long as it
    // uses the slices from m or M.
    const int anchor = is_string ? 4 : 0;
    LetterWalk walk{letters, count};
    while (walk.next()) {
        const char letter = walk.letter();
        const char* slot = record + walk.offset;
        if (is_lower(letter)) {
            push_scalar(L, letter, slot, anchor);
            continue;
        }
        const auto* array = reinterpret_cast<const PbArray*>(slot);
        if (!is_element_letter(letter)) {
            lua_pushnil(L);
            continue;
        }
        lua_createtable(L, array->count, 0);
        for (int i = 0; i < array->count; ++i) {
            push_element(L, letter, array->storage[i], anchor);
            // Lua arrays start at 1, and the store pops the element, leaving the table on top as
            // this letter's result.
            lua_rawseti(L, -2, i + 1);
        }
    }
    // Comes after the last push, since push_element reads straight from the array storage.
    release_arrays(record, letters, count);
    // Lua takes the top count values as results, so the record user data beneath them is not
    // returned.
    return static_cast<int>(count);
}
