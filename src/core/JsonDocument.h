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

// One parsed or added value, two words: its value word and its type and child count. Names live
// beside the values that have one (JsonMember). Every pointer points into the owning document
// (its text buffer or its allocator) and lives exactly as long as the document. Read only the
// member of the union that the type names.
struct JsonChunk;
struct JsonValue {
    union {
        JsonChunk* children;    // JSON_OBJECT, JSON_ARRAY: the first run of children, or null when empty
        char* stringValue;      // JSON_STRING: zero-terminated, or null for a string without text
        std::int32_t intValue;  // JSON_INT; JSON_BOOL holds 1 or 0
        float floatValue;       // JSON_FLOAT
    };
    std::int32_t type;   // a JsonType
    std::uint32_t count;  // children of an object or array; 0 for the other types

    // A zero-valued value of `type` (JSON_NULL by default).
    explicit JsonValue(std::int32_t t = JSON_NULL) : children(nullptr), type(t), count(0) {}
};
static_assert(sizeof(JsonValue) == 16, "a JsonValue is two words");

// A value with its name (zero-terminated, or null for an unnamed one).
struct JsonMember {
    char* name;
    JsonValue value;
};

// A run of consecutive children of one object or array. Parsing gives each container one run of
// exactly its children; children added later go into further runs, so no child ever moves and
// handles to children stay valid while their document lives. A run holds either bare values
// (16 bytes each: none of them named) or members (24 bytes each).
struct JsonChunk {
    JsonChunk* next;  // the following run, or null
    std::uint32_t used;
    std::uint32_t capacity : 31;
    std::uint32_t members : 1;  // entries are JsonMember, else JsonValue

    std::size_t stride() const { return members ? sizeof(JsonMember) : sizeof(JsonValue); }
    char* entries() { return reinterpret_cast<char*>(this + 1); }
    JsonValue* at(std::uint32_t i) {
        char* e = entries() + i * stride();
        return members ? &reinterpret_cast<JsonMember*>(e)->value : reinterpret_cast<JsonValue*>(e);
    }
    // Null for entries of a bare run.
    char* nameAt(std::uint32_t i) { return members ? reinterpret_cast<JsonMember*>(entries() + i * stride())->name : nullptr; }
};
static_assert(sizeof(JsonChunk) == 16, "a run's header is two words");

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
    // A new value record, zero-valued.
    JsonValue* newValue(std::int32_t type) { return new (allocate(sizeof(JsonValue), alignof(JsonValue))) JsonValue(type); }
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
// strings are scanned sixteen bytes at a time.
constexpr std::size_t kJsonPadding = 16;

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
