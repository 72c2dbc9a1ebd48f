/*
 * Steps through text by the length each first byte announces, collects the pieces in a set and
 * joins them again.
 */
#include "core/Utf8.h"

int utf8SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    if ((lead & 0xFC) == 0xF8) return 5;
    // An exact comparison, because a mask for six-byte leads would let 0xFD through as well, and
    // that byte counts as one character.
    if (lead == 0xFC) return 6;
    return 1;
}

void addUtf8Characters(CharacterSet& characters, const std::string& text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t n = static_cast<std::size_t>(utf8SequenceLength(static_cast<unsigned char>(text[pos])));
        characters.insert(text.substr(pos, n));  // substr stops at the end of a cut-short sequence
        pos += n;
    }
}

std::string joinCharacters(const CharacterSet& characters) {
    std::string out;
    for (const auto& c : characters) out += c;
    return out;
}
