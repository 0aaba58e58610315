#pragma once

// Heap allocations made so far by this program's own code: malloc, calloc and realloc from
// its objects (the codec's included) and every operator new.
long allocation_count();
