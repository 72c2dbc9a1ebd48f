/*
 * Reads, extends and writes the value tree of a JsonDocument through small handles. Lookups walk
 * the linked runs of a container's children and return a child together with its run, because its
 * name and its next sibling are worked out from that run. Appending fills the last run or links a
 * new one, so handles taken earlier keep their addresses. Records and texts come from the
 * document's allocator, so replaced ones stay allocated as long as the document.
 */
#include "core/JsonNode.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <new>

namespace {

// Bytes that need no escape are copied in whole stretches. The closing zero also fails the test in
// the loop, so the last stretch is flushed before the return. Bytes from 0x80 up pass unchanged,
// which keeps UTF-8 intact.
void appendEscaped(std::string& out, const char* text) {
    static const char kHex[] = "0123456789abcdef";
    const char* run = text;  // start of bytes that need no escape
    for (const char* p = text;; ++p) {
        auto c = static_cast<unsigned char>(*p);
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        out.append(run, static_cast<std::size_t>(p - run));
        if (c == 0) return;
        run = p + 1;
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                // Only control codes below 0x20 get here, so two hex digits are enough: byte 0x1f
                // gives the digits 1 and f.
                out += "\\u00";
                out += kHex[c >> 4];
                out += kHex[c & 15];
        }
    }
}

template <class... Args>
std::string format(const char* fmt, Args... args) {
    char buf[64];
    int n = std::snprintf(buf, sizeof buf, fmt, args...);
    // snprintf returns the length of the whole text without its terminator, so 64 or more means
    // that buf holds a cut text.
    if (n >= 0 && static_cast<std::size_t>(n) < sizeof buf) return std::string(buf, static_cast<std::size_t>(n));
    std::string out(static_cast<std::size_t>(n), '\0');  // "%f" of a large float
    std::snprintf(out.data(), out.size() + 1, fmt, args...);
    return out;
}

}  // namespace

JsonNode::JsonNode(JsonValue* value, JsonDocument* json) : JsonNode(value, json, nullptr) {}

JsonNode::JsonNode(JsonValue* value, JsonDocument* json, JsonChunk* run) : m_value(value), _json(json), m_run(run) {
    assert(_json != 0);
}

namespace {

bool isContainer(const JsonValue* v) { return v && (v->type == JSON_OBJECT || v->type == JSON_ARRAY); }

// The first run of children of objects and arrays (the scalars' value shares its storage).
JsonChunk* runsOf(const JsonValue* v) { return isContainer(v) ? v->children : nullptr; }

}  // namespace

// Needs a value and its run. The handle points at the value inside a member, so the address steps
// back to the member's start before the division: the third value of 24-byte members lies 56 bytes
// in, less 8 is 48, which gives index 2.
std::uint32_t JsonNode::indexInRun() const {
    const char* entry = reinterpret_cast<const char*>(m_value) - (m_run->members ? offsetof(JsonMember, value) : 0);
    return static_cast<std::uint32_t>(static_cast<std::size_t>(entry - m_run->entries()) / m_run->stride());
}

const char* JsonNode::nameText() const {
    // Values of a bare run have no name slot in front of them; the bytes there belong to the
    // previous entry or to the run's header.
    if (!m_value || !m_run || !m_run->members) return nullptr;
    // a member's name sits just before its value
    return reinterpret_cast<const JsonMember*>(reinterpret_cast<const char*>(m_value) - offsetof(JsonMember, value))->name;
}

// A linear search in child order, so the first of several equal names wins.
JsonNode JsonNode::child(std::string_view name) const {
    for (JsonChunk* run = runsOf(m_value); run; run = run->next) {
        if (!run->members) continue;
        for (std::uint32_t i = 0; i < run->used; ++i) {
            const char* n = run->nameAt(i);
            if (n && std::string_view(n) == name) return JsonNode(run->at(i), _json, run);
        }
    }
    return JsonNode(nullptr, _json);
}

JsonNode JsonNode::firstChild() const {
    JsonChunk* run = runsOf(m_value);
    // Entry 0 may be read unchecked because a linked run holds at least one child.
    return run ? JsonNode(run->at(0), _json, run) : JsonNode(nullptr, _json);
}

