#include "core/Utf8.h"

#include <gtest/gtest.h>

TEST(Utf8, SequenceLengthFollowsTheLeadByte) {
    const struct {
        unsigned lead;
        int length;
    } rows[] = {
        {0x00, 1}, {0x41, 1}, {0x7F, 1},  // ASCII
        {0x80, 1}, {0xBF, 1},             // continuation bytes stand alone
        {0xC0, 2}, {0xD1, 2}, {0xDF, 2},  //
        {0xE0, 3}, {0xE2, 3}, {0xEF, 3},  //
        {0xF0, 4}, {0xF7, 4},             //
        {0xF8, 5}, {0xFB, 5},             //
        {0xFC, 6},                        //
        {0xFD, 1}, {0xFE, 1}, {0xFF, 1},  // never lead bytes
    };
    for (const auto& r : rows)
        EXPECT_EQ(utf8SequenceLength(static_cast<unsigned char>(r.lead)), r.length) << std::hex << r.lead;
}

TEST(Utf8, CollectsEachCharacterOnce) {
    const struct {
        const char* text;
        std::set<std::string> expected;
    } rows[] = {
        {"aba", {"a", "b"}},
        {"", {}},
        {"\xD0\xB4\xD0\xB0\xD0\xB4", {"\xD0\xB4", "\xD0\xB0"}},  // Cyrillic: two-byte characters
        {"\xE2\x82\xAC", {"\xE2\x82\xAC"}},                      // the euro sign is one character
        {"a\x80" "b", {"a", "\x80", "b"}},                        // a lone continuation byte
        {"x\xF0\x9F", {"x", "\xF0\x9F"}},                         // four-byte lead with two bytes left
        {"\xF0\x9F\x98\x80!", {"\xF0\x9F\x98\x80", "!"}},
    };
    for (const auto& r : rows) {
        CharacterSet set;
        addUtf8Characters(set, r.text);
        EXPECT_EQ(set, r.expected) << r.text;
    }
}

TEST(Utf8, JoinsInByteOrder) {
    CharacterSet set;
    EXPECT_EQ(joinCharacters(set), "");
    addUtf8Characters(set, "cab");
    EXPECT_EQ(joinCharacters(set), "abc");
    addUtf8Characters(set, "\xD0\xB0" "a");  // more texts add to the same set
    EXPECT_EQ(joinCharacters(set), "abc\xD0\xB0");
}
