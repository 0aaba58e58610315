/*
 * Decodes message bytes into a record laid out by a pattern. The input is split into atoms, one
 * per field occurrence; each is matched to an entry by field number and converted into that
 * entry's slot, and entries that got no atom receive their default at the end. Stored slices point
 * into the input, so it must outlive the record. The result is 0 on success; a failure gives a
 * negative number and sets the environment's last_error.
 */
#include <cstring>

#include "extensions/protobuf/pb_convert.h"
#include "extensions/protobuf/pb_pattern.h"
#include "extensions/protobuf/pb_rmessage.h"

namespace {

template <typename T>
void store(char* slot, T value) {
    std::memcpy(slot, &value, sizeof(T));
}

// Stores an integer value into an integer slot.
bool store_integer(char* slot, int32_t slot_type, uint64_t value) {
    switch (slot_type) {
        case kPbSlotInt32: store<uint32_t>(slot, static_cast<uint32_t>(value)); return true;
        case kPbSlotInt64: store<uint64_t>(slot, value); return true;
        case kPbSlotBool: store<uint8_t>(slot, static_cast<uint32_t>(value) != 0); return true;
        case kPbSlotInt8: store<uint8_t>(slot, static_cast<uint8_t>(value)); return true;
        case kPbSlotInt16: store<uint16_t>(slot, static_cast<uint16_t>(value)); return true;
        // A slot type that can't hold an integer fails the whole unpack. This matters for
        // pb_pattern_from_entries, which doesn't check its entries.
        default: return false;
    }
}

bool store_real(char* slot, int32_t slot_type, double value) {
    if (slot_type == kPbSlotDouble) store<double>(slot, value);
    else if (slot_type == kPbSlotFloat) store<float>(slot, static_cast<float>(value));
    else return false;
    return true;
}

// Static storage, so slices that point here stay valid after the unpack returns.
const char kEmptyText[] = "";

// An empty payload is the empty text: a slice of length 0 reads as a
// zero-terminated text when packed, and the buffer holds no terminator.
PbSlice payload_slice(const uint8_t* buffer, const PbAtom& atom) {
    if (atom.range.end == atom.range.begin) return PbSlice{kEmptyText, 0};
    return PbSlice{reinterpret_cast<const char*>(buffer + atom.range.begin),
                   static_cast<int32_t>(atom.range.end - atom.range.begin)};
}

// An element of an array slot, converted as the read messages store it.
bool element_of(const PbPatternEntry& e, const PbAtom& atom, const uint8_t* buffer, PbValue* v) {
    if (pb_type_wire(e.type) == kPbWireLength) {
        // The low three bits of a key are the wire type; the rest is the field number.
        if ((atom.key & 7) != kPbWireLength) return false;
        v->slice = payload_slice(buffer, atom);
        return true;
    }
    return pb_convert_number(e.type, atom, v);
}

bool store_atom(const PbPatternEntry& e, char* slot, const PbAtom& atom, const uint8_t* buffer) {
    PbValue v;
    if (e.slot_type == kPbSlotArray || e.slot_type == kPbSlotPackedArray) {
        auto* array = reinterpret_cast<PbArray*>(slot);
        // Either array slot takes both wire forms: a length-delimited atom of a packable type is a
        // whole block of elements, anything else is a single one. Further atoms of the same field
        // append.
        if ((atom.key & 7) == kPbWireLength && pb_type_packable(e.type)) {
            return pb_unpack_packed(buffer + atom.range.begin, atom.range.end - atom.range.begin, e.type, array) >= 0;
        }
        if (!element_of(e, atom, buffer, &v)) return false;
        pb_array_push(array, v);
        return true;
    }
    // A plain slot is overwritten by each atom of its field, so the last occurrence wins.
    switch (e.type) {
        case kPbString: case kPbMessage: case kPbBytes:
            if ((atom.key & 7) != kPbWireLength || e.slot_type != kPbSlotSlice) return false;
            store<PbSlice>(slot, payload_slice(buffer, atom));
            return true;
        case kPbDouble: case kPbFloat:
            return pb_convert_number(e.type, atom, &v) && store_real(slot, e.slot_type, v.real);
        default:
            return pb_convert_number(e.type, atom, &v) && store_integer(slot, e.slot_type, v.integer);
    }
}

void store_default(const PbPatternEntry& e, char* slot) {
    const PbValue& d = e.default_value;
    switch (e.slot_type) {
        case kPbSlotArray: case kPbSlotPackedArray:
            pb_array_init(reinterpret_cast<PbArray*>(slot));
            return;
        case kPbSlotSlice:
            // Without a default text the slot gets the empty text rather than a null pointer.
            store<PbSlice>(slot, d.slice.data ? d.slice : PbSlice{kEmptyText, 0});
            return;
        case kPbSlotDouble: case kPbSlotFloat:
            store_real(slot, e.slot_type, d.real);
            return;
        default:
            // An enum's default cell holds an enum value, from which only the id belongs in the
            // slot.
            store_integer(slot, e.slot_type, e.type == kPbEnum ? static_cast<uint32_t>(d.enum_value.id) : d.integer);
            return;
    }
}

// A binary search, which needs the order made by finish. If two entries share a number, the same
// one is hit each time and the other ends up with its default.
const PbPatternEntry* find_entry(const PbPattern* pattern, int32_t number) {
    int lo = 0, hi = pattern->count - 1;
    while (lo <= hi) {
        const int mid = lo + (hi - lo) / 2;
        const int32_t n = pattern->entries[mid].number;
        if (n == number) return &pattern->entries[mid];
        if (n < number) lo = mid + 1;
        else hi = mid - 1;
    }
    return nullptr;
}

}  // namespace

