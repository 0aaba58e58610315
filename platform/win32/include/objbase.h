#pragma once

#include "windef.h"

extern "C" {

// The shell's allocator: what the shell hands out is freed here.
LPVOID WINAPI CoTaskMemAlloc(std::size_t size);
void WINAPI CoTaskMemFree(LPVOID memory);

}
