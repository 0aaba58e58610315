/*
 * Provides two scoped helpers that take over process-wide engine state in their constructors and
 * give it up in their destructors. Tests hold them as locals or fixture members, so cleanup also
 * happens when an assertion ends a test early.
 */
#pragma once

// Shared by the host tests: a scratch folder that becomes the only search
// path, and a capture of the engine log.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace app_test {

class ScratchFolder {
public:
    ScratchFolder() {
        static int counter = 0;
        // The process id separates test programs running side by side, and the counter separates
        // folders within one. A leftover from an earlier process with the same id is removed
        // first.
        _root = std::filesystem::temp_directory_path() /
                ("app-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(_root);
        std::filesystem::create_directories(_root);
        engine::FileUtils::resetInstance();
        engine::FileUtils::getInstance()->setPopupNotify(false);
        engine::FileUtils::getInstance()->setSearchPaths({_root.string() + "/"});
    }
    ~ScratchFolder() {
        std::filesystem::remove_all(_root);
        // Drops the search path together with the folder. An enclosing ScratchFolder does not get
        // its own path back.
        engine::FileUtils::resetInstance();
    }

    std::string path(const std::string& relative) const { return (_root / relative).string(); }
    std::string write(const std::string& relative, const std::string& content) const {
        std::filesystem::create_directories((_root / relative).parent_path());
        // The temporary stream is closed at the end of the statement, so the content is on file
        // before the path is returned.
        std::ofstream(_root / relative, std::ios::binary) << content;
        return path(relative);
    }

private:
    std::filesystem::path _root;
};

// The sink holds a pointer to this object, so a capture must stay where it was built. Nested
// captures have to end in reverse order, as each puts back the sink it found.
class LogCapture {
public:
    LogCapture() {
        _previous = engine::setLogSink([this](const std::string& line) { _lines.push_back(line); });
    }
    ~LogCapture() { engine::setLogSink(_previous); }
    const std::vector<std::string>& lines() const { return _lines; }

private:
    std::vector<std::string> _lines;
    engine::LogSink _previous;
};

}  // namespace app_test
