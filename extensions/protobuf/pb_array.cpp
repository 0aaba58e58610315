#include "extensions/protobuf/pb_array.h"

#include <cstring>

namespace {

PbValue* new_storage(PbArray* array, int capacity) {
    const std::size_t bytes = sizeof(PbValue) * static_cast<std::size_t>(capacity);
    return static_cast<PbValue*>(array->heap ? pb_heap_alloc(array->heap, bytes) : pb_malloc(bytes));
}

bool is_power_of_two(int n) { return (n & (n - 1)) == 0; }

// Moves the values to storage for `capacity` cells: from the inline room or the heap into new
// storage (a heap's old storage is never used again), else by reallocation.
void grow(PbArray* array, int capacity) {
    if (array->heap || array->storage == array->inline_room) {
        PbValue* storage = new_storage(array, capacity);
        std::memcpy(storage, array->storage, sizeof(PbValue) * static_cast<std::size_t>(array->count));
        array->storage = storage;
    } else {
        array->storage = static_cast<PbValue*>(
            pb_realloc(array->storage, sizeof(PbValue) * static_cast<std::size_t>(capacity)));
    }
    array->capacity = capacity;
}

}  // namespace

void pb_array_init(PbArray* array) {
    array->count = 0;
    array->capacity = kPbArrayInline;
    array->heap = nullptr;
    array->storage = array->inline_room;
}

void pb_array_init_on_heap(PbArray* array, PbHeap* heap) {
    pb_array_init(array);
    array->heap = heap;
}

// Storage for 8 when the inline room is full, then doubling whenever count + 1 reaches a power
// of two; an array filled through pb_array_reserve grows only when its room runs out.
void pb_array_push(PbArray* array, PbValue value) {
    const int count = array->count;
    if (count == 0) {
        // An empty array always lives inline (pb_array_added sees to that); a copied record
        // points back to its own room here.
        array->storage = array->inline_room;
        array->capacity = kPbArrayInline;
    }
    int wanted = 0;
    if (count == kPbArrayInline && array->storage == array->inline_room) wanted = 8;
    else if (count > kPbArrayInline && is_power_of_two(count + 1)) wanted = 2 * (count + 1);
    if (count == array->capacity && wanted <= count) wanted = 2 * (count + 1);
    if (wanted > array->capacity) grow(array, wanted);
    array->storage[count] = value;
    array->count = count + 1;
}

PbValue* pb_array_reserve(PbArray* array, int extra) {
    const int wanted = array->count + extra;
    if (wanted > array->capacity) grow(array, wanted);
    return array->storage + array->count;
}

void pb_array_added(PbArray* array, int written) {
    array->count += written;
    // A reservation larger than what was written may leave a few values outside the inline
    // room; they move back, so that small arrays always live inline.
    if (array->count <= kPbArrayInline && array->storage != array->inline_room) {
        std::memcpy(array->inline_room, array->storage, sizeof(PbValue) * static_cast<std::size_t>(array->count));
        if (!array->heap) pb_free(array->storage);
        array->storage = array->inline_room;
        array->capacity = kPbArrayInline;
    }
}

void pb_array_push_integer(PbArray* array, uint32_t low, uint32_t high) {
    PbValue v;
    v.integer = pb_make64(low, high);
    pb_array_push(array, v);
}

void pb_array_push_real(PbArray* array, double value) {
    PbValue v;
    v.real = value;
    pb_array_push(array, v);
}

void pb_array_push_slice(PbArray* array, PbSlice slice) {
    PbValue v;
    v.slice = slice;
    pb_array_push(array, v);
}

PbValue pb_array_get(const PbArray* array, int index) {
    return array->storage[index];
}

PbValue* pb_array_at(PbArray* array, int index) {
    if (index < 0 || index >= array->count) return nullptr;
    return &array->storage[index];
}

uint32_t pb_array_get_integer(const PbArray* array, int index, uint32_t* high) {
    const PbValue v = array->storage[index];
    if (high) *high = pb_high(v);
    return pb_low(v);
}

double pb_array_get_real(const PbArray* array, int index) {
    return array->storage[index].real;
}

int pb_array_size(const PbArray* array) {
    return array->count;
}

void pb_array_release(PbArray* array) {
    if (!array->heap && array->storage != array->inline_room) pb_free(array->storage);
    array->count = 0;
    array->capacity = kPbArrayInline;
    array->storage = array->inline_room;
}
