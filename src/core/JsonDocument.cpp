#include "core/JsonDocument.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/JsonNode.h"

// --- JsonValue and BlockAllocator -------------------------------------------------------------

BlockAllocator::~BlockAllocator() {
    while (m_head) {
        Block* next = m_head->next;
        ::operator delete(m_head->self);
        m_head = next;
    }
}

void* BlockAllocator::allocateInNewBlock(std::size_t size, std::size_t align) {
    std::size_t header = (sizeof(Block) + align - 1) & ~(align - 1);
    std::size_t total = std::max(m_blockSize, header + size);
    // a small document stays in its first small block; a large one gets ever larger blocks, so
    // that its many records cost few heap calls (at most half of the last block is unused)
    m_blockSize = std::min(m_blockSize * 2, std::max(m_blockSize, kLargestBlock));
    auto* block = static_cast<Block*>(::operator new(total));
    block->size = total;
    block->used = header + size;
    block->self = block;
    block->next = m_head;
    m_head = block;
    return reinterpret_cast<char*>(block) + header;
}

char* BlockAllocator::copyText(std::string_view text) {
    auto* p = static_cast<char*>(allocate(text.size() + 1));
    if (!text.empty()) std::memcpy(p, text.data(), text.size());
    p[text.size()] = '\0';
    return p;
}

// --- Parser -----------------------------------------------------------------------------------

namespace {

// Character classes, one table lookup per byte on the hot paths.
enum : unsigned char {
    kTokenEnd = 2,  // ends a number token (the zero byte included)
};

struct CharTable {
    unsigned char bits[256] = {};
    constexpr CharTable() {
        for (unsigned char c : {' ', '\t', '\r', '\n', ',', ';', ']', '}', '\0'}) bits[c] |= kTokenEnd;
    }
};
constexpr CharTable kChars;

// What a byte begins, for the one jump of the token dispatch.
enum TokenKind : unsigned char { kOther, kOpen, kClose, kColon, kComma, kQuote, kNumber, kKeyword };
struct TokenTable {
    TokenKind kinds[256] = {};
    constexpr TokenTable() {
        for (unsigned char c : {'{', '['}) kinds[c] = kOpen;
        for (unsigned char c : {'}', ']'}) kinds[c] = kClose;
        for (unsigned char c : {':', '='}) kinds[c] = kColon;
        for (unsigned char c : {',', ';'}) kinds[c] = kComma;
        kinds[static_cast<unsigned char>('"')] = kQuote;
        for (unsigned char c : {'-', '0', '1', '2', '3', '4', '5', '6', '7', '8', '9'}) kinds[c] = kNumber;
        for (unsigned char c : {'n', 't', 'f'}) kinds[c] = kKeyword;
    }
};
constexpr TokenTable kTokens;

// What the one-letter escapes stand for; zero for every other byte after a backslash.
struct EscapeTable {
    char bytes[256] = {};
    constexpr EscapeTable() {
        bytes[static_cast<unsigned char>('"')] = '"';
        bytes[static_cast<unsigned char>('\\')] = '\\';
        bytes[static_cast<unsigned char>('/')] = '/';
        bytes[static_cast<unsigned char>('b')] = '\b';
        bytes[static_cast<unsigned char>('f')] = '\f';
        bytes[static_cast<unsigned char>('n')] = '\n';
        bytes[static_cast<unsigned char>('r')] = '\r';
        bytes[static_cast<unsigned char>('t')] = '\t';
    }
};
constexpr EscapeTable kEscapes;

inline bool has(char c, unsigned char bit) { return (kChars.bits[static_cast<unsigned char>(c)] & bit) != 0; }

// Bytes read a word at a time find their first byte at the word's low end.
static_assert(std::endian::native == std::endian::little, "the first byte of a word is its lowest");

// A block of string bytes scanned at once for the bytes that need attention: a quote, a backslash
// or a byte below 0x20 (the zero byte that ends the text included). Sixteen bytes with SSE2, else
// eight in a word.
#if defined(__SSE2__)
struct ScanBlock {
    static constexpr std::size_t kBytes = 16;
    __m128i bytes;

