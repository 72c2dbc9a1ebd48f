#pragma once
// A parsed JSON text: the document parses a copy of the text once and in place into a tree of
// JsonValue records carved from its own block allocator; of a text of kKeptTextBytes or more it
// then keeps only the names (each distinct one once) and strings, copied into the allocator. Read and build the tree through JsonNode
// (core/JsonNode.h). One thread at a time.
//
// The grammar is lenient in fixed ways: separators are optional, "=" and ";" stand for ":" and ",",
// a separator may follow the last element. It is strict in others: the text must begin with its
// first token, and the root must be one object or array.

#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <string_view>

class JsonNode;
struct JsonValue;

// Type codes of JsonValue::type (5 is not used).
enum JsonType : std::int32_t {
    JSON_NULL = 0,
    JSON_OBJECT = 1,
    JSON_ARRAY = 2,
    JSON_STRING = 3,
    JSON_INT = 4,
    JSON_FLOAT = 6,
    JSON_BOOL = 7,
};

// The parent link of a JsonValue. It shares its word with the value's type code (the low three
// bits: records are 8-byte aligned), which keeps a record at five words; read and assign it as a
// plain `JsonValue*`.
struct JsonParentLink {
    std::uintptr_t bits;

    operator JsonValue*() const { return reinterpret_cast<JsonValue*>(bits & ~kTypeMask); }
    JsonValue* operator->() const { return *this; }
    JsonParentLink& operator=(JsonValue* parent) {
        bits = reinterpret_cast<std::uintptr_t>(parent) | (bits & kTypeMask);
        return *this;
    }
    JsonParentLink& operator=(const JsonParentLink& other) { return *this = static_cast<JsonValue*>(other); }

    static constexpr std::uintptr_t kTypeMask = 7;
};

// The type code of a JsonValue (a JsonType), kept in the low bits of the parent link's word; read
// and assign it as a plain integer.
struct JsonTypeCode {
    std::uintptr_t bits;

    operator std::int32_t() const { return static_cast<std::int32_t>(bits & JsonParentLink::kTypeMask); }
    JsonTypeCode& operator=(std::int32_t type) {
        bits = (bits & ~JsonParentLink::kTypeMask) | (static_cast<std::uintptr_t>(type) & JsonParentLink::kTypeMask);
        return *this;
    }
    JsonTypeCode& operator=(const JsonTypeCode& other) { return *this = static_cast<std::int32_t>(other); }
};

// One parsed or added value, five words. Every pointer points into the owning document (its text
// buffer or its allocator) and lives exactly as long as the document. The children's links and
// the scalar value share their storage: read `firstChild`/`lastChild` of objects and arrays only,
// and the value members of the other types only.
struct JsonValue {
    union {
        JsonParentLink parent;  // null for the root
        JsonTypeCode type;      // same word, low bits
    };
    JsonValue* nextSibling;  // text order; null for the last
    char* name;  // zero-terminated, or null (array elements, the root, unnamed members)
    union {
        __extension__ struct {
            JsonValue* firstChild;  // objects and arrays only; null when empty
            JsonValue* lastChild;
        };
        char* stringValue;      // JSON_STRING: zero-terminated, or null for a string without text
        std::int32_t intValue;  // JSON_INT; JSON_BOOL holds 1 or 0
        float floatValue;       // JSON_FLOAT
    };

    // A JSON_NULL without links; every member zero.
    JsonValue() : parent{0}, nextSibling(nullptr), name(nullptr), firstChild(nullptr), lastChild(nullptr) {}
    // Appends as the last child; constant time. Objects and arrays only.
    void append(JsonValue* child) {
        child->parent = this;
        if (lastChild) lastChild->nextSibling = child;
        else firstChild = child;
        lastChild = child;
    }
};
static_assert(sizeof(JsonValue) == 5 * sizeof(void*), "a JsonValue is five words");
static_assert(alignof(JsonValue) > JsonParentLink::kTypeMask, "records leave the parent link's low bits free");

// Carves consecutive allocations out of heap blocks, each new block twice the last (from the size
// given, up to 64 KB); nothing is freed before the allocator.
class BlockAllocator {
public:
    explicit BlockAllocator(std::size_t blockSize) : m_blockSize(blockSize) {}
    ~BlockAllocator();
    BlockAllocator(const BlockAllocator&) = delete;
    BlockAllocator& operator=(const BlockAllocator&) = delete;