JsonNode JsonNode::nextSibling() const {
    if (!m_value || !m_run) return JsonNode(nullptr, _json);
    const std::uint32_t next = indexInRun() + 1;
    if (next < m_run->used) return JsonNode(m_run->at(next), _json, m_run);
    JsonChunk* run = m_run->next;
    return run ? JsonNode(run->at(0), _json, run) : JsonNode(nullptr, _json);
}

JsonNode JsonNode::at(int index) const {
    if (!m_value || m_value->type != JSON_ARRAY || index < 0) return JsonNode(nullptr, _json);
    auto i = static_cast<std::uint32_t>(index);
    for (JsonChunk* run = m_value->children; run; run = run->next) {
        if (i < run->used) return JsonNode(run->at(i), _json, run);
        // Index 5 over two runs of 4 becomes 1 here and then picks entry 1 of the second run.
        i -= run->used;
    }
    return JsonNode(nullptr, _json);
}

int JsonNode::childCount() const { return isContainer(m_value) ? static_cast<int>(m_value->count) : 0; }

// The end is a null run at index 0, which is the state the iterator reaches after the last entry
// and also the start for an empty container.
JsonNode::Range JsonNode::children() const { return {Iterator(runsOf(m_value), _json), Iterator(nullptr, _json)}; }

std::string JsonNode::asString(const std::string& defaultValue) const {
    if (!m_value) return defaultValue;
    switch (m_value->type) {
        // setString stores the empty text as null, so such a string reads as the default.
        case JSON_STRING: return m_value->stringValue ? std::string(m_value->stringValue) : defaultValue;
        case JSON_INT: return format("%d", m_value->intValue);
        case JSON_FLOAT: return format("%.7f", static_cast<double>(m_value->floatValue));
        case JSON_BOOL: return m_value->intValue ? "true" : "false";
        case JSON_NULL: return "null";
        default: return defaultValue;
    }
}

int JsonNode::asInt(int defaultValue) const {
    if (!m_value) return defaultValue;
    if (m_value->type == JSON_INT) return m_value->intValue;
    if (m_value->type == JSON_FLOAT) {
        // Truncation toward zero; a float beyond int's range (or NaN) would be undefined, so it
        // saturates (NaN gives the default).
        float f = m_value->floatValue;
        if (f != f) return defaultValue;
        // The bound is 2 to the 31st, which a float holds exactly; 2147483647 has no exact float.
        if (f >= 2147483648.0f) return 2147483647;
        if (f <= -2147483648.0f) return -2147483647 - 1;
        return static_cast<int>(f);
    }
    return defaultValue;
}

float JsonNode::asFloat(float defaultValue) const {
    if (!m_value) return defaultValue;
    if (m_value->type == JSON_FLOAT) return m_value->floatValue;
    // Large integers may be rounded: 16777217 becomes 16777216.
    if (m_value->type == JSON_INT) return static_cast<float>(m_value->intValue);
    return defaultValue;
}

bool JsonNode::asBool(bool defaultValue) const {
    if (!m_value || m_value->type != JSON_BOOL) return defaultValue;
    return m_value->intValue != 0;
}

std::string JsonNode::name() const {
    const char* n = nameText();
    return n ? std::string(n) : std::string();
}

