#pragma once

#include "windef.h"

// Code pages: UTF-8 and the OEM code page, which here is always 437 (United States).
#define CP_ACP 0
#define CP_OEMCP 1
#define CP_UTF8 65001

#define MB_PRECOMPOSED 0x00000001
#define MB_ERR_INVALID_CHARS 0x00000008
#define WC_ERR_INVALID_CHARS 0x00000080

#define MUI_LANGUAGE_ID 0x4
#define MUI_LANGUAGE_NAME 0x8

extern "C" {

int WINAPI MultiByteToWideChar(UINT codePage, DWORD flags, LPCCH multiByte, int multiByteCount,
                               LPWSTR wide, int wideCount);
int WINAPI WideCharToMultiByte(UINT codePage, DWORD flags, LPCWCH wide, int wideCount,
                               LPSTR multiByte, int multiByteCount, LPCCH defaultChar,
                               LPBOOL usedDefaultChar);

// The user's preferred UI languages as a list of zero-terminated names ending
// with an empty name ("en-US\0\0"); only MUI_LANGUAGE_NAME is known here.
BOOL WINAPI GetUserPreferredUILanguages(DWORD flags, PULONG languageCount, PZZWSTR buffer,
                                        PULONG bufferLength);

}