    static ScanBlock load(const char* p) { return {_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))}; }
    void store(char* p) const { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), bytes); }
    void storeLow8(char* p) const { _mm_storel_epi64(reinterpret_cast<__m128i*>(p), bytes); }
    // Bit i stands for byte i; zero when no byte needs attention.
    std::uint32_t stops() const {
        const __m128i quote = _mm_cmpeq_epi8(bytes, _mm_set1_epi8('"'));
        const __m128i backslash = _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\\'));
        const __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(bytes, _mm_set1_epi8(0x1F)), bytes);
        return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(quote, backslash), control)));
    }
    static std::size_t first(std::uint32_t stops) { return static_cast<std::size_t>(__builtin_ctz(stops)); }
};
#else
struct ScanBlock {
    static constexpr std::size_t kBytes = 8;
    std::uint64_t bytes;

    static ScanBlock load(const char* p) {
        ScanBlock b;
        std::memcpy(&b.bytes, p, 8);
        return b;
    }
    void store(char* p) const { std::memcpy(p, &bytes, 8); }
    void storeLow8(char* p) const { store(p); }
    // A high bit in every byte that needs attention. Only the lowest marked byte is exact (borrows
    // may mark bytes above it), which is all the caller uses.
    std::uint64_t stops() const {
        constexpr std::uint64_t kOnes = 0x0101010101010101ull;
        constexpr std::uint64_t kHigh = 0x8080808080808080ull;
        auto zeroByte = [](std::uint64_t x) { return (x - kOnes) & ~x & kHigh; };
        const std::uint64_t control = (bytes - kOnes * 0x20) & ~bytes & kHigh;
        return control | zeroByte(bytes ^ (kOnes * '"')) | zeroByte(bytes ^ (kOnes * '\\'));
    }
    static std::size_t first(std::uint64_t stops) { return static_cast<std::size_t>(__builtin_ctzll(stops)) / 8; }
};
#endif
static_assert(ScanBlock::kBytes <= kJsonPadding, "a block read at the terminator stays inside the padding");

// Hex digit values, -1 for every other byte.
struct HexTable {
    signed char values[256] = {};
    constexpr HexTable() {
        for (int c = 0; c < 256; ++c) values[c] = -1;
        for (int c = '0'; c <= '9'; ++c) values[c] = static_cast<signed char>(c - '0');
        for (int c = 'a'; c <= 'f'; ++c) values[c] = static_cast<signed char>(c - 'a' + 10);
        for (int c = 'A'; c <= 'F'; ++c) values[c] = static_cast<signed char>(c - 'A' + 10);
    }
};
constexpr HexTable kHexDigits;

int hexDigit(char c) { return kHexDigits.values[static_cast<unsigned char>(c)]; }

struct Failure {
    const char* at;
    const char* message;
};

// Decodes the string that begins at `first` (the byte after the opening quote) in place. Returns
// the byte after the closing quote, or null with `fail` set. At the end of the text (no closing
// quote) it returns the position of the zero byte and sets `unterminated`.
//
// Blocks are read at positions up to the zero byte that ends the text, never past it (a zero byte
// stops the scan), so the padding keeps every read inside the buffer.
char* decodeString(char* first, Failure& fail, bool& unterminated) {
    char* in = first;
    // Nothing is rewritten until the first escape, and most strings have none: find the first
    // byte that needs attention and end the string there if it is the quote.
    for (;;) {
        const ScanBlock block = ScanBlock::load(in);
        if (const auto stops = block.stops()) {
            in += ScanBlock::first(stops);
            break;
        }
        in += ScanBlock::kBytes;
    }
    if (*in == '"') {
        *in = '\0';
        return in + 1;
    }
    char* out = in;
    for (;;) {
        const char c = *in;
        if (c == '"') {
            *out = '\0';
            return in + 1;
        }
        if (c == '\0') {
            unterminated = true;
            return in;
        }
        if (c != '\\') {  // a control byte
            fail = {first, "Control characters not allowed in strings"};
            return nullptr;
        }
        const char e = in[1];
        // one table lookup for the one-letter escapes: a jump per escape kind mispredicts
        if (const char decoded = kEscapes.bytes[static_cast<unsigned char>(e)]) {
            *out++ = decoded;
            in += 2;
        } else if (e == 'u') {
            unsigned cp = 0;
            for (int i = 2; i < 6; ++i) {
                const int d = hexDigit(in[i]);  // a zero byte is no digit: never reads past the end
                if (d < 0) {
                    fail = {in, "Bad unicode codepoint"};
                    return nullptr;
                }
                cp = cp * 16 + static_cast<unsigned>(d);
            }
            // Each code point on its own: surrogate halves are not combined.
            if (cp < 0x80) {
                *out++ = static_cast<char>(cp);
            } else if (cp < 0x800) {
                *out++ = static_cast<char>(0xC0 | (cp >> 6));
                *out++ = static_cast<char>(0x80 | (cp & 0x3F));
            } else {
                *out++ = static_cast<char>(0xE0 | (cp >> 12));
                *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
                *out++ = static_cast<char>(0x80 | (cp & 0x3F));
            }
            in += 6;
        } else {
            fail = {first, "Unrecognized escape sequence"};
            return nullptr;
        }
        // After an escape the text moves down, a block at a time while no byte needs attention.
        // Each block is read before it is written lower down, and a write never reaches the byte
        // that stopped the scan: a block (or its first eight bytes) is written whole only when it
        // ends at or below that byte, else the bytes before it one by one.
        for (;;) {
            const ScanBlock block = ScanBlock::load(in);
            const auto stops = block.stops();
            if (!stops) {
                block.store(out);
                in += ScanBlock::kBytes;
                out += ScanBlock::kBytes;
                continue;
            }
            const std::size_t n = ScanBlock::first(stops);
            const std::size_t room = static_cast<std::size_t>(in - out) + n;  // bytes free from out to the stop
            std::size_t i = 0;
            if (room >= ScanBlock::kBytes) {
                block.store(out);
                i = n;
            } else if (room >= 8) {
                block.storeLow8(out);
                i = n < 8 ? n : 8;
            }
            for (; i < n; ++i) out[i] = in[i];
            in += n;
            out += n;
            break;
        }
    }
}

