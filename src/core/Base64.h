#pragma once
// Base64 with the standard alphabet (RFC 4648 section 4), "=" padding and no line breaks.
// Texts are byte strings: decoded data may hold any byte, zero bytes included.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

inline constexpr const char* kBase64Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string base64Encode(const void* bytes, std::size_t count);
inline std::string base64Encode(std::string_view bytes) { return base64Encode(bytes.data(), bytes.size()); }

// The most bytes a text of textLength characters can decode to: floor(3 * L / 4).
inline std::size_t base64DecodedCapacity(std::size_t textLength) { return textLength / 4 * 3 + textLength % 4 * 3 / 4; }

// Decodes from the start of text into out and returns the number of bytes written (never more
// than capacity). Decoding stops, without an error, at the first "=" and at the first character
// outside the alphabet (a line break, a space ...); nothing after it is read. A group cut short
// after 2 or 3 characters gives 1 or 2 bytes; a single leftover character gives none.
std::size_t base64DecodeInto(std::string_view text, std::uint8_t* out, std::size_t capacity);

// Exactly the decoded bytes, no trailing padding: binary data passes through unchanged and a
// decoded text is the text itself.
std::string base64Decode(std::string_view text);
