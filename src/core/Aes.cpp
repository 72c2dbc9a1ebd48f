/*
 * Decrypts AES with word-wide table lookups. Key setup expands the key into encryption round keys
 * and derives from them the decryption keys, in the order the block routine walks through them.
 * CBC chaining sits on top of the block routine, and the Base64 text reader on top of both. The
 * lookup tables are built on first use and only read afterwards. A context needs a successful key
 * setup before it decrypts, because the round count and round keys come from there.
 */
#include "core/Aes.h"

#include <cstring>

#include "core/Base64.h"

namespace {

// Shift-and-add product in GF(2^8): each set bit of b adds the current multiple of a by XOR, while
// a doubles every turn and folds in 0x1B when its top bit falls out. For 0x80 times 2 the one
// doubling overflows and the product is 0x1B.
std::uint8_t gfMul(std::uint8_t a, std::uint8_t b) {
    std::uint8_t product = 0;
    while (b) {
        if (b & 1) product ^= a;
        a = static_cast<std::uint8_t>((a << 1) ^ ((a & 0x80) ? 0x1B : 0));
        b >>= 1;
    }
    return product;
}

// Zero is taken apart because shifting a 32-bit word by 32 is undefined.
std::uint32_t rotr(std::uint32_t w, int bits) { return bits == 0 ? w : (w >> bits) | (w << (32 - bits)); }

// Every table AES decryption needs, computed once from the field arithmetic. Built by the first
// key setup under the language's once-only guard, so concurrent first setups are safe.
struct Tables {
    std::uint32_t sbox[256];
    std::uint32_t invSbox[256];
    std::uint32_t invCipher[4][256];  // table k: table 0 rotated right by 8k bits
    std::uint32_t keyConvert[4][256];  // entry x of table k: invCipher[k][sbox[x]]
    std::uint32_t roundConst[10];      // in the top byte

    Tables() {
        // The S-box: multiplicative inverse in GF(2^8) followed by the affine map.
        for (int x = 0; x < 256; ++x) {
            std::uint8_t inv = 0;
            // Zero has no inverse, so the loop is skipped for it and inv stays 0, which makes
            // sbox[0] equal to 0x63.
            for (int y = 1; y < 256 && x != 0; ++y) {
                if (gfMul(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y)) == 1) {
                    inv = static_cast<std::uint8_t>(y);
                    break;
                }
            }
            std::uint8_t s = inv;
            // XORs in inv rotated left by 1 to 4 bits; the cast drops what the shift pushed above
            // bit 7. For x = 1, inv is 1, s becomes 0x1F and the final constant gives 0x7C.
            for (int i = 1; i <= 4; ++i) s ^= static_cast<std::uint8_t>((inv << i) | (inv >> (8 - i)));
            s ^= 0x63;
            sbox[x] = s;
            invSbox[s] = static_cast<std::uint32_t>(x);
        }
        for (int x = 0; x < 256; ++x) {
            const auto s = static_cast<std::uint8_t>(invSbox[x]);
            // One entry joins the inverse S-box with a column of the inverse MixColumns matrix, so
            // a full round is only lookups and XORs.
            const std::uint32_t w = (std::uint32_t{gfMul(s, 0x0E)} << 24) | (std::uint32_t{gfMul(s, 0x09)} << 16) |
                                    (std::uint32_t{gfMul(s, 0x0D)} << 8) | std::uint32_t{gfMul(s, 0x0B)};
            for (int k = 0; k < 4; ++k) invCipher[k][x] = rotr(w, 8 * k);
        }
        for (int k = 0; k < 4; ++k) {
            // Going through the S-box first cancels the inverse S-box built into invCipher, which
            // leaves the inverse column mixing alone, as round keys need it.
            for (int x = 0; x < 256; ++x) keyConvert[k][x] = invCipher[k][sbox[x]];
        }
        std::uint8_t rc = 1;
        for (auto& r : roundConst) {
            r = std::uint32_t{rc} << 24;
            // Doubling in the field gives 1, 2, 4 and so on up to 0x80, then 0x1B and 0x36.
            rc = gfMul(rc, 2);
        }
    }
};

