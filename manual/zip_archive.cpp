/*
 * Reads zip entries out of a caller's buffer by giving minizip file callbacks that work on a
 * Memory record instead of a file. createWithBuffer fills the record and opens the archive over
 * it; all later reads move the record's position. The filename calls also move minizip's current
 * entry, and getCurrentFileData reads whichever entry that is, so step to an entry before asking
 * for its data.
 */
#include "manual/zip_archive.h"

#include <cstdlib>
#include <cstring>

#include <unzip.h>

namespace {

using Stream = ZipArchive::Memory;

// Hands the Memory record back as the stream, which is how the other callbacks receive it.
voidpf ZCALLBACK open_memory(voidpf opaque, const char*, int) { return opaque; }

uLong ZCALLBACK read_memory(voidpf, voidpf stream, void* buffer, uLong length) {
    auto* memory = static_cast<Stream*>(stream);
    const std::size_t left = memory->size - memory->position;
    // A read past the end is cut short: at position 90 of 100, a request for 20 gives 10.
    const std::size_t count = length < left ? length : left;
    std::memcpy(buffer, memory->bytes + memory->position, count);
    memory->position += count;
    return static_cast<uLong>(count);
}

// Reports zero bytes written, as the buffer is read-only.
uLong ZCALLBACK write_memory(voidpf, voidpf, const void*, uLong) { return 0; }

long ZCALLBACK tell_memory(voidpf, voidpf stream) { return static_cast<long>(static_cast<Stream*>(stream)->position); }

long ZCALLBACK seek_memory(voidpf, voidpf stream, uLong offset, int origin) {
    auto* memory = static_cast<Stream*>(stream);
    std::size_t base = 0;
    if (origin == ZLIB_FILEFUNC_SEEK_CUR)
        base = memory->position;
    else if (origin == ZLIB_FILEFUNC_SEEK_END)
        base = memory->size;
    else if (origin != ZLIB_FILEFUNC_SEEK_SET)
        return -1;
    // Subtracting instead of adding avoids overflow and keeps the position within the size, which
    // read_memory relies on when it computes `left`. Seeking exactly to the end is allowed, and a
    // refused seek leaves the position alone.
    if (offset > memory->size - base) return -1;
    memory->position = base + offset;
    return 0;
}

// Nothing to release, since the bytes belong to the caller.
int ZCALLBACK close_memory(voidpf, voidpf) { return 0; }

int ZCALLBACK error_memory(voidpf, voidpf) { return 0; }

}  // namespace

ZipArchive* ZipArchive::createWithBuffer(const unsigned char* bytes, std::size_t size) {
    if (!bytes || size == 0) return nullptr;
    auto* archive = new ZipArchive();
    // Must be set before unzOpen2, which already reads through the callbacks while opening.
    archive->_memory = {bytes, size, 0};
    // The callbacks keep the address of `_memory`, so the archive must stay where it is; it lives
    // on the heap and cannot be copied.
    zlib_filefunc_def functions{open_memory, read_memory, write_memory, tell_memory, seek_memory,
                                close_memory, error_memory, &archive->_memory};
    archive->_zip = unzOpen2("memory", &functions);
    if (!archive->_zip) {
        // `_zip` is still null here, so the destructor closes nothing.
        delete archive;
        return nullptr;
    }
    return archive;
}

ZipArchive::~ZipArchive() {
    if (_zip) unzClose(static_cast<unzFile>(_zip));
}

std::string ZipArchive::currentName() {
    auto zip = static_cast<unzFile>(_zip);
    unz_file_info info;
    // This first call asks for the sizes alone; the name is fetched by a second one.
    if (unzGetCurrentFileInfo(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) return std::string();
    // Sized from the entry, so the name is read whole; the string is its own terminator.
    std::string name(info.size_filename, '\0');
    if (unzGetCurrentFileInfo(zip, &info, name.data(), info.size_filename, nullptr, 0, nullptr, 0) != UNZ_OK)
        return std::string();
    return name;
}

std::string ZipArchive::getFirstFilename() {
    return unzGoToFirstFile(static_cast<unzFile>(_zip)) == UNZ_OK ? currentName() : std::string();
}

std::string ZipArchive::getNextFilename() {
    return unzGoToNextFile(static_cast<unzFile>(_zip)) == UNZ_OK ? currentName() : std::string();
}

unsigned char* ZipArchive::getCurrentFileData(std::size_t* size) {
    *size = 0;
    auto zip = static_cast<unzFile>(_zip);
    unz_file_info info;
    if (unzGetCurrentFileInfo(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) return nullptr;
    // An empty entry is turned away before it is opened, so there is nothing to close on this
    // path.
    if (info.uncompressed_size == 0 || unzOpenCurrentFile(zip) != UNZ_OK) return nullptr;
    auto* data = static_cast<unsigned char*>(std::malloc(info.uncompressed_size));
    // A failed allocation counts as -1 bytes read, so it takes the same path as a short read: the
    // entry is closed, and freeing null does nothing.
    int read = data ? unzReadCurrentFile(zip, data, static_cast<unsigned>(info.uncompressed_size)) : -1;
    // A damaged entry fails its checksum when closed.
    if (unzCloseCurrentFile(zip) != UNZ_OK || read != static_cast<int>(info.uncompressed_size)) {
        std::free(data);
        return nullptr;
    }
    *size = info.uncompressed_size;
    return data;
}
