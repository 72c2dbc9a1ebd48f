/*
 * Reads a picture's pixel size from the first 24 bytes of its file, checking the PNG signature and
 * the IHDR chunk name, so nothing has to be decoded.
 */
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

namespace zs::test {

// Width and height of a PNG from its header; false for anything else.
inline bool pngSize(const std::filesystem::path& file, unsigned& w, unsigned& h) {
    std::ifstream in(file, std::ios::binary);
    unsigned char b[24] = {};
    if (!in.read(reinterpret_cast<char*>(b), sizeof b)) return false;
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(kSignature, kSignature + 8, b) || std::string(reinterpret_cast<char*>(b + 12), 4) != "IHDR")
        return false;
    // Both numbers are big-endian: the bytes 00 00 05 56 give 0x556 = 1366.
    w = (unsigned(b[16]) << 24) | (unsigned(b[17]) << 16) | (unsigned(b[18]) << 8) | b[19];
    h = (unsigned(b[20]) << 24) | (unsigned(b[21]) << 16) | (unsigned(b[22]) << 8) | b[23];
    return w > 0 && h > 0;
}

}  // namespace zs::test
