#pragma once

#include <cstddef>
#include <string>
#include <sys/types.h>
#include <vector>

namespace engine {

// A block of bytes owned by value; the result of whole-file reads.
class Data {
public:
    static const Data Null;

    Data() = default;
    Data(const unsigned char* bytes, ssize_t size) { copy(bytes, size); }

    unsigned char* getBytes() { return _bytes.empty() ? nullptr : _bytes.data(); }
    const unsigned char* getBytes() const { return _bytes.empty() ? nullptr : _bytes.data(); }
    ssize_t getSize() const { return static_cast<ssize_t>(_bytes.size()); }
    bool isNull() const { return _bytes.empty(); }

    void copy(const unsigned char* bytes, ssize_t size) {
        if (bytes && size > 0)
            _bytes.assign(bytes, bytes + size);
        else
            _bytes.clear();
    }
    void clear() { _bytes.clear(); }
    std::string toString() const { return std::string(_bytes.begin(), _bytes.end()); }

    // Tests and loaders that fill the buffer in place.
    std::vector<unsigned char>& buffer() { return _bytes; }

private:
    std::vector<unsigned char> _bytes;
};

}  // namespace engine
