/*
 * Enciphers and deciphers byte buffers by turning them into 32-bit words and running a block
 * cipher over the words in place. The buffer routines check their input and bring the key to 16
 * bytes in with_padded_key, which then calls the matching byte routine. Enciphering appends the
 * plain length as a last word before the cipher runs; deciphering reads that word back to find
 * where the text ends and to refuse input that does not fit it. The two word loops mirror each
 * other step by step, so a change to one needs the same change in the other.
 */
#include "manual/xxtea.h"

#include <cstdlib>
#include <cstring>

namespace {

// Added to `sum` in each enciphering round and taken off again in each deciphering round, with
// 32-bit wraparound.
constexpr uint32_t kDelta = 0x9E3779B9u;
constexpr uint32_t kKeyBytes = 16;

// The cipher's words are little-endian, as they sit in memory on every host the player runs
// on, so bytes and words convert with a plain copy instead of byte by byte.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the word conversions copy little-endian memory");

// The plain length in the last of the deciphered words, when it leaves 1 to 4 bytes used in
// the word before it.
bool plain_length(const uint32_t* words, uint32_t wordCount, uint32_t* length) {
    // One word cannot hold both data and its length.
    if (wordCount < 2) return false;
    // Kept in 64 bits so the sums below cannot wrap when the length word holds a huge number.
    const uint64_t available = uint64_t(wordCount) * 4;
    const uint64_t plain = words[wordCount - 1];
    // Three words are 12 bytes, so a length of 5 to 8 passes: 4 would leave the second word unused
    // and 9 would run into the length word.
    if (plain + 7 < available || plain + 4 > available) return false;
    *length = static_cast<uint32_t>(plain);
    return true;
}

// `y` is the word after position `p` and `z` the one before it, both wrapping around the block.
// The key word depends on position and round: p = 5 and e = 2 give 1 ^ 2, so key[3].
uint32_t mix(uint32_t y, uint32_t z, uint32_t sum, uint32_t p, uint32_t e, const uint32_t key[4]) {
    return (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (key[(p & 3) ^ e] ^ z));
}

// Assembled from single bytes, so the key needs no alignment; bytes 01 02 03 04 give 0x04030201.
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
    // A longer key goes through as it is, since key_words reads just its first 16 bytes.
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
    // Short blocks get more rounds: 32 for 2 words, 11 for 10, and 6 from 53 words on.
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
            // `z` takes the new value of this word, so a change carries forward into the next one.
            z = v[p] += mix(y, z, sum, p, e, key);
        }
        // The last word's next neighbour is word 0, already changed in this round; `p` has reached
        // n - 1, which mix needs.
        y = v[0];
        z = v[n - 1] += mix(y, z, sum, p, e, key);
    } while (--rounds);
}

void xxtea_decrypt_words(uint32_t* v, uint32_t n, const uint32_t key[4]) {
    if (n < 2) return;
    uint32_t rounds = 6 + 52 / n;
    // The value `sum` had in the last enciphering round, modulo 2^32, so the rounds are undone
    // from the last to the first.
    uint32_t sum = rounds * kDelta;
    uint32_t y = v[0];
    uint32_t z;
    do {
        const uint32_t e = (sum >> 2) & 3;
        uint32_t p;
        // Goes backwards so that the word before `p` still has the value it had when word `p` was
        // enciphered.
        for (p = n - 1; p > 0; --p) {
            z = v[p - 1];
            y = v[p] -= mix(y, z, sum, p, e, key);
        }
        // Word 0 was enciphered first, so it is restored last, using the last word as it was
        // before that round.
        z = v[n - 1];
        y = v[0] -= mix(y, z, sum, p, e, key);
        sum -= kDelta;
    } while (--rounds);
}

unsigned char* xxtea_pad_key(const unsigned char* key, uint32_t keyLength) {
    auto* block = static_cast<unsigned char*>(std::calloc(kKeyBytes, 1));
    // The block comes zeroed from calloc, so a 5-byte key is followed by 11 zero bytes.
    if (block) std::memcpy(block, key, keyLength < kKeyBytes ? keyLength : kKeyBytes);
    return block;
}

