#pragma once

#include "winuser.h"

// Device capabilities: the screen's dots per inch, 96 when it is not known.
#define LOGPIXELSX 88
#define LOGPIXELSY 90

extern "C" int WINAPI GetDeviceCaps(HDC dc, int index);

// Fonts: created from their logical description and kept until deleted; no
// glyphs are drawn with them here.
typedef void* HGDIOBJ;

#define FW_NORMAL 400
#define ANSI_CHARSET 0
#define DEFAULT_CHARSET 1
#define OUT_DEFAULT_PRECIS 0
#define CLIP_DEFAULT_PRECIS 0
#define DEFAULT_QUALITY 0
#define DEFAULT_PITCH 0
#define FF_DONTCARE 0
#define LF_FACESIZE 32

extern "C" {

// Null with ERROR_INVALID_PARAMETER for a face name of LF_FACESIZE units or more.
HFONT WINAPI CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                         DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                         DWORD quality, DWORD pitchAndFamily, LPCWSTR faceName);
BOOL WINAPI DeleteObject(HGDIOBJ object);

}