// Whole-token integer: one optional sign, digits accumulated modulo 2^32.
bool readInt(const char* p, const char* end, std::int32_t& value) {
    bool negative = false;
    if (*p == '-' || *p == '+') {
        negative = *p == '-';
        ++p;
    }
    std::uint32_t acc = 0;
    while (p < end && *p >= '0' && *p <= '9') acc = acc * 10u + static_cast<std::uint32_t>(*p++ - '0');
    if (negative) acc = 0u - acc;
    value = static_cast<std::int32_t>(acc);
    return p == end;
}

// Whole-token float in single precision, each step rounded to float.
bool readFloat(const char* p, const char* end, float& value) {
    float v = 0.0f;
    float sign = 1.0f;
    if (p < end && (*p == '-' || *p == '+')) {
        if (*p == '-') sign = -1.0f;
        ++p;
    }
    while (p < end && *p >= '0' && *p <= '9') v = v * 10.0f + static_cast<float>(*p++ - '0');
    if (p < end && *p == '.') {
        ++p;
        float factor = 0.1f;
        while (p < end && *p >= '0' && *p <= '9') {
            v = v + static_cast<float>(*p++ - '0') * factor;
            factor = factor * 0.1f;
        }
    }
    v = v * sign;
    if (p < end && (*p == 'e' || *p == 'E')) {
        ++p;
        bool negativeExp = false;
        if (p < end && (*p == '-' || *p == '+')) {
            negativeExp = *p == '-';
            ++p;
        }
        // A float's power of ten is infinite past 10^38: more steps change nothing, so the count
        // stops there (a huge exponent must not spin).
        constexpr unsigned kEnoughSteps = 64;
        unsigned n = 0;
        while (p < end && *p >= '0' && *p <= '9') {
            if (n < kEnoughSteps) n = n * 10u + static_cast<unsigned>(*p - '0');
            ++p;
        }
        if (n > kEnoughSteps) n = kEnoughSteps;
        if (n != 0) {
            float power = 10.0f;
            for (unsigned i = 1; i < n; ++i) power = power * 10.0f;
            v = negativeExp ? v / power : v * power;
        }
    }
    value = v;
    return p == end;
}

}  // namespace

namespace {

// Children of the open containers, in text order, until their container closes and they move
// into its run. Freed after the parse.
class ParseStack {
public:
    ParseStack() = default;
    ~ParseStack() { std::free(m_data); }
    ParseStack(const ParseStack&) = delete;
    ParseStack& operator=(const ParseStack&) = delete;

