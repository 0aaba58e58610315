// The upload server's file index, "fileinfo_debug.json": each uploaded file's
// modification time, kept under the index lock and saved every 5 s.
#include <cinttypes>
#include <cstdio>
#include <string>

#include <rapidjson/filereadstream.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "lib/runtime/FileServer.h"

void FileServer::loadFileIndex() {
    {
        std::lock_guard<std::mutex> lock(_indexLock);
        if (std::FILE* file = std::fopen(indexPath().c_str(), "r")) {
            char buffer[65536];
            rapidjson::FileReadStream stream(file, buffer, sizeof(buffer));
            _fileIndex.ParseStream(stream);
            std::fclose(file);
        }
        // Whatever the file held, the index is an object from here on; adding and removing members
        // requires one. A first start without a file thus begins with an empty index.
        if (!_fileIndex.IsObject()) _fileIndex.SetObject();
    }
    // The index may be loaded again, but the periodic save is scheduled just once.
    if (_indexScheduled) return;
    _indexScheduled = true;
    engine::Director::getInstance()->getScheduler()->schedule([this](float elapsed) { saveFileIndex(elapsed); },
                                                              this, 5.0f, false, "fileinfo");
}

void FileServer::saveFileIndex(float) {
    // The text is made under the lock and written after its release, so threads recording or
    // forgetting a file do not wait for the disk.
    rapidjson::StringBuffer text;
    {
        std::lock_guard<std::mutex> lock(_indexLock);
        rapidjson::Writer<rapidjson::StringBuffer> writer(text);
        _fileIndex.Accept(writer);
    }
    std::FILE* file = std::fopen(indexPath().c_str(), "w");
    if (!file) return;
    std::fwrite(text.GetString(), 1, text.GetSize(), file);
    std::fclose(file);
}

void FileServer::recordFileTime(const std::string& fileName, std::uint64_t modifiedTime) {
    // The largest 64-bit value has 20 digits, so 24 bytes hold it with the closing zero. The time
    // is stored as a JSON string, not a number.
    char digits[24];
    std::snprintf(digits, sizeof(digits), "%" PRIu64, modifiedTime);
    std::lock_guard<std::mutex> lock(_indexLock);
    rapidjson::Document::AllocatorType& allocator = _fileIndex.GetAllocator();
    // AddMember does not look for an existing name, so without this removal a file uploaded twice
    // would have two entries. The lookup can borrow the name, but the new member needs its own
    // copy.
    _fileIndex.RemoveMember(rapidjson::StringRef(fileName.data(), fileName.size()));
    _fileIndex.AddMember(rapidjson::Value(fileName.data(), static_cast<rapidjson::SizeType>(fileName.size()), allocator),
                         rapidjson::Value(digits, allocator), allocator);
}

void FileServer::forgetFile(const std::string& fileName) {
    std::lock_guard<std::mutex> lock(_indexLock);
    _fileIndex.RemoveMember(rapidjson::StringRef(fileName.data(), fileName.size()));
}

rapidjson::Document FileServer::getFileIndex() {
    rapidjson::Document copy;
    std::lock_guard<std::mutex> lock(_indexLock);
    // A deep copy with its own allocator, so the caller can use it without the lock while the
    // index goes on changing.
    copy.CopyFrom(_fileIndex, copy.GetAllocator());
    return copy;
}
