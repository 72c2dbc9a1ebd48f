#pragma once
// The characters every font of the program rasterises: a table from code points to small glyph
// slot numbers, shared by all fonts so that a slot means the same character in each of them.
// The application builds one from the characters of the current language's texts and makes it
// the current map; fonts created afterwards take it. Main thread only.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Decodes the character that begins at text (text < end) into codePoint and returns its length
// in bytes. Lead bytes follow utf8SequenceLength; following bytes give their low 6 bits unchecked;
// a byte that cannot lead gives 0. A sequence cut short by end is not read past it: it gives 0
// and the length of the bytes that are there.
std::size_t decodeUtf8(const char* text, const char* end, std::uint32_t& codePoint);

// The 90 single-byte characters a map built from the empty text holds.
extern const char* const defaultCharacterSet;

class CharacterMap {
public:
    // An empty text means defaultCharacterSet; the space is always added last.
    explicit CharacterMap(const std::string& characters);

    // Only the low 16 bits of a code point count. Returns the slot, the existing one when the
    // character is in the map already.
    std::uint32_t addCharacter(std::uint32_t codePoint);
    // 0 when the character is not in the map.
    std::uint32_t getSlot(std::uint32_t codePoint) const {
        return m_pages[m_directory[(codePoint >> 8) & 0xFF]][codePoint & 0xFF];
    }
    // Number of characters + 1 (slot 0 means "absent").
    std::uint32_t getSlotCount() const { return m_nextSlot; }

    // (code point, slot) of every character, in ascending code point order.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> characters() const;

    // The map fonts take when they are created; null until the application sets one. A replaced
    // map lives on while a font still holds it.
    static std::shared_ptr<CharacterMap> current();
    static void setCurrent(std::shared_ptr<CharacterMap> map);

private:
    using Page = std::vector<std::uint32_t>;  // 256 slots, by the low 8 bits
    std::uint32_t m_directory[256] = {};       // page index by bits 8-15; 0 is the empty page
    std::vector<Page> m_pages;
    std::uint32_t m_nextSlot = 1;
};
