#pragma once

// Lets tests decide what the user-language and adapter queries answer instead
// of the machine. Until a test scripts an answer, the machine answers.

#include <string>
#include <vector>

#include <windows.h>

namespace win32::testing {

// GetUserPreferredUILanguages answers with these names, best first.
void scriptUiLanguages(const std::vector<std::string>& names);
// GetUserPreferredUILanguages fails with ERROR_NOT_SUPPORTED.
void scriptUiLanguageFailure();

struct ScriptedAdapter {
    std::string name;
    UINT type;
    std::vector<BYTE> address;  // at most MAX_ADAPTER_ADDRESS_LENGTH bytes
    std::string ipAddress;      // dotted IPv4, or empty for none
};
// GetAdaptersInfo answers with these adapters, in this order.
void scriptAdapters(const std::vector<ScriptedAdapter>& adapters);
// GetAdaptersInfo answers with this error code.
void scriptAdapterFailure(DWORD error);

// Back to the machine's answers.
void clearScriptedAnswers();

}  // namespace win32::testing
