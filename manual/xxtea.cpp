#include "manual/xxtea.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr uint32_t kDelta = 0x9E3779B9u;
constexpr uint32_t kKeyBytes = 16;

uint32_t mix(uint32_t y, uint32_t z, uint32_t sum, uint32_t p, uint32_t e, const uint32_t key[4]) {
    return (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (key[(p & 3) ^ e] ^ z));
}

void key_words(const unsigned char* key16, uint32_t out[4]) {
    for (uint32_t i = 0; i < 4; ++i)
        out[i] = uint32_t(key16[4 * i]) | uint32_t(key16[4 * i + 1]) << 8 | uint32_t(key16[4 * i + 2]) << 16 |
                 uint32_t(key16[4 * i + 3]) << 24;
}

using BytesRoutine = unsigned char* (*)(const unsigned char*, uint32_t, const unsigned char*, uint32_t*);

unsigned char* with_padded_key(BytesRoutine routine, const unsigned char* data, uint32_t dataLength,
                               const unsigned char* key, uint32_t keyLength, uint32_t* outLength) {
    *outLength = 0;
    if (!data || dataLength == 0 || !key) return nullptr;
    if (keyLength >= kKeyBytes) return routine(data, dataLength, key, outLength);
    unsigned char* padded = xxtea_pad_key(key, keyLength);
    if (!padded) return nullptr;
    unsigned char* result = routine(data, dataLength, padded, outLength);
    std::free(padded);
    return result;
}

}  // namespace

void xxtea_encrypt_words(uint32_t* v, uint32_t n, const uint32_t key[4]) {
    if (n < 2) return;
    uint32_t rounds = 6 + 52 / n;
    uint32_t sum = 0;
    uint32_t z = v[n - 1];
    uint32_t y;
    do {
        sum += kDelta;
        const uint32_t e = (sum >> 2) & 3;
        uint32_t p;
        for (p = 0; p < n - 1; ++p) {
            y = v[p + 1];
            z = v[p] += mix(y, z, sum, p, e, key);
        }
        y = v[0];
        z = v[n - 1] += mix(y, z, sum, p, e, key);
    } while (--rounds);
}

void xxtea_decrypt_words(uint32_t* v, uint32_t n, const uint32_t key[4]) {
    if (n < 2) return;
    uint32_t rounds = 6 + 52 / n;
    uint32_t sum = rounds * kDelta;
    uint32_t y = v[0];
    uint32_t z;
    do {
        const uint32_t e = (sum >> 2) & 3;
        uint32_t p;
        for (p = n - 1; p > 0; --p) {
            z = v[p - 1];
            y = v[p] -= mix(y, z, sum, p, e, key);
        }
        z = v[n - 1];
        y = v[0] -= mix(y, z, sum, p, e, key);
        sum -= kDelta;
    } while (--rounds);
}

unsigned char* xxtea_pad_key(const unsigned char* key, uint32_t keyLength) {
    auto* block = static_cast<unsigned char*>(std::calloc(kKeyBytes, 1));
    if (block) std::memcpy(block, key, keyLength < kKeyBytes ? keyLength : kKeyBytes);
    return block;
}

uint32_t* xxtea_bytes_to_words(const unsigned char* data, uint32_t length, bool withLength, uint32_t* wordCount) {
    const uint64_t dataWords = (uint64_t(length) + 3) / 4;
    const uint64_t count = dataWords + (withLength ? 1 : 0);
    *wordCount = 0;
    auto* words = static_cast<uint32_t*>(std::calloc(count ? count : 1, sizeof(uint32_t)));
    if (!words) return nullptr;
    for (uint32_t i = 0; i < length; ++i) words[i >> 2] |= uint32_t(data[i]) << ((i & 3) << 3);
    if (withLength) words[dataWords] = length;
    *wordCount = static_cast<uint32_t>(count);
    return words;
}

unsigned char* xxtea_words_to_bytes(const uint32_t* words, uint32_t wordCount, bool checkLength,
                                    uint32_t* outLength) {
    *outLength = 0;
    uint64_t length = uint64_t(wordCount) * 4;
    if (checkLength) {
        // The last word holds the plain length; it must leave 1 to 4 bytes used in the word before it.
        if (wordCount < 2) return nullptr;
        const uint64_t plain = words[wordCount - 1];
        if (plain + 7 < length || plain + 4 > length) return nullptr;
        length = plain;
    }
    auto* bytes = static_cast<unsigned char*>(std::malloc(length + 1));
    if (!bytes) return nullptr;
    for (uint64_t i = 0; i < length; ++i) bytes[i] = static_cast<unsigned char>(words[i >> 2] >> ((i & 3) << 3));
    bytes[length] = 0;
    *outLength = static_cast<uint32_t>(length);
    return bytes;
}

namespace {

// Both directions: bytes to words (with the length word when enciphering), the
// cipher, and back to bytes (checking the length word when deciphering).
unsigned char* transform_bytes(const unsigned char* data, uint32_t length, const unsigned char* key16,
                               uint32_t* outLength, bool encrypt) {
    *outLength = 0;
    uint32_t count;
    uint32_t* words = xxtea_bytes_to_words(data, length, encrypt, &count);
    if (!words) return nullptr;
    uint32_t key[4];
    key_words(key16, key);
    if (encrypt)
        xxtea_encrypt_words(words, count, key);
    else
        xxtea_decrypt_words(words, count, key);
    unsigned char* result = xxtea_words_to_bytes(words, count, !encrypt, outLength);
    std::free(words);
    return result;
}

}  // namespace

unsigned char* xxtea_encrypt_bytes(const unsigned char* data, uint32_t length, const unsigned char* key16,
                                   uint32_t* outLength) {
    return transform_bytes(data, length, key16, outLength, true);
}

unsigned char* xxtea_decrypt_bytes(const unsigned char* data, uint32_t length, const unsigned char* key16,
                                   uint32_t* outLength) {
    return transform_bytes(data, length, key16, outLength, false);
}

unsigned char* xxtea_encrypt_buffer(const unsigned char* data, uint32_t dataLength, const unsigned char* key,
                                    uint32_t keyLength, uint32_t* outLength) {
    return with_padded_key(xxtea_encrypt_bytes, data, dataLength, key, keyLength, outLength);
}

unsigned char* xxtea_decrypt_buffer(const unsigned char* data, uint32_t dataLength, const unsigned char* key,
                                    uint32_t keyLength, uint32_t* outLength) {
    return with_padded_key(xxtea_decrypt_bytes, data, dataLength, key, keyLength, outLength);
}
