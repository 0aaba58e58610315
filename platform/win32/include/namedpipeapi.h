#pragma once

#include "processthreadsapi.h"

extern "C" {

// An anonymous pipe: a read end and a write end, inheritable when the
// attributes ask for it. The size is a hint and not kept.
BOOL WINAPI CreatePipe(HANDLE* readPipe, HANDLE* writePipe, LPSECURITY_ATTRIBUTES attributes, DWORD size);
// How many bytes wait in the pipe, without reading them; a pipe whose writers
// are all gone and that holds nothing fails with ERROR_BROKEN_PIPE. Only the
// counts are answered: a buffer to copy into is refused.
BOOL WINAPI PeekNamedPipe(HANDLE pipe, LPVOID buffer, DWORD bufferSize, LPDWORD bytesRead,
                          LPDWORD totalBytesAvailable, LPDWORD bytesLeftThisMessage);

}