    JsonMember& push() {
        if (m_size == m_capacity) grow();
        return m_data[m_size++];
    }
    JsonMember& operator[](std::size_t i) { return m_data[i]; }
    std::size_t size() const { return m_size; }
    void shrinkTo(std::size_t size) { m_size = size; }

private:
    void grow() {
        std::size_t capacity = m_capacity ? m_capacity * 2 : 256;
        auto* data = static_cast<JsonMember*>(std::realloc(m_data, capacity * sizeof(JsonMember)));
        if (!data) throw std::bad_alloc();
        m_data = data;
        m_capacity = capacity;
    }

    JsonMember* m_data = nullptr;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
};

// An open object or array.
struct OpenContainer {
    std::size_t start;  // its first child's index on the parse stack
    std::int32_t type;
    bool named;  // the run holds members: always for an object, for an array when a child has a name
};

}  // namespace

JsonValue* parseJson(char* text, std::size_t* errorPosition, const char** errorDescription, int* errorLine,
                     BlockAllocator& allocator) {
    JsonValue* root = nullptr;
    ParseStack stack;
    OpenContainer open[kJsonMaxDepth];
    int depth = 0;  // open containers; the innermost is open[depth - 1]
    char* pendingName = nullptr;
    int lineFeeds = 0;  // raw line feeds passed so far; strings never hold one
    Failure fail{nullptr, nullptr};
    char* p = text;

    // A new child of the innermost container, named by the pending name. The reference lasts
    // until the next push.
    auto push = [&](std::int32_t type) -> JsonValue& {
        JsonMember& m = stack.push();
        m.name = pendingName;
        pendingName = nullptr;
        m.value = JsonValue(type);
        return m.value;
    };
    std::int32_t innermost = -1;  // the innermost container's type, -1 outside the root
    auto innermostType = [&] { return innermost; };

    // Moves the innermost container's children into one run of exactly their number.
    auto close = [&] {
        const OpenContainer& c = open[depth - 1];
        JsonValue* container = depth == 1 ? root : &stack[c.start - 1].value;
        const std::size_t n = stack.size() - c.start;
        if (n) {
            const std::size_t stride = c.named ? sizeof(JsonMember) : sizeof(JsonValue);
            auto* run = static_cast<JsonChunk*>(allocator.allocate(sizeof(JsonChunk) + n * stride, alignof(JsonChunk)));
            run->next = nullptr;
            run->used = run->capacity = static_cast<std::uint32_t>(n);
            run->members = c.named ? 1 : 0;
            if (c.named) {
                std::memcpy(run->entries(), &stack[c.start], n * sizeof(JsonMember));
            } else {
                auto* out = reinterpret_cast<JsonValue*>(run->entries());
                for (std::size_t i = 0; i < n; ++i) out[i] = stack[c.start + i].value;
            }
            container->children = run;
            container->count = static_cast<std::uint32_t>(n);
        }
        stack.shrinkTo(c.start);
        --depth;
        innermost = depth ? open[depth - 1].type : -1;
        // A name can only come to an array's child when an object closed before its name got a
        // value: the name then waits for the next value outside.
        if (pendingName && innermost == JSON_ARRAY) open[depth - 1].named = true;
    };

    // Blanks after a token, counting line feeds. Most tokens are followed at once by another or
    // by a separator; a line feed mostly by a run of spaces, taken eight at a time (the padding
    // keeps the read inside the buffer).
    auto skipSpace = [&] {
        for (;;) {
            const char c = *p;
            if (static_cast<unsigned char>(c) > ' ') return;
            if (c == '\n') ++lineFeeds;
            else if (c != ' ' && c != '\t' && c != '\r') return;
            ++p;
            std::uint64_t w;
            std::memcpy(&w, p, 8);
            std::uint64_t other = w ^ 0x2020202020202020ull;
            while (!other) {
                p += 8;
                std::memcpy(&w, p, 8);
                other = w ^ 0x2020202020202020ull;
            }
            p += __builtin_ctzll(other) / 8;
        }
    };

    while (*p) {
        switch (kTokens.kinds[static_cast<unsigned char>(*p)]) {
            case kOpen: {
                if (!depth && root) {
                    fail = {p + 1, "Second root. Only one root allowed"};
                    break;
                }
                if (depth >= kJsonMaxDepth) {
                    fail = {p, "Nesting too deep"};
                    break;
                }
                const std::int32_t type = *p == '{' ? JSON_OBJECT : JSON_ARRAY;
                if (depth) push(type);
                else root = allocator.newValue(type);
                ++p;
                open[depth++] = {stack.size(), type, type == JSON_OBJECT};
                innermost = type;
                break;
            }
            case kClose:
                if (innermostType() != (*p == '}' ? JSON_OBJECT : JSON_ARRAY)) {
                    fail = {p, "Mismatch closing brace/bracket"};
                    break;
                }
                ++p;
                close();
                break;
            case kColon:
                if (innermostType() != JSON_OBJECT) {
                    fail = {p, "Unexpected character"};
                    break;
                }
                ++p;
                break;
            case kComma:
                if (!depth) {
                    fail = {p, "Unexpected character"};
                    break;
                }
                ++p;
                break;
            case kQuote: {
                if (!depth) {
                    fail = {p, "Unexpected character"};
                    break;
                }
                char* first = p + 1;
                bool unterminated = false;
                char* after = decodeString(first, fail, unterminated);
                if (!after) break;
                p = after;
                if (unterminated) break;  // the end of the text follows: not closed
                if (!pendingName && innermostType() == JSON_OBJECT) pendingName = first;
                else push(JSON_STRING).stringValue = first;
                break;
            }
            case kNumber: {
                if (!depth) {
                    fail = {p, "Unexpected character"};
                    break;
                }
                // Fast path for the common tokens: an integer, or a decimal with at most seven
                // digits before its point (which a float holds exactly) and no exponent. Any
                // other token is read again by the general path below, which gives the same value.
                {
                    char* q = p;
                    const bool negative = *q == '-';
                    if (negative) ++q;
                    char* digits = q;
                    std::uint32_t acc = 0;
                    while (static_cast<unsigned char>(*q - '0') < 10) acc = acc * 10u + static_cast<std::uint32_t>(*q++ - '0');
                    if (has(*q, kTokenEnd)) {
                        push(JSON_INT).intValue = static_cast<std::int32_t>(negative ? 0u - acc : acc);
                        p = q;
                        break;
                    }
                    if (*q == '.' && q - digits <= 7) {
                        ++q;
                        float f = static_cast<float>(acc);
                        float factor = 0.1f;
                        while (static_cast<unsigned char>(*q - '0') < 10) {
                            f = f + static_cast<float>(*q++ - '0') * factor;
                            factor = factor * 0.1f;
                        }
                        if (has(*q, kTokenEnd)) {
                            push(JSON_FLOAT).floatValue = f * (negative ? -1.0f : 1.0f);
                            p = q;
                            break;
                        }
                    }
                }
                char* end = p;
                bool isFloat = false;
                for (; !has(*end, kTokenEnd); ++end)
                    if (*end == '.' || *end == 'e' || *end == 'E') isFloat = true;
                JsonValue& v = push(isFloat ? JSON_FLOAT : JSON_INT);
                if (isFloat) {
                    if (!readFloat(p, end, v.floatValue)) {
                        fail = {p, "Bad float number"};
                        break;
                    }
                } else if (!readInt(p, end, v.intValue)) {
                    fail = {p, "Bad integer number"};
                    break;
                }
                p = end;
                break;
            }
            case kKeyword: {
                if (!depth) {
                    fail = {p, "Unexpected character"};
                    break;
                }
                // the keyword's bytes at once: the padding keeps a read of five inside the buffer
                std::uint32_t word;
                std::memcpy(&word, p, 4);
                auto is = [word](const char (&keyword)[5]) {
                    std::uint32_t k;
                    std::memcpy(&k, keyword, 4);
                    return word == k;
                };
                if (is("null")) {
                    push(JSON_NULL);
                    p += 4;
                } else if (is("true")) {
                    push(JSON_BOOL).intValue = 1;
                    p += 4;
                } else if (is("fals") && p[4] == 'e') {
                    push(JSON_BOOL).intValue = 0;
                    p += 5;
                } else {
                    fail = {p, "Unknown identifier"};
                }
                break;
            }
            case kOther:
                fail = {p, "Unexpected character"};
                break;
        }
        if (fail.message) break;
        skipSpace();
        // A separator after a token is taken here rather than by another turn of the switch,
        // exactly as the switch takes it; anything else (errors included) goes to the switch.
        if (((*p == ',' || *p == ';') && depth) || ((*p == ':' || *p == '=') && innermostType() == JSON_OBJECT)) {
            ++p;
            skipSpace();
        }
    }

    if (!fail.message && depth) fail = {p, "Not all objects/arrays have been properly closed"};
    if (fail.message) {
        // Error positions never lie past a line feed that was not counted: they are inside or at
        // the start of the current token, and a token holds no raw line feed.
        *errorPosition = static_cast<std::size_t>(fail.at - text);
        *errorDescription = fail.message;
        *errorLine = 1 + lineFeeds;
        return nullptr;
    }
    return root;
}

