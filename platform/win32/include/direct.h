#pragma once

// The Windows C runtime's directory creation; paths take '\' and '/' alike.
// 0 on success, else -1 with errno set (EEXIST, ENOENT, ...).
extern "C" int _mkdir(const char* path);
