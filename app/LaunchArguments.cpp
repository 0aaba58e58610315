// The command line of a player process: LaunchConfig's options, read in and
// written back.

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "app/LaunchConfig.h"
#include "app/PathText.h"

namespace {

constexpr int codeIdeMode = 2;
constexpr int studioMode = 3;

// A decimal number as atoi reads it, except that a number beyond the range of
// int gives the nearest int instead of undefined behaviour.
int read_int(const std::string& text) {
    long value = std::strtol(text.c_str(), nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

// The two numbers of "AxB" split at the first separator, which must not be
// the first byte; false without such a separator.
bool read_pair(const std::string& text, char separator, int& first, int& second) {
    std::size_t at = text.find(separator);
    if (at == std::string::npos || at == 0) return false;
    first = read_int(text.substr(0, at));
    second = read_int(text.substr(at + 1));
    return true;
}

// The value truncated to an integer, in decimal; any float is written in full.
std::string truncated_decimal(float value) {
    char text[64];
    // Adding zero turns a truncated -0 into 0, as an integer has no sign of zero.
    std::snprintf(text, sizeof text, "%.0f", std::trunc(static_cast<double>(value)) + 0.0);
    return text;
}

// A number as atof reads it, kept within the range of float.
float read_float(const std::string& text) {
    double value = std::atof(text.c_str());
    if (value > FLT_MAX) return FLT_MAX;
    if (value < -FLT_MAX) return -FLT_MAX;
    return static_cast<float>(value);
}

std::string quoted_list(const std::vector<std::string>& paths) {
    std::string joined;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (i > 0) joined.push_back(';');
        joined += LaunchConfig::quotePath(paths[i]);
    }
    // A list is read back with no empty last part, so an empty last path needs a ';' after it.
    if (!paths.empty() && paths.back().empty()) joined.push_back(';');
    return joined;
}

}  // namespace

struct LaunchConfig::Option {
    const char* name;
    bool takesValue;
    void (*apply)(LaunchConfig& config, const std::string& value);
};

const std::vector<LaunchConfig::Option>& LaunchConfig::options() {
    static const std::vector<Option> table = {
        {"-workdir", true, [](LaunchConfig& c, const std::string& v) { c.setProjectFolder(v); }},
        {"-writable-path", true, [](LaunchConfig& c, const std::string& v) { c.setWritableFolder(v); }},
        {"-entry", true, [](LaunchConfig& c, const std::string& v) { c.setEntryScript(v); }},
        {"-landscape", false, [](LaunchConfig& c, const std::string&) { c.setViewSize(engine::Size(960, 640)); }},
        {"-portrait", false, [](LaunchConfig& c, const std::string&) { c.setViewSize(engine::Size(640, 960)); }},
        {"-resolution", true,
         [](LaunchConfig& c, const std::string& v) {
             int width, height;
             if (read_pair(v, 'x', width, height))
                 c.setViewSize(engine::Size(static_cast<float>(width), static_cast<float>(height)));
         }},
        {"-scale", true, [](LaunchConfig& c, const std::string& v) { c.setViewZoom(read_float(v)); }},
        {"-write-debug-log", true,
         [](LaunchConfig& c, const std::string& v) {
             c.setDebugLogName(v);
             c.setWriteDebugLog(true);
         }},
        {"-console", true, [](LaunchConfig& c, const std::string& v) { c.setConsoleShown(v == "enable"); }},
        {"-position", true,
         [](LaunchConfig& c, const std::string& v) {
             int x, y;
             if (read_pair(v, ',', x, y))
                 c.setWindowPosition(engine::Vec2(static_cast<float>(x), static_cast<float>(y)));
         }},
        {"-debugger", true,
         [](LaunchConfig& c, const std::string& v) {
             if (v == "codeide") c.setDebuggerMode(codeIdeMode);
             if (v == "studio") c.setDebuggerMode(studioMode);
         }},
        {"-app-menu", false, [](LaunchConfig& c, const std::string&) { c._appMenu = true; }},
        {"-resize-window", false, [](LaunchConfig& c, const std::string&) { c._resizableWindow = true; }},
        {"-retina-display", false, [](LaunchConfig& c, const std::string&) { c._retinaDisplay = true; }},
        {"-listen", true, [](LaunchConfig& c, const std::string& v) { c.setListenAddress(v); }},
        {"-search-path", true, [](LaunchConfig& c, const std::string& v) { c.setSearchPathList(split_at(v, ';')); }},
        {"-first-search-path", true,
         [](LaunchConfig& c, const std::string& v) { c.setFirstSearchPathList(split_at(v, ';')); }},
        {"-language-data-path", true, [](LaunchConfig& c, const std::string& v) { c.loadLanguageData(v); }},
    };
    return table;
}

const LaunchConfig::Option* LaunchConfig::findOption(const std::string& argument) {
    for (const Option& option : options())
        if (argument == option.name) return &option;
    return nullptr;
}

std::string LaunchConfig::knownOptions() {
    std::string names;
    for (const Option& option : options()) names += (names.empty() ? "" : ", ") + std::string(option.name);
    return names;
}

std::vector<std::string> LaunchConfig::unknownOptions(const std::vector<std::string>& arguments) {
    std::vector<std::string> unknown;
    // Read as parseArguments reads them, so that an option's value is never taken for an option.
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        if (const Option* option = findOption(arguments[i])) {
            if (option->takesValue) ++i;
        } else if (arguments[i].compare(0, 1, "-") == 0) {
            unknown.push_back(arguments[i]);
        }
    }
    return unknown;
}

