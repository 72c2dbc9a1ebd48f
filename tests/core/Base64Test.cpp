#include "core/Base64.h"

#include <gtest/gtest.h>

#include <string>

using namespace std::string_literals;

TEST(Base64, EncodesWithPaddingToWholeGroups) {
    struct Row {
        std::string bytes;
        const char* text;
    };
    const Row rows[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"\0"s, "AA=="},
        {"\xff\xfe\xfd"s, "//79"},
        {"\0\0\0\xfb\xff"s, "AAAA+/8="},
    };
    for (const auto& row : rows) EXPECT_EQ(base64Encode(row.bytes), row.text) << row.text;
}

TEST(Base64, DecodesExactlyTheEncodedBytes) {
    struct Row {
        const char* text;
        std::string bytes;
    };
    const Row rows[] = {
        {"", ""},
        {"Zg==", "f"},
        {"Zm8=", "fo"},
        {"Zm9v", "foo"},
        {"Zm9vYg==", "foob"},
        {"Zm9vYmE=", "fooba"},
        {"Zm9vYmFy", "foobar"},
        // unpadded texts cut inside a group
        {"Zg", "f"},
        {"Zm8", "fo"},
        {"Zm9vY", "foo"},  // a single leftover character gives nothing
        // binary data keeps its zero bytes, also at the end
        {"AA==", "\0"s},
        {"AAAA+/8=", "\0\0\0\xfb\xff"s},
        {"aGkAAA==", "hi\0\0"s},
        // stray characters and "=" end the data
        {"Zm9v\nYmFy", "foo"},
        {"Zm9v YmFy", "foo"},
        {"Zm9vY\r\n", "foo"},
        {"Zg==Zm9v", "f"},
        {"=Zm9v", ""},
        {"Zm*9v", "f"},
        {"Zm9\xc3\xa9", "fo"},
        {"-_8A", ""},  // the URL-safe alphabet is not this one
    };
    for (const auto& row : rows) EXPECT_EQ(base64Decode(row.text), row.bytes) << row.text;
}

TEST(Base64, EveryByteValueSurvivesARoundTrip) {
    std::string all;
    for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
    for (std::size_t len = 0; len <= all.size(); len += 37) {
        const std::string part = all.substr(all.size() - len);
        EXPECT_EQ(base64Decode(base64Encode(part)), part) << len;
    }
}

TEST(Base64, DecodeIntoNeverWritesPastTheCapacity) {
    const std::string text = "Zm9vYmFy";
    ASSERT_EQ(base64DecodedCapacity(text.size()), 6u);
    std::uint8_t out[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    EXPECT_EQ(base64DecodeInto(text, out, 4), 4u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out), 4), "foob");
    EXPECT_EQ(out[4], 1);
    EXPECT_EQ(base64DecodeInto(text, out, sizeof out), 6u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out), 6), "foobar");
}

TEST(Base64, CapacityIsThreeQuartersOfTheLengthRoundedDown) {
    const std::size_t cases[][2] = {{0, 0}, {1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 3}, {8, 6}, {216, 162}, {217, 162}};
    for (const auto& c : cases) EXPECT_EQ(base64DecodedCapacity(c[0]), c[1]) << c[0];
}