int pb_pattern_unpack(const PbPattern* pattern, PbSlice input, void* record) {
    char* base = static_cast<char*>(record);
    const int count = pattern->count;
    // One flag per entry; patterns of up to 32 entries need no allocation.
    bool inline_seen[32];
    bool* seen = count <= 32 ? inline_seen : static_cast<bool*>(pb_malloc(static_cast<std::size_t>(count)));
    std::memset(seen, 0, static_cast<std::size_t>(count));
    int result = 0;
    PbAtomList atoms;
    // pb_atoms_close runs on every path, including those that skip pb_atoms_open, so the list must
    // be set up first.
    atoms.atoms = atoms.inline_room;
    const auto* buffer = reinterpret_cast<const uint8_t*>(input.data);
    // An empty input is valid: it skips the loop and leaves every slot to its default.
    if (input.length < 0 || (input.length > 0 && !input.data)) {
        pattern->env->last_error = "Pattern unpack open context error";
        result = -1;
    } else if (input.length > 0) {
        const int atom_count = pb_atoms_open(&atoms, buffer, static_cast<std::size_t>(input.length));
        if (atom_count <= 0) {
            pattern->env->last_error = "Pattern unpack open context error";
            // Subtracting 1 keeps the result negative when no atom was found: 0 becomes -1, and -3
            // becomes -4.
            result = atom_count - 1;
        }
        for (int i = 0; result == 0 && i < atom_count; ++i) {
            const PbAtom& atom = atoms.atoms[i];
            const PbPatternEntry* e = find_entry(pattern, static_cast<int32_t>(atom.key >> 3));
            // Fields the pattern doesn't name are skipped without an error.
            if (!e) continue;
            const auto index = static_cast<std::size_t>(e - pattern->entries);
            char* slot = base + e->offset;
            // The record may arrive uninitialised, so an array is set up at its first atom. Doing
            // it again at a later atom would drop the elements gathered so far.
            if (!seen[index]) {
                seen[index] = true;
                if (e->slot_type == kPbSlotArray || e->slot_type == kPbSlotPackedArray) {
                    pb_array_init(reinterpret_cast<PbArray*>(slot));
                }
            }
            if (!store_atom(*e, slot, atom, buffer)) {
                for (int k = 0; k < count; ++k) {
                    const PbPatternEntry& s = pattern->entries[k];
                    // Only arrays marked as seen were initialised; the others hold whatever the
                    // record held before and must not be released.
                    if (seen[k] && (s.slot_type == kPbSlotArray || s.slot_type == kPbSlotPackedArray)) {
                        pb_array_release(reinterpret_cast<PbArray*>(base + s.offset));
                    }
                }
                pattern->env->last_error = "Pattern unpack field error";
                // The number tells which atom failed: the third one gives -3. It also stops the
                // loop.
                result = -(i + 1);
            }
        }
    }
    pb_atoms_close(&atoms);
    // Defaults are filled in only after success, so a failed unpack leaves the record partly
    // written.
    if (result == 0) {
        for (int k = 0; k < count; ++k) {
            if (!seen[k]) store_default(pattern->entries[k], base + pattern->entries[k].offset);
        }
    }
    if (seen != inline_seen) pb_free(seen);
    return result;
}