    // `size` fresh bytes at a multiple of `align` (a power of two). A request larger than a block
    // gets a block of its own; the rest of the previous head block is then never used.
    void* allocate(std::size_t size, std::size_t align = 1) {
        if (m_head) {
            std::size_t offset = (m_head->used + align - 1) & ~(align - 1);
            if (offset + size <= m_head->size) {
                m_head->used = offset + size;
                return reinterpret_cast<char*>(m_head) + offset;
            }
        }
        return allocateInNewBlock(size, align);
    }
    // A new value record, zero-initialised.
    JsonValue* newValue(std::int32_t type) {
        auto* v = new (allocate(sizeof(JsonValue), alignof(JsonValue))) JsonValue;
        v->type = type;
        return v;
    }
    // A zero-terminated copy of the bytes.
    char* copyText(std::string_view text);

private:
    // Four words at the start of every block.
    struct Block {
        std::size_t size;  // total bytes, header included
        std::size_t used;  // bytes in use, header included
        Block* self;       // the block's own start
        Block* next;       // the next older block, or null
    };

    void* allocateInNewBlock(std::size_t size, std::size_t align);
public:
    // Blocks double from the first size up to this.
    static constexpr std::size_t kLargestBlock = 64 * 1024;

private:

    Block* m_head = nullptr;
    std::size_t m_blockSize;
};

// A first block for parsing a text of `textBytes`: about what the records of a small text take,
// so that it needs one or two heap calls (from 1 KB up to the largest block).
std::size_t jsonFirstBlockSize(std::size_t textBytes);

// Containers nested deeper than this fail with "Nesting too deep", so that code walking a tree
// recursively (the writer included) has a bounded depth.
constexpr int kJsonMaxDepth = 512;

// Zero bytes a buffer given to parseJson must hold from its end on (the terminator included):
// strings are scanned a word at a time.
constexpr std::size_t kJsonPadding = 8;

// Parses the zero-terminated `text` (followed by kJsonPadding zero bytes) in place (names and strings are decoded inside it) and returns
// the root, or null. On failure the root is null and the three error outputs are set: the byte
// offset where parsing stopped, one of the fixed messages, and the 1-based line. A text whose first
// byte is zero gives a null root without an error.
JsonValue* parseJson(char* text, std::size_t* errorPosition, const char** errorDescription, int* errorLine,
                     BlockAllocator& allocator);

class JsonDocument {
public:
    // Copies the bytes (an empty text stands for "{}") and parses them. Never fails: a text that
    // does not parse leaves root() null and the error fields set.
    explicit JsonDocument(std::string_view text);
    ~JsonDocument();
    JsonDocument(const JsonDocument&) = delete;
    JsonDocument& operator=(const JsonDocument&) = delete;

    JsonValue* root() const { return m_root; }
    JsonNode rootNode();
    // Member of the root; a null handle when the document failed.
    JsonNode child(std::string_view name);
    // True when there is no root or the root has no children.
    bool isEmpty() const;
    // JsonNode::addChild on the root.
    JsonNode addChild(std::string_view name, std::int32_t type);
    // The root written out with names; the empty text when there is no root.
    std::string toString(const std::string& separator = "") const;

    bool failed() const { return m_errorDescription != nullptr; }
    // Byte offset into the text; meaningful only when failed().
    std::size_t errorPosition() const { return m_errorPosition; }
    // Null on success.
    const char* errorDescription() const { return m_errorDescription; }
    // 0 on success.
    int errorLine() const { return m_errorLine; }

    BlockAllocator& allocator() { return m_allocator; }

    // Texts shorter than this stay whole beside the tree.
    static constexpr std::size_t kKeptTextBytes = 16 * 1024;

private:
    void moveTextsIntoTheAllocator();

    char* m_text = nullptr;  // owned; freed after the parse of a long text, then null
    BlockAllocator m_allocator;  // first block from jsonFirstBlockSize
    std::size_t m_errorPosition = 0;
    const char* m_errorDescription = nullptr;  // a fixed message, not owned
    int m_errorLine = 0;
    JsonValue* m_root = nullptr;
};
