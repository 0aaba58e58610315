/*
 * Task memory over malloc and free; a request for 0 bytes takes one, because malloc(0) may return
 * null, which callers read as failure.
 */
#include <objbase.h>

#include <cstdlib>

extern "C" LPVOID WINAPI CoTaskMemAlloc(std::size_t size) { return std::malloc(size ? size : 1); }

extern "C" void WINAPI CoTaskMemFree(LPVOID memory) { std::free(memory); }
