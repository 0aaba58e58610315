#include "extensions/protobuf/pb_array.h"

#include <cstring>

namespace {

PbValue* new_storage(PbArray* array, int capacity) {
    const std::size_t bytes = sizeof(PbValue) * static_cast<std::size_t>(capacity);
    return static_cast<PbValue*>(array->heap ? pb_heap_alloc(array->heap, bytes) : pb_malloc(bytes));
}

bool is_power_of_two(int n) { return (n & (n - 1)) == 0; }

}  // namespace

void pb_array_init(PbArray* array) {
    array->count = 0;
    array->heap = nullptr;
    array->storage = array->inline_room;
}

void pb_array_init_on_heap(PbArray* array, PbHeap* heap) {
    pb_array_init(array);
    array->heap = heap;
}

void pb_array_push(PbArray* array, PbValue value) {
    const int count = array->count;
    if (count == 0) {
        array->storage = array->inline_room;
    } else if (count == kPbArrayInline) {
        PbValue* storage = new_storage(array, 8);
        std::memcpy(storage, array->inline_room, sizeof(array->inline_room));
        array->storage = storage;
    } else if (count > kPbArrayInline && is_power_of_two(count + 1)) {
        const int capacity = 2 * (count + 1);
        if (array->heap) {
            PbValue* storage = new_storage(array, capacity);
            std::memcpy(storage, array->storage, sizeof(PbValue) * count);
            array->storage = storage;
        } else {
            array->storage = static_cast<PbValue*>(
                pb_realloc(array->storage, sizeof(PbValue) * static_cast<std::size_t>(capacity)));
        }
    }
    array->storage[count] = value;
    array->count = count + 1;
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
    array->storage = array->inline_room;
}
