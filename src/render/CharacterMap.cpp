/*
 * Builds a two-level table from code points to glyph slots and keeps one shared map as the current
 * one. The constructor decodes its text character by character and hands each to addCharacter(),
 * which numbers new characters from 1 in order of arrival. For the text "AB", A gets slot 1, B
 * slot 2 and the added space slot 3, so getSlotCount() is 4.
 */
#include "render/CharacterMap.h"

#include "core/Utf8.h"

const char* const defaultCharacterSet =
    " 0123456789~!@#$%^&*()_+|\\/?><'-=.,:;`abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

std::size_t decodeUtf8(const char* text, const char* end, std::uint32_t& codePoint) {
    const auto lead = static_cast<unsigned char>(*text);
    const std::size_t length = static_cast<std::size_t>(utf8SequenceLength(lead));
    const std::size_t left = static_cast<std::size_t>(end - text);
    if (length > left) {
        codePoint = 0;
        // Returning just the remaining bytes puts the constructor's loop exactly on its end
        // pointer.
        return left;
    }
    if (length == 1) {
        codePoint = lead < 0x80 ? lead : 0;
        return 1;
    }
    // 0xFC has no bits of its own; the other leads keep (7 - length) low bits
    std::uint32_t value = lead == 0xFC ? 0 : (lead & (0x7Fu >> length));
    // The bytes E2 82 AC, taken as a sequence of 3, start with 2 from the lead, become 0x82 and
    // end as 0x20AC.
    for (std::size_t i = 1; i < length; ++i) value = (value << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
    codePoint = value;
    return length;
}

CharacterMap::CharacterMap(const std::string& characters) {
    // Page 0 stays all zeros, and untouched directory entries point to it, so getSlot() finds 0
    // there without a test. It must be created first, so that real pages get indices from 1.
    m_pages.emplace_back(256, 0);
    const std::string& text = characters.empty() ? std::string(defaultCharacterSet) : characters;
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        std::uint32_t c = 0;
        p += decodeUtf8(p, end, c);
        addCharacter(c);
    }
    addCharacter(' ');
}

std::uint32_t CharacterMap::addCharacter(std::uint32_t codePoint) {
    // 0x20AC goes to entry 0xAC of the page for 0x20. 0x1F600 loses its top bits and shares the
    // slot of 0xF600.
    const std::uint32_t high = (codePoint >> 8) & 0xFF;
    const std::uint32_t low = codePoint & 0xFF;
    if (m_directory[high] == 0) {
        m_directory[high] = static_cast<std::uint32_t>(m_pages.size());
        m_pages.emplace_back(256, 0);
    }
    std::uint32_t& slot = m_pages[m_directory[high]][low];
    if (slot == 0) slot = m_nextSlot++;
    return slot;
}

std::vector<std::pair<std::uint32_t, std::uint32_t>> CharacterMap::characters() const {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> out;
    for (std::uint32_t high = 0; high < 256; ++high) {
        if (m_directory[high] == 0) continue;
        const Page& page = m_pages[m_directory[high]];
        for (std::uint32_t low = 0; low < 256; ++low)
            if (page[low] != 0) out.emplace_back((high << 8) | low, page[low]);
    }
    return out;
}

namespace {
std::shared_ptr<CharacterMap>& currentMap() {
    static std::shared_ptr<CharacterMap> map;
    return map;
}
}  // namespace

std::shared_ptr<CharacterMap> CharacterMap::current() { return currentMap(); }
void CharacterMap::setCurrent(std::shared_ptr<CharacterMap> map) { currentMap() = std::move(map); }
