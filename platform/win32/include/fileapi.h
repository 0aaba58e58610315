#pragma once

#include "windef.h"

struct _OVERLAPPED;
typedef _OVERLAPPED* LPOVERLAPPED;

extern "C" {

// Reads from a pipe's read end, waiting until something arrives; a pipe
// whose writers are all gone fails with ERROR_BROKEN_PIPE. No overlapped
// reads.
BOOL WINAPI ReadFile(HANDLE file, LPVOID buffer, DWORD bytesToRead, LPDWORD bytesRead, LPOVERLAPPED overlapped);

}
