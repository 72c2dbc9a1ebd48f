#pragma once
// AES (FIPS-197) decryption with 128-, 192- and 256-bit keys, one block or CBC.
// The program only reads values encrypted elsewhere, so there is no encryption here.
// Key and data bytes are packed into words big-endian (first byte in the top eight bits).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// One key schedule; owned by the caller, holds no resources.
struct AesContext {
    std::uint32_t encRoundKeys[64] = {};  // 4 * (rounds + 1) are used
    std::uint32_t decRoundKeys[64] = {};  // in the order decryption uses them
    std::int32_t rounds = 0;              // 10, 12 or 14 once a key is set
};

// Fills the schedule from keyBits / 8 key bytes. Returns 0 on success, 1 when keyBits is not
// 128, 192 or 256 (the schedule is then left untouched).
int aesSetKey(AesContext& ctx, const std::uint8_t* key, int keyBits);

// Decrypts one 16-byte block; in and out may be the same buffer.
void aesDecryptBlock(const AesContext& ctx, const std::uint8_t in[16], std::uint8_t out[16]);

// Copies all length bytes of in to out, then decrypts every whole 16-byte block of out in CBC
// mode; the last length % 16 bytes stay as copied. in and out may overlap or be the same
// buffer. iv (16 bytes) is not changed.
void aesDecryptCbc(const AesContext& ctx, const std::uint8_t iv[16], const std::uint8_t* in, std::uint8_t* out,
                   unsigned length);

// Reads a value stored as Base64 of AES-CBC ciphertext (zero initialisation vector, plaintext
// padded with zero bytes) under key, whose length in bits is the AES key size. The result is
// the plaintext up to its first zero byte; "" when the key size is not 128, 192 or 256 bits.
std::string aesDecryptBase64Text(std::string_view base64, std::string_view key);
