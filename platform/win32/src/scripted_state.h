/*
 * Describes the scripted answers for UI languages and adapters. Each reader returns an optional,
 * empty when no answer is scripted.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "win32/testing/scripted_answers.h"

namespace win32::detail {

struct ScriptedUiLanguages {
    bool fails = false;
    std::vector<std::string> names;
};

// The scripting functions fill either the error or the list, never both.
struct ScriptedAdapterList {
    DWORD error = ERROR_SUCCESS;
    std::vector<testing::ScriptedAdapter> adapters;
};

std::optional<ScriptedUiLanguages> scriptedUiLanguages();
std::optional<ScriptedAdapterList> scriptedAdapters();

}  // namespace win32::detail