// --- JsonDocument -----------------------------------------------------------------------------

std::size_t jsonFirstBlockSize(std::size_t textBytes) {
    // values and their runs take one to four times their text's bytes in most documents
    return std::clamp<std::size_t>(textBytes * 2, 1024, BlockAllocator::kLargestBlock);
}

JsonDocument::JsonDocument(std::string_view text) : m_allocator(jsonFirstBlockSize(text.size())) {
    if (text.empty()) text = "{}";
    m_text = new char[text.size() + kJsonPadding];
    std::memcpy(m_text, text.data(), text.size());
    std::memset(m_text + text.size(), 0, kJsonPadding);
    m_root = parseJson(m_text, &m_errorPosition, &m_errorDescription, &m_errorLine, m_allocator);
    // A small text is kept whole: copying its names and strings would cost more time than the
    // text's bytes are worth.
    if (m_root && text.size() < kKeptTextBytes) return;
    if (m_root) moveTextsIntoTheAllocator();
    // the tree no longer points into the text (a failed parse has no tree)
    delete[] m_text;
    m_text = nullptr;
}

void JsonDocument::moveTextsIntoTheAllocator() {
    // A tree keeps only its names and strings, not the whole text (numbers, punctuation, space).
    // Names repeat from record to record: the first kNameSlots distinct ones are copied once each
    // (an open-addressed table on the stack), any further ones each time they occur.
    constexpr std::size_t kNameSlots = 512;
    struct Slot {
        const char* original;  // null when free
        char* copy;
    };
    Slot slots[kNameSlots] = {};
    std::size_t used = 0;
    auto copyName = [&](const char* name) {
        std::size_t length = std::strlen(name);
        std::uint64_t hash = 14695981039346656037ull;
        for (std::size_t i = 0; i < length; ++i) hash = (hash ^ static_cast<unsigned char>(name[i])) * 1099511628211ull;
        for (std::size_t i = hash % kNameSlots;; i = (i + 1) % kNameSlots) {
            Slot& slot = slots[i];
            if (!slot.original) {
                char* copy = m_allocator.copyText(std::string_view(name, length));
                if (used < kNameSlots * 3 / 4) {
                    slot = {name, copy};
                    ++used;
                }
                return copy;
            }
            if (std::strncmp(slot.original, name, length + 1) == 0) return slot.copy;
        }
    };
    // depth first, in text order; the parser bounds the depth
    auto copyTexts = [&](auto& self, JsonValue* v) -> void {
        if (v->type == JSON_STRING && v->stringValue) v->stringValue = m_allocator.copyText(v->stringValue);
        if (v->type != JSON_OBJECT && v->type != JSON_ARRAY) return;
        for (JsonChunk* run = v->children; run; run = run->next)
            for (std::uint32_t i = 0; i < run->used; ++i) {
                if (run->members) {
                    auto* m = reinterpret_cast<JsonMember*>(run->entries()) + i;
                    if (m->name) m->name = copyName(m->name);
                }
                self(self, run->at(i));
            }
    };
    copyTexts(copyTexts, m_root);
}

JsonDocument::~JsonDocument() { delete[] m_text; }

JsonNode JsonDocument::rootNode() { return JsonNode(m_root, this); }

JsonNode JsonDocument::child(std::string_view name) { return rootNode().child(name); }

bool JsonDocument::isEmpty() const { return !m_root || m_root->count == 0; }

JsonNode JsonDocument::addChild(std::string_view name, std::int32_t type) { return rootNode().addChild(name, type); }

std::string JsonDocument::toString(const std::string& separator) const {
    if (!m_root) return {};
    std::string out;
    JsonNode(m_root, const_cast<JsonDocument*>(this)).write(out, separator, std::string(), true);
    return out;
}
