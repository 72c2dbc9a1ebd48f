/*
 * Checks MD5 digests against known values, first through the one-call helper and then through an
 * object fed in pieces. The object takes updates, is closed by finish, and gives its hex text only
 * after that; later calls leave the digest alone.
 */
#include "core/Md5.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace std::string_literals;

// The test suite of RFC 1321 appendix A.5, and a few lengths around the padding boundary.
TEST(Md5, DigestsTheReferenceSuite) {
    struct Row {
        std::string text;
        const char* hex;
    };
    // MD5 padding adds one byte and an 8-byte length to fill 64-byte blocks: 55 + 1 + 8 fills one
    // block exactly, while 56 bytes spill into a second.
    const Row rows[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
        {std::string(55, 'x'), "04364420e25c512fd958a70738aa8f72"},
        {std::string(56, 'x'), "668a72d5ba17f08e62dabcafad6db14b"},
        {std::string(64, 'x'), "c1bb4f81d892b2d57947682aeb252456"},
        {"a\0b"s, "70350f6027bce3713f6b76473084309b"},
    };
    for (const auto& row : rows) EXPECT_EQ(md5Hex(row.text), row.hex) << row.text.size() << " bytes";
}

TEST(Md5, PiecewiseUpdatesGiveTheWholeDigest) {
    const std::string text = "12345678901234567890123456789012345678901234567890123456789012345678901234567890";
    // The text has 80 bytes, so these steps stop short of, on and past the 64-byte block edge; 65
    // leaves one byte over for the next update.
    for (std::uint32_t step : {1u, 3u, 63u, 64u, 65u}) {
        Md5Digest d;
        for (std::size_t pos = 0; pos < text.size(); pos += step) {
            const auto n = static_cast<std::uint32_t>(std::min<std::size_t>(step, text.size() - pos));
            d.update(text.data() + pos, n);
        }
        EXPECT_EQ(d.hexDigest(), "") << "unfinished";
        d.finish();
        EXPECT_EQ(d.hexDigest(), "57edf4a22be3c955ac49da2e2107b67a") << step;
    }
}

TEST(Md5, FinishingTwiceKeepsTheDigest) {
    Md5Digest d;
    d.update("abc", 3);
    d.finish();
    d.finish();
    d.update("more", 4);  // ignored once finished
    EXPECT_TRUE(d.finished());
    EXPECT_EQ(d.hexDigest(), "900150983cd24fb0d6963f7d28e17f72");
}
