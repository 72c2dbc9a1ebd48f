/*
 * Computes an MD5 digest incrementally. update() counts the bits, gathers partial blocks in a
 * 64-byte buffer and passes each full block to transform(), which mixes it into the four state
 * words; finish() pads the data, appends the length and writes the state out as bytes. After
 * finish() further updates are ignored, so one object serves one message.
 */
#include "core/Md5.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::uint32_t kShift[64] = {
    7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
    4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21,
};

// floor(abs(sin(i + 1)) * 2^32), RFC 1321 section 3.4
constexpr std::uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};

// n must be 1 to 31, since a shift by 32 is undefined; the table holds 4 to 23.
std::uint32_t rotl(std::uint32_t x, std::uint32_t n) { return (x << n) | (x >> (32 - n)); }

}  // namespace

Md5Digest::Md5Digest() : m_state{0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476} {}

Md5Digest::Md5Digest(const std::string& text) : Md5Digest() {
    // Large texts go in pieces that fit the 32-bit count.
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t piece = std::min<std::size_t>(text.size() - pos, 0x40000000u);
        update(text.data() + pos, static_cast<std::uint32_t>(piece));
        pos += piece;
    }
    finish();
}

void Md5Digest::update(const void* bytes, std::uint32_t count) {
    if (m_finished || count == 0) return;
    const auto* in = static_cast<const std::uint8_t*>(bytes);
    // The byte count modulo 64 is the buffer's fill level, so no separate counter is kept.
    std::uint32_t used = (m_bitCount[0] >> 3) & 63;
    const std::uint32_t bitsLow = count << 3;
    m_bitCount[0] += bitsLow;
    // A sum smaller than its addend has wrapped, so a carry goes into the high word.
    if (m_bitCount[0] < bitsLow) ++m_bitCount[1];
    // These are the three bits lost by count << 3: a count of 0x20000000 adds 0 to the low word
    // and 1 here.
    m_bitCount[1] += count >> 29;

    std::uint32_t pos = 0;
    if (used > 0) {
        const std::uint32_t take = std::min(64 - used, count);
        std::memcpy(m_buffer + used, in, take);
        pos = take;
        used += take;
        // Still no full block; the bytes wait in the buffer.
        if (used < 64) return;
        transform(m_buffer);
    }
    for (; pos + 64 <= count; pos += 64) transform(in + pos);
    if (pos < count) std::memcpy(m_buffer, in + pos, count - pos);
}

void Md5Digest::finish() {
    if (m_finished) return;
    std::uint8_t lengthBytes[8];
    // Taken before padding, because update() counts the padding bytes too. Low byte first.
    for (int i = 0; i < 8; ++i) lengthBytes[i] = static_cast<std::uint8_t>(m_bitCount[i / 4] >> (8 * (i % 4)));
    const std::uint32_t used = (m_bitCount[0] >> 3) & 63;
    // Padding stops 8 bytes short of a block end to leave room for the length: 3 used bytes take
    // 53, and 60 take 60, which spills into a second block.
    const std::uint32_t padLength = used < 56 ? 56 - used : 120 - used;
    std::uint8_t padding[64] = {0x80};
    update(padding, padLength);
    update(lengthBytes, 8);
    for (int i = 0; i < 16; ++i) m_digest[i] = static_cast<std::uint8_t>(m_state[i / 4] >> (8 * (i % 4)));
    std::memset(m_buffer, 0, sizeof m_buffer);
    m_bitCount[0] = m_bitCount[1] = 0;
    // Set last, since the update() calls above would otherwise do nothing.
    m_finished = true;
}

std::string Md5Digest::hexDigest() const {
    if (!m_finished) return {};
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(32);
    for (std::uint8_t b : m_digest) {
        out += kHex[b >> 4];
        out += kHex[b & 15];
    }
    return out;
}

void Md5Digest::transform(const std::uint8_t block[64]) {
    std::uint32_t x[16];
    for (int i = 0; i < 16; ++i) {
        x[i] = std::uint32_t{block[4 * i]} | (std::uint32_t{block[4 * i + 1]} << 8) |
               (std::uint32_t{block[4 * i + 2]} << 16) | (std::uint32_t{block[4 * i + 3]} << 24);
    }
    std::uint32_t a = m_state[0], b = m_state[1], c = m_state[2], d = m_state[3];
    for (int i = 0; i < 64; ++i) {
        std::uint32_t f;
        int g;
        // Each 16 steps use another mixing function and another order of the words: g runs 0, 1, 2
        // at first, then 1, 6, 11 from step 16.
        if (i < 16) {
            f = (b & c) | (~b & d);
            g = i;
        } else if (i < 32) {
            f = (d & b) | (~d & c);
            g = (5 * i + 1) % 16;
        } else if (i < 48) {
            f = b ^ c ^ d;
            g = (3 * i + 5) % 16;
        } else {
            f = c ^ (b | ~d);
            g = (7 * i) % 16;
        }
        const std::uint32_t next = b + rotl(a + f + kSine[i] + x[g], kShift[i]);
        a = d;
        d = c;
        c = b;
        b = next;
    }
    // Adding to the old state chains the blocks, so their order matters.
    m_state[0] += a;
    m_state[1] += b;
    m_state[2] += c;
    m_state[3] += d;
}

std::string md5Hex(const std::string& text) { return Md5Digest(text).hexDigest(); }
