#pragma once

#include <cstdint>
#include <string>

// A zip archive read from a buffer in memory (the script zip preload's reader).
class ZipArchive {
public:
    // Null when the bytes are not a readable archive. The bytes must outlive it.
    static ZipArchive* createWithBuffer(const unsigned char* bytes, std::size_t size);
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    // The name of the first or next entry; empty after the last one.
    std::string getFirstFilename();
    std::string getNextFilename();
    // The current entry's bytes in a new malloc'ed buffer (the caller frees it);
    // null for an empty entry or one that does not read.
    unsigned char* getCurrentFileData(std::size_t* size);

    // The read position in the buffer, as the unzip callbacks see it.
    struct Memory {
        const unsigned char* bytes;
        std::size_t size;
        std::size_t position;
    };

private:
    ZipArchive() = default;
    std::string currentName();

    Memory _memory{};
    void* _zip = nullptr;
};
