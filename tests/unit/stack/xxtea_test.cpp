/*
 * Checks the XXTEA functions at two levels: the word functions, which work in place, and the
 * buffer functions, which pad, record the length and hand out memory. The helpers `encrypt` and
 * `decrypt` turn the buffer functions into calls from bytes to bytes, and both pass their result
 * through `take`, which frees it. Fixed vectors pin the exact output, round trips cover the
 * lengths around word borders, and the last test covers input that must be refused.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "manual/xxtea.h"

namespace {

using Bytes = std::vector<unsigned char>;

Bytes from_hex(const std::string& hex) {
    Bytes out;
    // Two digits make one byte, so "00AB" gives 0x00 and 0xAB. A single last digit is ignored, and
    // an empty text gives no bytes.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(std::stoi(hex.substr(i, 2), nullptr, 16));
    return out;
}

// Takes ownership of the buffer. It reads one byte past `length`, so the buffer must hold length +
// 1 bytes. For null it skips the reading, and free does nothing.
Bytes take(unsigned char* buffer, uint32_t length) {
    Bytes out;
    if (buffer) {
        EXPECT_EQ(buffer[length], 0) << "handed-out buffers end with a zero byte";
        out.assign(buffer, buffer + length);
    }
    std::free(buffer);
    return out;
}

Bytes encrypt(const Bytes& plain, const Bytes& key) {
    uint32_t length = 99;
    unsigned char* out = xxtea_encrypt_buffer(plain.data(), plain.size(), key.data(), key.size(), &length);
    return take(out, length);
}

// Null gives an empty result; `decrypted` tells the two apart.
Bytes decrypt(const Bytes& cipher, const Bytes& key, bool* decrypted = nullptr) {
    // Starts at a value other than zero so that the check below proves the call itself set the
    // length to 0 when it refused the input.
    uint32_t length = 99;
    unsigned char* out = xxtea_decrypt_buffer(cipher.data(), cipher.size(), key.data(), key.size(), &length);
    if (decrypted) *decrypted = out != nullptr;
    if (!out) {
        EXPECT_EQ(length, 0u);
    }
    return take(out, length);
}

const Bytes kKey = {'Q', 'v', '7', 't', 'W', 'n'};

}  // namespace

// The vectors come from tests/fixtures/xxtea/make_vectors.py, an independent implementation.
TEST(Xxtea, KnownAnswerVectorsOfTheReferenceImplementation) {
    std::ifstream in(XXTEA_VECTORS);
    ASSERT_TRUE(in) << XXTEA_VECTORS;
    int count = 0;
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string key, plain, cipher;
        fields >> key >> plain >> cipher;
        EXPECT_EQ(encrypt(from_hex(plain), from_hex(key)), from_hex(cipher)) << line;
        EXPECT_EQ(decrypt(from_hex(cipher), from_hex(key)), from_hex(plain)) << line;
        ++count;
    }
    // With an empty vector file the loop would compare nothing and the test would pass, hence the
    // lower limit.
    EXPECT_GE(count, 5);
}

TEST(Xxtea, PublishedBlockVector) {
    uint32_t words[2] = {0, 0};
    const uint32_t key[4] = {0, 0, 0, 0};
    xxtea_encrypt_words(words, 2, key);
    EXPECT_EQ(words[0], 0x053704ABu);
    EXPECT_EQ(words[1], 0x575D8C80u);
    xxtea_decrypt_words(words, 2, key);
    EXPECT_EQ(words[0], 0u);
    EXPECT_EQ(words[1], 0u);
}

TEST(Xxtea, RoundTripsEveryLengthAndPadsTheLastWord) {
    for (uint32_t length = 1; length <= 64; ++length) {
        Bytes plain(length);
        for (uint32_t i = 0; i < length; ++i) plain[i] = static_cast<unsigned char>(i * 37 + length);
        const Bytes cipher = encrypt(plain, kKey);
        // The text is rounded up to whole words and one more word is added: 4 bytes give 8, and 5
        // bytes give 4 * (2 + 1) = 12. The round trip below must still return exactly 5 bytes,
        // without the padding.
        EXPECT_EQ(cipher.size(), 4 * ((length + 3) / 4 + 1)) << length;
        EXPECT_EQ(decrypt(cipher, kKey), plain) << length;
    }
}

TEST(Xxtea, KeysArePaddedWithZerosAndCutAtSixteenBytes) {
    const Bytes plain = {'r', 'e', 't', 'u', 'r', 'n', ' ', '1'};
    Bytes padded = kKey;
    padded.resize(16, 0);
    EXPECT_EQ(encrypt(plain, kKey), encrypt(plain, padded));
    Bytes longKey(20);
    for (std::size_t i = 0; i < longKey.size(); ++i) longKey[i] = static_cast<unsigned char>(i + 1);
    const Bytes first16(longKey.begin(), longKey.begin() + 16);
    // Encrypting with the first 16 bytes and decrypting with all 20 only works if bytes 17 to 20
    // have no influence.
    EXPECT_EQ(decrypt(encrypt(plain, first16), longKey), plain);
}

TEST(Xxtea, CipherTextsThatFailTheLengthCheckGiveNothing) {
    const Bytes cipher = encrypt({'a', 'b', 'c', 'd', 'e'}, kKey);
    struct Case {
        const char* what;
        Bytes data;
        Bytes key;
    };
    Bytes damaged = cipher;
    // One flipped bit in the last cipher word is enough, since the decrypted length word then no
    // longer fits the data.
    damaged.back() ^= 0x40;
    const Case cases[] = {
        {"a wrong key", cipher, {'w', 'r', 'o', 'n', 'g', '!'}},
        {"a damaged file", damaged, kKey},
        {"one word, the form of an empty text", {1, 2, 3, 4}, kKey},
        {"fewer bytes than a word", {1, 2, 3}, kKey},
        {"no bytes", {}, kKey},
    };
    for (const Case& c : cases) {
        // Starts as true so that the expectation fails unless `decrypt` really reports null.
        bool decrypted = true;
        decrypt(c.data, c.key, &decrypted);
        EXPECT_FALSE(decrypted) << c.what;
    }
}
