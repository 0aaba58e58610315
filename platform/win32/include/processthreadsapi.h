#pragma once

#include "windef.h"

typedef BYTE* LPBYTE;

typedef struct _SECURITY_ATTRIBUTES {
    DWORD nLength;
    LPVOID lpSecurityDescriptor;
    BOOL bInheritHandle;
} SECURITY_ATTRIBUTES, *LPSECURITY_ATTRIBUTES;

typedef struct _STARTUPINFOW {
    DWORD cb;
    LPWSTR lpReserved;
    LPWSTR lpDesktop;
    LPWSTR lpTitle;
    DWORD dwX;
    DWORD dwY;
    DWORD dwXSize;
    DWORD dwYSize;
    DWORD dwXCountChars;
    DWORD dwYCountChars;
    DWORD dwFillAttribute;
    DWORD dwFlags;
    WORD wShowWindow;
    WORD cbReserved2;
    LPBYTE lpReserved2;
    HANDLE hStdInput;
    HANDLE hStdOutput;
    HANDLE hStdError;
} STARTUPINFOW, *LPSTARTUPINFOW;

typedef struct _PROCESS_INFORMATION {
    HANDLE hProcess;
    HANDLE hThread;
    DWORD dwProcessId;
    DWORD dwThreadId;
} PROCESS_INFORMATION, *LPPROCESS_INFORMATION;

#define STARTF_USESHOWWINDOW 0x00000001
#define STARTF_USESTDHANDLES 0x00000100
#define STILL_ACTIVE 259

extern "C" {

// Starts a program. Without an application name the program is the command
// line's first word (quoted, or up to the first blank), found beside this
// executable, in the current directory or on the search path. The command
// line is split into the child's arguments by the Windows rules. Handles of
// this process are passed on only when asked; the environment is always the
// parent's. With STARTF_USESTDHANDLES the child's standard input, output and
// error are the given pipe ends, each only when handles are passed on and it
// is inheritable (else the child reads and writes nothing there).
BOOL WINAPI CreateProcessW(LPCWSTR applicationName, LPWSTR commandLine, LPSECURITY_ATTRIBUTES processAttributes,
                           LPSECURITY_ATTRIBUTES threadAttributes, BOOL inheritHandles, DWORD creationFlags,
                           LPVOID environment, LPCWSTR currentDirectory, LPSTARTUPINFOW startupInfo,
                           LPPROCESS_INFORMATION processInformation);
// STILL_ACTIVE while the process runs; then its exit status, or 128 plus the
// signal that ended it.
BOOL WINAPI GetExitCodeProcess(HANDLE process, LPDWORD exitCode);
// Ends the process at once; its exit code becomes `exitCode`. A process that
// has already ended fails with ERROR_ACCESS_DENIED.
BOOL WINAPI TerminateProcess(HANDLE process, UINT exitCode);

}
