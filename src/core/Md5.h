#pragma once
// MD5 (RFC 1321). Used for request signatures and the device identity, not for secrecy.

#include <cstdint>
#include <string>

class Md5Digest {
public:
    Md5Digest();
    // Digests every byte of text (zero bytes included) and finishes.
    explicit Md5Digest(const std::string& text);

    void update(const void* bytes, std::uint32_t count);
    // Pads and completes the digest; does nothing once finished.
    void finish();
    bool finished() const { return m_finished; }
    // 32 lower-case hexadecimal digits; "" while not finished.
    std::string hexDigest() const;
    // The 16 digest bytes; valid once finished.
    const std::uint8_t* digest() const { return m_digest; }

private:
    void transform(const std::uint8_t block[64]);

    bool m_finished = false;
    std::uint8_t m_buffer[64] = {};
    std::uint32_t m_bitCount[2] = {0, 0};  // low word first
    std::uint32_t m_state[4];
    std::uint8_t m_digest[16] = {};
};

// The lower-case hexadecimal digest of all bytes of text.
std::string md5Hex(const std::string& text);