uint32_t* xxtea_bytes_to_words(const unsigned char* data, uint32_t length, bool withLength, uint32_t* wordCount) {
    // 5 bytes take 2 words, or 3 with the length word. The sum is done in 64 bits so a length near
    // the 32-bit limit does not wrap.
    const uint64_t dataWords = (uint64_t(length) + 3) / 4;
    const uint64_t count = dataWords + (withLength ? 1 : 0);
    *wordCount = 0;
    // At least one word is asked for, so null means a failed allocation and not empty input;
    // zeroed memory supplies the padding of the last word.
    auto* words = static_cast<uint32_t*>(std::calloc(count ? count : 1, sizeof(uint32_t)));
    if (!words) return nullptr;
    if (length) std::memcpy(words, data, length);
    if (withLength) words[dataWords] = length;
    *wordCount = static_cast<uint32_t>(count);
    return words;
}

unsigned char* xxtea_words_to_bytes(const uint32_t* words, uint32_t wordCount, bool checkLength,
                                    uint32_t* outLength) {
    *outLength = 0;
    uint64_t length = uint64_t(wordCount) * 4;
    if (checkLength) {
        uint32_t plain;
        if (!plain_length(words, wordCount, &plain)) return nullptr;
        length = plain;
    }
    // One byte more than the length, for the closing zero that *outLength leaves out.
    auto* bytes = static_cast<unsigned char*>(std::malloc(length + 1));
    if (!bytes) return nullptr;
    if (length) std::memcpy(bytes, words, length);
    bytes[length] = 0;
    *outLength = static_cast<uint32_t>(length);
    return bytes;
}

unsigned char* xxtea_encrypt_bytes(const unsigned char* data, uint32_t length, const unsigned char* key16,
                                   uint32_t* outLength) {
    *outLength = 0;
    uint32_t count;
    uint32_t* words = xxtea_bytes_to_words(data, length, true, &count);
    if (!words) return nullptr;
    uint32_t key[4];
    key_words(key16, key);
    xxtea_encrypt_words(words, count, key);
    // No length check here, because the last word is now cipher text; the result is whole words,
    // 12 bytes for 5 plain ones.
    unsigned char* result = xxtea_words_to_bytes(words, count, false, outLength);
    std::free(words);
    return result;
}

// Every script load comes this way, so the words are deciphered in the buffer that is handed
// out: one allocation and one copy, and the plain text ends where the length word says.
unsigned char* xxtea_decrypt_bytes(const unsigned char* data, uint32_t length, const unsigned char* key16,
                                   uint32_t* outLength) {
    *outLength = 0;
    const uint64_t count = (uint64_t(length) + 3) / 4;
    // The closing zero byte needs no room of its own: it lands on the length word at the latest.
    auto* words = static_cast<uint32_t*>(std::malloc(count * sizeof(uint32_t)));
    if (!words) return nullptr;
    // Cleared before the copy, so a length that is no multiple of 4 leaves zeros in the last
    // word's tail.
    if (count) words[count - 1] = 0;
    if (length) std::memcpy(words, data, length);
    uint32_t key[4];
    key_words(key16, key);
    xxtea_decrypt_words(words, static_cast<uint32_t>(count), key);
    uint32_t plain;
    // A wrong key or damaged data usually gives a length that does not fit, and input of 4 bytes
    // or less fails for want of a second word.
    if (!plain_length(words, static_cast<uint32_t>(count), &plain)) {
        std::free(words);
        return nullptr;
    }
    auto* buffer = reinterpret_cast<unsigned char*>(words);
    // `plain` is at most 4 * (count - 1), so this index lies inside the buffer.
    buffer[plain] = 0;
    *outLength = plain;
    return buffer;
}

unsigned char* xxtea_encrypt_buffer(const unsigned char* data, uint32_t dataLength, const unsigned char* key,
                                    uint32_t keyLength, uint32_t* outLength) {
    return with_padded_key(xxtea_encrypt_bytes, data, dataLength, key, keyLength, outLength);
}

unsigned char* xxtea_decrypt_buffer(const unsigned char* data, uint32_t dataLength, const unsigned char* key,
                                    uint32_t keyLength, uint32_t* outLength) {
    return with_padded_key(xxtea_decrypt_bytes, data, dataLength, key, keyLength, outLength);
}
