#pragma once
// A handle to one value of a JsonDocument, passed by value (three pointers: the value, its
// document and the run of children holding it, null for the root). A null handle means
// "no such value"; it still carries its document, so chained lookups on it stay null, and every
// reader gives its default. Handles are valid while their document lives; one thread at a time.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/JsonDocument.h"

class JsonNode {
public:
    // `json` must not be null (asserted); `value` may be. A handle made of a value alone (the
    // root) has no name and no next sibling.
    JsonNode(JsonValue* value, JsonDocument* json);
    // A child: `run` holds `value` (may be null for a handle made without one).
    JsonNode(JsonValue* value, JsonDocument* json, JsonChunk* run);

    JsonValue* value() const { return m_value; }
    JsonDocument* document() const { return _json; }
    bool isNull() const { return m_value == nullptr; }
    explicit operator bool() const { return m_value != nullptr; }
    // The type code, or -1 for a null handle.
    int type() const { return m_value ? m_value->type : -1; }

    // --- Lookup (a null handle gives a null handle) ---
    // First child whose name equals `name` byte for byte; never matches unnamed children.
    JsonNode child(std::string_view name) const;
    JsonNode firstChild() const;
    JsonNode nextSibling() const;
    // Element of an array by 0-based index; null for other types and indices out of range.
    JsonNode at(int index) const;
    // Children of an object or array; 0 otherwise. Constant time.
    int childCount() const;

    // Children in order: for (JsonNode c : node.children()) ...
    class Iterator {
    public:
        Iterator(JsonChunk* run, JsonDocument* json) : m_run(run), m_json(json) {}
        JsonNode operator*() const { return JsonNode(m_run->at(m_index), m_json, m_run); }
        Iterator& operator++() {
            if (++m_index == m_run->used) {
                m_run = m_run->next;
                m_index = 0;
            }
            return *this;
        }
        bool operator!=(const Iterator& o) const { return m_run != o.m_run || m_index != o.m_index; }

    private:
        JsonChunk* m_run;  // null at the end; runs are never empty
        std::uint32_t m_index = 0;
        JsonDocument* m_json;
    };
    struct Range {
        Iterator b, e;
        Iterator begin() const { return b; }
        Iterator end() const { return e; }
    };
    Range children() const;

    // --- Reading: a null handle or another type gives the default ---
    // Strings as they are; integers "%d"; floats "%.7f"; booleans "true"/"false"; null "null".
    std::string asString(const std::string& defaultValue) const;
    std::string getString() const { return asString(std::string()); }
    // Integers, and floats truncated toward zero; a string is never converted.
    int asInt(int defaultValue) const;
    int getInt() const { return asInt(0); }
    // Floats, and integers converted.
    float asFloat(float defaultValue) const;
    float getFloat() const { return asFloat(0.0f); }
    // Booleans only: an integer is never read as a boolean.
    bool asBool(bool defaultValue) const;
    bool getBool() const { return asBool(false); }
    // The member name; empty for a null handle or an unnamed value. key() is the same.
    std::string name() const;
    std::string key() const { return name(); }
    // True for a member with a name (even an empty one).
    bool hasName() const { return nameText() != nullptr; }

    // --- Building (texts and records come from the document's allocator) ---
    // With a non-empty name an existing child of that name is returned unchanged (whatever its
    // type). Otherwise a new value of `type`, zero-valued, is appended; an empty name leaves it
    // unnamed. A null handle, or a node that is not an object or array, adds nothing and gives a
    // null handle.
    JsonNode addChild(std::string_view name, std::int32_t type) const;
    // String nodes only: a copy of a non-empty text; the empty text leaves the node without text.
    void setString(std::string_view text) const;
    // Integer nodes only.
    void setInt(std::int32_t number) const;
    // Boolean nodes only.
    void setBool(bool flag) const;
    // Makes the value a zero-valued one of `type` (an object or array without children), keeping
    // its name; for mending a member of the wrong type.
    void setType(std::int32_t type) const;

    // --- Writing ---
    // This node without its own name, from an empty indent. The empty separator (what every
    // caller uses) gives one line; "\n" gives one member per line.
    std::string toString(const std::string& separator = "") const;
    std::string write(const std::string& separator, const std::string& indent, bool names) const;
    // Appends what write() returns.
    void write(std::string& out, const std::string& separator, const std::string& indent, bool names) const;

private:
    const char* nameText() const;
    // Index of this value in its run.
    std::uint32_t indexInRun() const;

    JsonValue* m_value;
    JsonDocument* _json;  // owner; never null
    JsonChunk* m_run;     // the run holding m_value; null for the root and null handles
};
