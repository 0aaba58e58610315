#pragma once

#include <cstdint>

// XXTEA (Corrected Block TEA) over byte buffers, the cipher of enciphered game
// scripts. Buffers handed out are malloc'ed and end with one extra zero byte;
// the caller frees them.
//
// Enciphered form of L plain bytes: the plain words (little-endian, the last one
// zero-padded) followed by one word holding L, enciphered as one block.

// Both set *outLength to 0 first; null when there is nothing to give out (no
// data, an allocation failure, or a cipher text that fails the length check).
// A key shorter than 16 bytes is zero-padded; only the first 16 bytes count.
unsigned char* xxtea_encrypt_buffer(const unsigned char* data, uint32_t dataLength, const unsigned char* key,
                                    uint32_t keyLength, uint32_t* outLength);
unsigned char* xxtea_decrypt_buffer(const unsigned char* data, uint32_t dataLength, const unsigned char* key,
                                    uint32_t keyLength, uint32_t* outLength);

// The steps below the buffer routines.
unsigned char* xxtea_pad_key(const unsigned char* key, uint32_t keyLength);
// ceil(length / 4) words, plus one word holding `length` when `withLength`.
uint32_t* xxtea_bytes_to_words(const unsigned char* data, uint32_t length, bool withLength, uint32_t* wordCount);
// With `checkLength` the last word holds the plain length, which must fit the words.
unsigned char* xxtea_words_to_bytes(const uint32_t* words, uint32_t wordCount, bool checkLength,
                                    uint32_t* outLength);
unsigned char* xxtea_encrypt_bytes(const unsigned char* data, uint32_t length, const unsigned char* key16,
                                   uint32_t* outLength);
unsigned char* xxtea_decrypt_bytes(const unsigned char* data, uint32_t length, const unsigned char* key16,
                                   uint32_t* outLength);
// In place, on n words with a key of four words; nothing for n < 2.
void xxtea_encrypt_words(uint32_t* words, uint32_t n, const uint32_t key[4]);
void xxtea_decrypt_words(uint32_t* words, uint32_t n, const uint32_t key[4]);
