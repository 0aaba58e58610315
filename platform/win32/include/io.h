#pragma once

// The Windows C runtime's access test: mode 0 existence, 2 write, 4 read, 6 both.
// Paths take '\' and '/' alike. 0 when allowed, else -1 with errno set.
extern "C" int _access(const char* path, int mode);
