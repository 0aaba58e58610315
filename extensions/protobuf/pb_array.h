#pragma once

#include <cstdint>

#include "extensions/protobuf/pb_memory.h"
#include "extensions/protobuf/pb_value.h"

constexpr int kPbArrayInline = 6;

// A growing list of value cells that keeps its first six values inline. An array
// with a heap takes its storage from that heap and never frees it on its own.
struct PbArray {
    int32_t count;
    int32_t capacity;  // cells the storage holds
    PbHeap* heap;
    PbValue* storage;
    PbValue inline_room[kPbArrayInline];
};

void pb_array_init(PbArray* array);
void pb_array_init_on_heap(PbArray* array, PbHeap* heap);
void pb_array_push(PbArray* array, PbValue value);
void pb_array_push_integer(PbArray* array, uint32_t low, uint32_t high);
void pb_array_push_real(PbArray* array, double value);
void pb_array_push_slice(PbArray* array, PbSlice slice);
PbValue pb_array_get(const PbArray* array, int index);
PbValue* pb_array_at(PbArray* array, int index);
uint32_t pb_array_get_integer(const PbArray* array, int index, uint32_t* high);
double pb_array_get_real(const PbArray* array, int index);
int pb_array_size(const PbArray* array);
// Room for `extra` more values at the end, taken in one growth: the caller writes up to
// `extra` cells from the returned pointer on and then adds what it wrote with pb_array_added.
PbValue* pb_array_reserve(PbArray* array, int extra);
void pb_array_added(PbArray* array, int written);
// Frees allocated storage and leaves the array empty, so releasing twice is harmless.
void pb_array_release(PbArray* array);