const Tables& tables() {
    static const Tables t;
    return t;
}

std::uint32_t loadBe(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

void storeBe(std::uint32_t w, std::uint8_t* p) {
    p[0] = static_cast<std::uint8_t>(w >> 24);
    p[1] = static_cast<std::uint8_t>(w >> 16);
    p[2] = static_cast<std::uint8_t>(w >> 8);
    p[3] = static_cast<std::uint8_t>(w);
}

std::uint32_t subWord(const Tables& t, std::uint32_t w) {
    return (t.sbox[w >> 24] << 24) | (t.sbox[(w >> 16) & 0xFF] << 16) | (t.sbox[(w >> 8) & 0xFF] << 8) |
           t.sbox[w & 0xFF];
}

std::uint32_t invMixColumn(const Tables& t, std::uint32_t w) {
    return t.keyConvert[0][w >> 24] ^ t.keyConvert[1][(w >> 16) & 0xFF] ^ t.keyConvert[2][(w >> 8) & 0xFF] ^
           t.keyConvert[3][w & 0xFF];
}

}  // namespace

// The key has nk words (4, 6 or 8), and the schedule grows to 44, 52 or 60 words, which fits the
// 64 of the context. The size is checked before anything is written.
int aesSetKey(AesContext& ctx, const std::uint8_t* key, int keyBits) {
    int rounds = 0;
    switch (keyBits) {
    case 128: rounds = 10; break;
    case 192: rounds = 12; break;
    case 256: rounds = 14; break;
    default: return 1;
    }
    const Tables& t = tables();
    const int nk = keyBits / 32;
    const int total = 4 * (rounds + 1);
    std::uint32_t* ek = ctx.encRoundKeys;
    for (int i = 0; i < nk; ++i) ek[i] = loadBe(key + 4 * i);
    for (int i = nk; i < total; ++i) {
        std::uint32_t temp = ek[i - 1];
        if (i % nk == 0) {
            // The word is rotated left by one byte before substitution. A 128-bit key reaches the
            // highest constant: i = 40 gives index 9, the last of the ten.
            temp = subWord(t, (temp << 8) | (temp >> 24)) ^ t.roundConst[i / nk - 1];
        } else if (nk > 6 && i % nk == 4) {
            // Only 256-bit keys get here; they substitute once more in the middle of each group of
            // eight words.
            temp = subWord(t, temp);
        }
        ek[i] = ek[i - nk] ^ temp;
    }
    std::uint32_t* dk = ctx.decRoundKeys;
    // Decryption starts with the last encryption round key. This one and the final one are copied
    // unmixed, because they are not applied in a round that mixes columns.
    for (int j = 0; j < 4; ++j) dk[j] = ek[4 * rounds + j];
    for (int r = rounds - 1; r >= 1; --r) {
        // The table rounds mix the columns before the key is added, so the key must go through the
        // same mixing for the result to match. With 10 rounds, encryption key 9 lands in slot 1
        // and key 1 in slot 9.
        for (int j = 0; j < 4; ++j) dk[4 * (rounds - r) + j] = invMixColumn(t, ek[4 * r + j]);
    }
    for (int j = 0; j < 4; ++j) dk[4 * rounds + j] = ek[j];
    ctx.rounds = rounds;
    return 0;
}

