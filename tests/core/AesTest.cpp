#include "core/Aes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<std::uint8_t> hex(const std::string& text) {
    std::vector<std::uint8_t> out;
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        out.push_back(static_cast<std::uint8_t>(std::stoul(text.substr(i, 2), nullptr, 16)));
    }
    return out;
}

struct KeyCase {
    int bits;
    const char* key;
    int rounds;
};

}  // namespace

TEST(Aes, KeySizeSetsTheRoundCount) {
    const KeyCase cases[] = {{128, "000102030405060708090a0b0c0d0e0f", 10},
                             {192, "000102030405060708090a0b0c0d0e0f1011121314151617", 12},
                             {256, "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f", 14}};
    for (const auto& c : cases) {
        AesContext ctx;
        EXPECT_EQ(aesSetKey(ctx, hex(c.key).data(), c.bits), 0) << c.bits;
        EXPECT_EQ(ctx.rounds, c.rounds) << c.bits;
    }
}

TEST(Aes, UnsupportedKeySizeFailsAndLeavesTheScheduleAlone) {
    const auto key = hex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");
    AesContext ctx;
    ASSERT_EQ(aesSetKey(ctx, key.data(), 128), 0);
    const AesContext before = ctx;
    for (int bits : {100, 0, 64, 129, 512}) {
        EXPECT_EQ(aesSetKey(ctx, key.data(), bits), 1) << bits;
        EXPECT_EQ(ctx.rounds, 10);
        EXPECT_EQ(std::memcmp(&ctx, &before, sizeof ctx), 0) << bits;
    }
}

// The example vectors of FIPS-197 appendix C.
TEST(Aes, DecryptsTheStandardExampleBlocks) {
    struct Row {
        int bits;
        const char* key;
        const char* cipher;
    };
    const Row rows[] = {
        {128, "000102030405060708090a0b0c0d0e0f", "69c4e0d86a7b0430d8cdb78070b4c55a"},
        {192, "000102030405060708090a0b0c0d0e0f1011121314151617", "dda97ca4864cdfe06eaf70a0ec0d7191"},
        {256, "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f", "8ea2b7ca516745bfeafc49904b496089"},
    };
    const auto plain = hex("00112233445566778899aabbccddeeff");
    for (const auto& row : rows) {
        AesContext ctx;
        ASSERT_EQ(aesSetKey(ctx, hex(row.key).data(), row.bits), 0);
        const auto cipher = hex(row.cipher);
        std::uint8_t out[16];
        aesDecryptBlock(ctx, cipher.data(), out);
        EXPECT_EQ(std::vector<std::uint8_t>(out, out + 16), plain) << row.bits;
        // in place
        std::uint8_t inPlace[16];
        std::memcpy(inPlace, cipher.data(), 16);
        aesDecryptBlock(ctx, inPlace, inPlace);
        EXPECT_EQ(std::vector<std::uint8_t>(inPlace, inPlace + 16), plain) << row.bits;
    }
}

// Four chained blocks per key size (NIST SP 800-38A, CBC examples).
TEST(Aes, CbcDecryptsChainedBlocks) {
    struct Row {
        int bits;
        const char* key;
        const char* cipher;
    };
    const Row rows[] = {
        {128, "2b7e151628aed2a6abf7158809cf4f3c",
         "7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"
         "73bed6b8e3c1743b7116e69e222295163ff1caa1681fac09120eca307586e1a7"},
        {192, "8e73b0f7da0e6452c810f32b809079e562f8ead2522c6b7b",
         "4f021db243bc633d7178183a9fa071e8b4d9ada9ad7dedf4e5e738763f69145a"
         "571b242012fb7ae07fa9baac3df102e008b0e27988598881d920a9e64f5615cd"},
        {256, "603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4",
         "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
         "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b"},
    };
    const auto plain = hex(
        "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
        "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
    const auto iv = hex("000102030405060708090a0b0c0d0e0f");
    for (const auto& row : rows) {
        AesContext ctx;
        ASSERT_EQ(aesSetKey(ctx, hex(row.key).data(), row.bits), 0);
        const auto cipher = hex(row.cipher);
        std::vector<std::uint8_t> out(cipher.size());
        auto ivCopy = iv;
        aesDecryptCbc(ctx, ivCopy.data(), cipher.data(), out.data(), static_cast<unsigned>(cipher.size()));
        EXPECT_EQ(out, plain) << row.bits;
        EXPECT_EQ(ivCopy, iv) << row.bits;

        auto inPlace = cipher;
        aesDecryptCbc(ctx, ivCopy.data(), inPlace.data(), inPlace.data(), static_cast<unsigned>(inPlace.size()));
        EXPECT_EQ(inPlace, plain) << row.bits;
        EXPECT_EQ(ivCopy, iv) << row.bits;
    }
}

TEST(Aes, CbcLeavesAPartialLastBlockAsItWas) {
    AesContext ctx;
    ASSERT_EQ(aesSetKey(ctx, hex("2b7e151628aed2a6abf7158809cf4f3c").data(), 128), 0);
    const auto iv = hex("000102030405060708090a0b0c0d0e0f");
    auto cipher = hex("7649abac8119b246cee98e9b12e9197d");
    const std::vector<std::uint8_t> tail = {0xde, 0xad, 0xbe, 0xef};
    cipher.insert(cipher.end(), tail.begin(), tail.end());
    std::vector<std::uint8_t> out(cipher.size());
    aesDecryptCbc(ctx, iv.data(), cipher.data(), out.data(), 20);
    EXPECT_EQ(std::vector<std::uint8_t>(out.begin(), out.begin() + 16), hex("6bc1bee22e409f96e93d7e117393172a"));
    EXPECT_EQ(std::vector<std::uint8_t>(out.begin() + 16, out.end()), tail);

    // Fewer bytes than one block are only copied.
    std::vector<std::uint8_t> shortOut(tail.size());
    aesDecryptCbc(ctx, iv.data(), tail.data(), shortOut.data(), static_cast<unsigned>(tail.size()));
    EXPECT_EQ(shortOut, tail);
}

// Values as stored in the settings: Base64 of zero-padded AES-CBC with a zero vector.
TEST(Aes, DecryptsBase64TextsUpToTheirFirstZeroByte) {
    struct Row {
        const char* base64;
        const char* key;
        const char* plain;
    };
    const Row rows[] = {
        {"BnDhWdn8JQtdVm8oRdiglQ==", "Tq7mPzLo3vNw8yHs", "hello"},
        {"akhl+yo94fiirsWCyVwCwWKp4gFshfCpknmaqV10h14=", "Tq7mPzLo3vNw8yHs", "A longer secret, two blocks!"},
        {"PSvgdl6ji7v4Npf8ZdwYmZQwn2TX3pcEM3FV4suuokM=", "abcdefghijklmnopqrstuvwxyz012345",
         "zibble sky cloud table access"},
        {"", "Tq7mPzLo3vNw8yHs", ""},
        {"BnDhWdn8JQtdVm8oRdiglQ==", "short key", ""},
    };
    for (const auto& row : rows) EXPECT_EQ(aesDecryptBase64Text(row.base64, row.key), row.plain) << row.base64;
}
