/*
 * Converts between bytes and Base64 by gathering 24 bits in one integer, three bytes against four
 * characters. The string decoder allocates the largest possible result, lets the buffer decoder
 * fill it and trims it to the count returned.
 */
#include "core/Base64.h"

namespace {

// Position of c in the alphabet; -1 outside it.
int sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

std::string base64Encode(const void* bytes, std::size_t count) {
    const auto* in = static_cast<const std::uint8_t*>(bytes);
    std::string out;
    // Rounds up to whole groups: 4 bytes need 8 characters.
    out.reserve((count + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= count; i += 3) {
        const std::uint32_t group = (std::uint32_t{in[i]} << 16) | (std::uint32_t{in[i + 1]} << 8) | in[i + 2];
        out += kBase64Alphabet[(group >> 18) & 63];
        out += kBase64Alphabet[(group >> 12) & 63];
        out += kBase64Alphabet[(group >> 6) & 63];
        out += kBase64Alphabet[group & 63];
    }
    const std::size_t rest = count - i;
    if (rest > 0) {
        // Absent bytes count as zero bits and "=" fills their places. The single byte "M" (0x4D)
        // becomes "TQ==".
        std::uint32_t group = std::uint32_t{in[i]} << 16;
        if (rest == 2) group |= std::uint32_t{in[i + 1]} << 8;
        out += kBase64Alphabet[(group >> 18) & 63];
        out += kBase64Alphabet[(group >> 12) & 63];
        out += rest == 2 ? kBase64Alphabet[(group >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::size_t base64DecodeInto(std::string_view text, std::uint8_t* out, std::size_t capacity) {
    std::size_t written = 0;
    // Bytes past the capacity are dropped and not counted. The cast keeps the low eight bits, so
    // callers shift without masking.
    auto put = [&](std::uint32_t byte) {
        if (written < capacity) out[written++] = static_cast<std::uint8_t>(byte);
    };
    std::uint32_t group = 0;
    int filled = 0;
    for (char c : text) {
        const int v = sextet(c);
        if (v < 0) break;  // "=" or a stray character ends the data
        group = (group << 6) | static_cast<std::uint32_t>(v);
        if (++filled == 4) {
            put(group >> 16);
            put(group >> 8);
            put(group);
            group = 0;
            filled = 0;
        }
    }
    if (filled >= 2) {
        // Moves a short group to where a full one would have its bits, so the same shifts apply.
        // "TQ" holds 12 bits, moves up by 12 and yields 0x4D.
        group <<= 6 * (4 - filled);
        put(group >> 16);
        if (filled == 3) put(group >> 8);
    }
    return written;
}

std::string base64Decode(std::string_view text) {
    std::string out(base64DecodedCapacity(text.size()), '\0');
    const std::size_t n =
        base64DecodeInto(text, reinterpret_cast<std::uint8_t*>(out.data()), out.size());
    out.resize(n);
    return out;
}
