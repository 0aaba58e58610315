// Arbitrary text as the project's "config.json" and as the "lang" table.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/ProjectManifest.h"
#include "app/ScreenPresetTable.h"
#include "app/UiStringTable.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace {

// The folder is made on the first call only and then kept for the whole process, so the log sink,
// the popup setting and the search path are in place before the first input is loaded. The process
// id in the name keeps fuzzers that run side by side apart, and the closing "/" lets callers
// append a bare file name.
const std::string& scratch_folder() {
    static const std::string folder = [] {
        std::string path = (std::filesystem::temp_directory_path() / ("config-json-fuzz-" + std::to_string(::getpid())))
                               .string() +
                           "/";
        std::filesystem::create_directories(path);
        engine::setLogSink([](const std::string&) {});
        engine::FileUtils::getInstance()->setPopupNotify(false);
        engine::FileUtils::getInstance()->setSearchPaths({path});
        return path;
    }();
    return folder;
}

// The unnamed stream is closed at the end of the statement, so the bytes are in the file before a
// reader opens it. Truncation drops the tail of a longer earlier input.
void write_file(const std::string& path, const std::uint8_t* data, std::size_t size) {
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                  static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& folder = scratch_folder();
    write_file(folder + "config.json", data, size);
    write_file(folder + "lang", data, size);

    ProjectManifest* manifest = ProjectManifest::getInstance();
    manifest->loadManifest(folder + "config.json");
    ScreenPresetTable::getInstance()->findBySize(manifest->getStartViewSize());
    // Indices run from 0 to the count minus 1; an empty list is not asked for an entry.
    for (int i = 0; i < manifest->countScreenSizes(); ++i) manifest->getScreenSizeAt(i);
    ProjectManifest::dropInstance();

    UiStringTable* table = UiStringTable::getInstance();
    table->lookup("zh-CN", "File");
    table->lookup("en-US", "Exit");
    UiStringTable::resetInstance();
    return 0;
}
