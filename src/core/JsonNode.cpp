#include "core/JsonNode.h"

#include <cassert>
#include <cstdio>
#include <cstring>

namespace {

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
    if (n >= 0 && static_cast<std::size_t>(n) < sizeof buf) return std::string(buf, static_cast<std::size_t>(n));
    std::string out(static_cast<std::size_t>(n), '\0');  // "%f" of a large float
    std::snprintf(out.data(), out.size() + 1, fmt, args...);
    return out;
}

}  // namespace

JsonNode::JsonNode(JsonValue* value, JsonDocument* json) : m_value(value), _json(json) { assert(_json != 0); }

namespace {

// Children's links are read of objects and arrays only (the scalars' value shares their storage).
JsonValue* firstChildOf(const JsonValue* v) {
    return v && (v->type == JSON_OBJECT || v->type == JSON_ARRAY) ? v->firstChild : nullptr;
}

}  // namespace

JsonNode JsonNode::child(std::string_view name) const {
    if (m_value && (m_value->type == JSON_OBJECT || m_value->type == JSON_ARRAY))
        for (JsonValue* c = m_value->firstChild; c; c = c->nextSibling)
            if (c->name && std::string_view(c->name) == name) return JsonNode(c, _json);
    return JsonNode(nullptr, _json);
}

JsonNode JsonNode::firstChild() const { return JsonNode(firstChildOf(m_value), _json); }

JsonNode JsonNode::nextSibling() const { return JsonNode(m_value ? m_value->nextSibling : nullptr, _json); }

JsonNode JsonNode::at(int index) const {
    if (!m_value || m_value->type != JSON_ARRAY || index < 0) return JsonNode(nullptr, _json);
    JsonValue* c = m_value->firstChild;
    for (; c && index > 0; --index) c = c->nextSibling;
    return JsonNode(c, _json);
}

int JsonNode::childCount() const {
    int n = 0;
    if (m_value && (m_value->type == JSON_OBJECT || m_value->type == JSON_ARRAY))
        for (JsonValue* c = m_value->firstChild; c; c = c->nextSibling) ++n;
    return n;
}

JsonNode::Range JsonNode::children() const {
    return {Iterator(firstChildOf(m_value), _json), Iterator(nullptr, _json)};
}

std::string JsonNode::asString(const std::string& defaultValue) const {
    if (!m_value) return defaultValue;
    switch (m_value->type) {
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
        if (f >= 2147483648.0f) return 2147483647;
        if (f <= -2147483648.0f) return -2147483647 - 1;
        return static_cast<int>(f);
    }
    return defaultValue;
}

float JsonNode::asFloat(float defaultValue) const {
    if (!m_value) return defaultValue;
    if (m_value->type == JSON_FLOAT) return m_value->floatValue;
    if (m_value->type == JSON_INT) return static_cast<float>(m_value->intValue);
    return defaultValue;
}

bool JsonNode::asBool(bool defaultValue) const {
    if (!m_value || m_value->type != JSON_BOOL) return defaultValue;
    return m_value->intValue != 0;
}

std::string JsonNode::name() const { return m_value && m_value->name ? std::string(m_value->name) : std::string(); }

JsonNode JsonNode::addChild(std::string_view name, std::int32_t type) const {
    if (!m_value || (m_value->type != JSON_OBJECT && m_value->type != JSON_ARRAY)) return JsonNode(nullptr, _json);
    if (!name.empty()) {
        JsonNode existing = child(name);
        if (existing) return existing;
    }
    BlockAllocator& a = _json->allocator();
    JsonValue* v = a.newValue(type);
    if (!name.empty()) v->name = a.copyText(name);
    m_value->append(v);
    return JsonNode(v, _json);
}

void JsonNode::setString(std::string_view text) const {
    if (!m_value || m_value->type != JSON_STRING) return;
    m_value->stringValue = text.empty() ? nullptr : _json->allocator().copyText(text);
}

void JsonNode::setInt(std::int32_t number) const {
    if (m_value && m_value->type == JSON_INT) m_value->intValue = number;
}

void JsonNode::setBool(bool flag) const {
    if (m_value && m_value->type == JSON_BOOL) m_value->intValue = flag ? 1 : 0;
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
    if (m_value->name && names) {
        out += indent;
        out += '"';
        appendEscaped(out, m_value->name);
        out += "\" : ";
    }
    switch (m_value->type) {
        case JSON_OBJECT:
        case JSON_ARRAY: {
            const bool object = m_value->type == JSON_OBJECT;
            // On one line only arrays deepen the indent.
            const std::string inner = (object && oneLine) ? indent : indent + "  ";
            out += object ? '{' : '[';
            out += oneLine ? std::string(" ") : separator;
            for (JsonValue* c = m_value->firstChild; c; c = c->nextSibling) {
                if (c != m_value->firstChild) {
                    out += ',';
                    out += oneLine ? std::string(" ") : separator;
                }
                JsonNode(c, _json).write(out, separator, inner, true);
            }
            if (oneLine) {
                out += object ? " }" : " ]";
            } else {
                out += separator;
                out += indent;
                out += object ? '}' : ']';
            }
            break;
        }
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