void aesDecryptBlock(const AesContext& ctx, const std::uint8_t in[16], std::uint8_t out[16]) {
    const Tables& t = tables();
    const auto& td = t.invCipher;
    const std::uint32_t* rk = ctx.decRoundKeys;
    std::uint32_t s0 = loadBe(in) ^ rk[0];
    std::uint32_t s1 = loadBe(in + 4) ^ rk[1];
    std::uint32_t s2 = loadBe(in + 8) ^ rk[2];
    std::uint32_t s3 = loadBe(in + 12) ^ rk[3];
    for (int r = 1; r < ctx.rounds; ++r) {
        rk += 4;
        // The four bytes come from different columns (s0, s3, s2, s1) to undo ShiftRows. All four
        // new words are computed before any state word is replaced, since each needs the old ones.
        const std::uint32_t t0 =
            td[0][s0 >> 24] ^ td[1][(s3 >> 16) & 0xFF] ^ td[2][(s2 >> 8) & 0xFF] ^ td[3][s1 & 0xFF] ^ rk[0];
        const std::uint32_t t1 =
            td[0][s1 >> 24] ^ td[1][(s0 >> 16) & 0xFF] ^ td[2][(s3 >> 8) & 0xFF] ^ td[3][s2 & 0xFF] ^ rk[1];
        const std::uint32_t t2 =
            td[0][s2 >> 24] ^ td[1][(s1 >> 16) & 0xFF] ^ td[2][(s0 >> 8) & 0xFF] ^ td[3][s3 & 0xFF] ^ rk[2];
        const std::uint32_t t3 =
            td[0][s3 >> 24] ^ td[1][(s2 >> 16) & 0xFF] ^ td[2][(s1 >> 8) & 0xFF] ^ td[3][s0 & 0xFF] ^ rk[3];
        s0 = t0;
        s1 = t1;
        s2 = t2;
        s3 = t3;
    }
    rk += 4;
    const auto* is = t.invSbox;
    // The last round has no column mixing, so it uses the plain inverse S-box with the same byte
    // selection.
    auto last = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d, std::uint32_t k) {
        return ((is[a >> 24] << 24) | (is[(b >> 16) & 0xFF] << 16) | (is[(c >> 8) & 0xFF] << 8) | is[d & 0xFF]) ^ k;
    };
    const std::uint32_t o0 = last(s0, s3, s2, s1, rk[0]);
    const std::uint32_t o1 = last(s1, s0, s3, s2, rk[1]);
    const std::uint32_t o2 = last(s2, s1, s0, s3, rk[2]);
    const std::uint32_t o3 = last(s3, s2, s1, s0, rk[3]);
    storeBe(o0, out);
    storeBe(o1, out + 4);
    storeBe(o2, out + 8);
    storeBe(o3, out + 12);
}

void aesDecryptCbc(const AesContext& ctx, const std::uint8_t iv[16], const std::uint8_t* in, std::uint8_t* out,
                   unsigned length) {
    if (length == 0) return;
    std::memmove(out, in, length);
    std::uint8_t chain[16];
    std::memcpy(chain, iv, 16);
    for (unsigned pos = 0; pos + 16 <= length; pos += 16) {
        std::uint8_t cipher[16];
        // The ciphertext is kept aside because decryption overwrites it in place, and the next
        // block must be XORed with it.
        std::memcpy(cipher, out + pos, 16);
        aesDecryptBlock(ctx, cipher, out + pos);
        for (int i = 0; i < 16; ++i) out[pos + i] ^= chain[i];
        std::memcpy(chain, cipher, 16);
    }
}

std::string aesDecryptBase64Text(std::string_view base64, std::string_view key) {
    AesContext ctx;
    // Long keys are turned away before the size is multiplied and narrowed to int, so the bit
    // count is exact.
    if (key.size() > 32 ||
        aesSetKey(ctx, reinterpret_cast<const std::uint8_t*>(key.data()), static_cast<int>(key.size() * 8)) != 0) {
        return {};
    }
    // Room for every byte the text could hold, plus a zero that ends the text; bytes past the
    // decoded data stay zero, as the stored values expect.
    const std::size_t capacity = base64DecodedCapacity(base64.size());
    std::string buffer(capacity + 1, '\0');
    auto* bytes = reinterpret_cast<std::uint8_t*>(buffer.data());
    base64DecodeInto(base64, bytes, capacity);
    const std::uint8_t iv[16] = {};
    // Capacity also counts "=" characters: 24 characters ending in "==" give 18, of which 16 are
    // data. CBC touches whole blocks only, so the two spare zero bytes stay zero.
    aesDecryptCbc(ctx, iv, bytes, bytes, static_cast<unsigned>(capacity));
    return std::string(buffer.c_str());
}