JsonNode JsonNode::addChild(std::string_view name, std::int32_t type) const {
    if (!m_value || (m_value->type != JSON_OBJECT && m_value->type != JSON_ARRAY)) return JsonNode(nullptr, _json);
    if (!name.empty()) {
        // Each new name is compared with the earlier named children, so filling an object with n
        // names takes time quadratic in n.
        JsonNode existing = child(name);
        if (existing) return existing;
    }
    // Into the last run when it has room (a named child only into a run of members), else into a
    // new run as large as the children so far: no child moves, and appends stay amortised.
    BlockAllocator& a = _json->allocator();
    // The link ends on the null pointer that closes the chain, in the container or in its last
    // run, so the first run needs no special case.
    JsonChunk** link = &m_value->children;
    JsonChunk* last = nullptr;
    while (*link) {
        last = *link;
        link = &last->next;
    }
    if (!last || last->used == last->capacity || (!name.empty() && !last->members)) {
        constexpr std::uint32_t kLargestRun = 1u << 30;
        // Appending one by one gives runs of 4, 4, 8 and 16. The upper limit keeps the capacity
        // within its 31-bit field.
        const std::uint32_t capacity = std::min(std::max<std::uint32_t>(4, m_value->count), kLargestRun);
        const bool members = !name.empty();
        const std::size_t stride = members ? sizeof(JsonMember) : sizeof(JsonValue);
        last = static_cast<JsonChunk*>(a.allocate(sizeof(JsonChunk) + capacity * stride, alignof(JsonChunk)));
        last->next = nullptr;
        last->used = 0;
        last->capacity = capacity;
        last->members = members ? 1 : 0;
        *link = last;
    }
    const std::uint32_t i = last->used++;
    // The slot is still raw memory, so an unnamed child in a run of members needs its name set to
    // null explicitly.
    if (last->members)
        reinterpret_cast<JsonMember*>(last->entries())[i].name = name.empty() ? nullptr : a.copyText(name);
    JsonValue* v = new (last->at(i)) JsonValue(type);
    // Must match the sum of the runs' used entries: childCount answers from it.
    ++m_value->count;
    return JsonNode(v, _json, last);
}

// The earlier text is not released, so repeated calls grow the document.
void JsonNode::setString(std::string_view text) const {
    if (!m_value || m_value->type != JSON_STRING) return;
    m_value->stringValue = text.empty() ? nullptr : _json->allocator().copyText(text);
}

void JsonNode::setInt(std::int32_t number) const {
    // The type check protects the shared storage: a number written into an object would overwrite
    // its pointer to the children.
    if (m_value && m_value->type == JSON_INT) m_value->intValue = number;
}

void JsonNode::setBool(bool flag) const {
    if (m_value && m_value->type == JSON_BOOL) m_value->intValue = flag ? 1 : 0;
}

// The record is overwritten in place, so other handles to it see the new type. Former children
// leave the tree, even when the type stays the same, but their memory remains.
void JsonNode::setType(std::int32_t type) const {
    if (m_value) *m_value = JsonValue(type);
}

std::string JsonNode::toString(const std::string& separator) const { return write(separator, std::string(), false); }

std::string JsonNode::write(const std::string& separator, const std::string& indent, bool names) const {
    std::string out;
    write(out, separator, indent, names);
    return out;
}

void JsonNode::write(std::string& out, const std::string& separator, const std::string& indent, bool names) const {
    if (!m_value) return;
    const bool oneLine = separator.empty();
    const char* ownName = names ? nameText() : nullptr;
    // The indent is written only in front of a name, so unnamed elements get none.
    if (ownName) {
        out += indent;
        out += '"';
        appendEscaped(out, ownName);
        out += "\" : ";
    }
    switch (m_value->type) {
        case JSON_OBJECT:
        case JSON_ARRAY: {
            // An array holding an object with a = 1 gives [ {   "a" : 1 } ] on one line, the extra
            // two spaces coming from the array's indent.
            const bool object = m_value->type == JSON_OBJECT;
            // On one line only arrays deepen the indent.
            const std::string inner = (object && oneLine) ? indent : indent + "  ";
            out += object ? '{' : '[';
            out += oneLine ? std::string(" ") : separator;
            bool first = true;
            for (JsonNode c : children()) {
                if (!first) {
                    out += ',';
                    out += oneLine ? std::string(" ") : separator;
                }
                first = false;
                c.write(out, separator, inner, true);
            }
            // An empty object comes out with two spaces between its braces, one from the opening
            // and one from here.
            if (oneLine) {
                out += object ? " }" : " ]";
            } else {
                out += separator;
                out += indent;
                out += object ? '}' : ']';
            }
            break;
        }
        // Six decimals, where asString gives seven: 0.5 is written as 0.500000.
        case JSON_FLOAT: out += format("%f", static_cast<double>(m_value->floatValue)); break;
        case JSON_INT: out += format("%d", m_value->intValue); break;
        case JSON_BOOL: out += m_value->intValue ? "true" : "false"; break;
        case JSON_STRING:
            out += '"';
            if (m_value->stringValue) appendEscaped(out, m_value->stringValue);
            out += '"';
            break;
        case JSON_NULL: out += "null"; break;
        default: break;
    }
}
