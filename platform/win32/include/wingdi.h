#pragma once

#include "winuser.h"

// Device capabilities: the screen's dots per inch, 96 when it is not known.
#define LOGPIXELSX 88
#define LOGPIXELSY 90

extern "C" int WINAPI GetDeviceCaps(HDC dc, int index);
