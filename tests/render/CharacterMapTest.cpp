/*
 * Checks the UTF-8 decoder and the CharacterMap, which gives each character of a text a slot
 * number in order of arrival. Slot 0 means that a character is absent, so real slots start at 1
 * and the slot count is one more than the number of characters. The last test covers the shared
 * current map and its lifetime.
 */
#include "render/CharacterMap.h"

#include <gtest/gtest.h>

#include <vector>

TEST(CharacterMap, DecodesByTheLeadByteAndStopsAtTheEnd) {
    const struct {
        std::vector<unsigned char> bytes;
        std::uint32_t codePoint;
        std::size_t length;
    } rows[] = {
        {{'A'}, 'A', 1},
        {{0xC3, 0xA9}, 0xE9, 2},                           // é
        {{0xD0, 0x96}, 0x416, 2},                          // Ж
        {{0xE2, 0x82, 0xBD}, 0x20BD, 3},                   // ₽
        {{0xF0, 0x9F, 0x98, 0x80}, 0x1F600, 4},
        {{0xA9}, 0, 1},                                    // a lone continuation byte
        {{0xFE}, 0, 1},
        {{0xFC, 0x81, 0x80, 0x80, 0x80, 0x80}, 1u << 24, 6},  // the lead adds nothing
        {{0xC3, 0x29}, 0xE9, 2},           // following bytes are not checked
        {{0xD0}, 0, 1},                                    // cut short: only what is there
        {{0xE2, 0x82}, 0, 2},
        {{0xF0, 0x9F, 0x98}, 0, 3},
    };
    for (const auto& r : rows) {
        // exactly sized on the heap, so reading past the end is caught
        std::vector<char> text(r.bytes.begin(), r.bytes.end());
        // Starting from 99 proves that the decoder writes 0 itself when a sequence is invalid or
        // cut short.
        std::uint32_t c = 99;
        EXPECT_EQ(decodeUtf8(text.data(), text.data() + text.size(), c), r.length) << int(r.bytes[0]);
        EXPECT_EQ(c, r.codePoint) << int(r.bytes[0]);
    }
}

TEST(CharacterMap, EmptyTextGivesTheDefaultSetWithTheSpaceOnce) {
    CharacterMap map("");
    EXPECT_EQ(map.getSlotCount(), 91u);
    EXPECT_EQ(map.getSlot(' '), 1u);
    EXPECT_EQ(map.getSlot('0'), 2u);
    EXPECT_EQ(map.getSlot('Z'), 90u);
    for (char c : std::string("\"[]{}")) EXPECT_EQ(map.getSlot(static_cast<unsigned char>(c)), 0u) << c;
}

TEST(CharacterMap, SlotsAreHandedOutInInsertionOrderAndFoldOntoSixteenBits) {
    // The text fills slots 1 to 3 and the space is appended as 4. Adding a known character returns
    // its old slot. 0x1F600 keeps only its low sixteen bits, so it is also found as 0xF600.
    CharacterMap map("ba\xD0\x96");  // b, a, Ж, then the space
    EXPECT_EQ(map.getSlot('b'), 1u);
    EXPECT_EQ(map.getSlot('a'), 2u);
    EXPECT_EQ(map.getSlot(0x416), 3u);
    EXPECT_EQ(map.getSlot(' '), 4u);
    EXPECT_EQ(map.addCharacter('a'), 2u);
    EXPECT_EQ(map.getSlot(0x417), 0u);   // same block, not added
    EXPECT_EQ(map.getSlot(0x20AC), 0u);  // a block without a page
    EXPECT_EQ(map.addCharacter(0x1F600), 5u);
    EXPECT_EQ(map.getSlot(0xF600), 5u);
    EXPECT_EQ(map.getSlotCount(), 6u);

    // The list is ordered by code, not by slot.
    const std::vector<std::pair<std::uint32_t, std::uint32_t>> expected{
        {' ', 4}, {'a', 2}, {'b', 1}, {0x416, 3}, {0xF600, 5}};
    EXPECT_EQ(map.characters(), expected);
}

TEST(CharacterMap, AReplacedCurrentMapLivesWhileSomeoneHoldsIt) {
    auto first = std::make_shared<CharacterMap>("a");
    CharacterMap::setCurrent(first);
    std::shared_ptr<CharacterMap> held = CharacterMap::current();
    std::weak_ptr<CharacterMap> watch = first;
    first.reset();
    // Replacing the current map drops one owner, but held still keeps the first map alive until
    // its reset.
    CharacterMap::setCurrent(std::make_shared<CharacterMap>("b"));
    EXPECT_FALSE(watch.expired());
    held.reset();
    EXPECT_TRUE(watch.expired());
    // Clears the global so that the map made here does not reach later tests.
    CharacterMap::setCurrent(nullptr);
}