void LaunchConfig::parseArguments(const std::vector<std::string>& arguments) {
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const Option* option = findOption(arguments[i]);
        if (!option) continue;
        if (!option->takesValue) {
            option->apply(*this, std::string());
            continue;
        }
        // An option that needs a value as the last argument ends the reading.
        if (i + 1 >= arguments.size()) return;
        option->apply(*this, arguments[++i]);
    }
}

std::vector<std::string> LaunchConfig::writeArguments(unsigned int mask) const {
    std::vector<std::string> out;
    auto add = [&](unsigned int bit, bool condition, const char* option, const std::string& value) {
        if ((mask & bit) && condition) {
            out.emplace_back(option);
            out.push_back(value);
        }
    };
    std::string entry = getEntryScriptPath();
    std::string writable = getWritableFolderPath();
    std::ostringstream zoom;
    zoom.precision(2);
    zoom << _viewZoom;

    add(0x0001, !_projectFolder.empty(), "-workdir", quotePath(_projectFolder));
    add(0x0002, !entry.empty(), "-entry", quotePath(entry));
    add(0x0008, !writable.empty(), "-writable-path", quotePath(writable));
    add(0x0010, true, "-resolution", truncated_decimal(_viewSize.width) + "x" + truncated_decimal(_viewSize.height));
    add(0x0020, _viewZoom < 1.0f, "-scale", zoom.str());
    // Quoted as paths are, so that a value with a blank survives a relaunch.
    add(0x0100, _writeDebugLog, "-write-debug-log", quotePath(getDebugLogPath()));
    add(0x0040, true, "-console", _consoleShown ? "enable" : "disable");
    add(0x0200, _windowPosition.x != 0 && _windowPosition.y != 0, "-position",
        truncated_decimal(_windowPosition.x) + "," + truncated_decimal(_windowPosition.y));
    add(0x0400, _debuggerMode == codeIdeMode || _debuggerMode == studioMode, "-debugger",
        _debuggerMode == codeIdeMode ? "codeide" : "studio");
    add(0x0800, !_bindAddress.empty(), "-listen", quotePath(_bindAddress));
    add(0x1000, !_searchPaths.empty(), "-search-path", quoted_list(_searchPaths));
    add(0x2000, !_firstSearchPaths.empty(), "-first-search-path", quoted_list(_firstSearchPaths));
    return out;
}

std::string LaunchConfig::buildCommandLine(unsigned int mask) const {
    std::string line;
    for (const std::string& argument : writeArguments(mask)) line += " " + argument;
    line.erase(0, line.find_first_not_of(' '));
    return line;
}
