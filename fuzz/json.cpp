// Feeds arbitrary bytes to the JSON parser, then reads, writes and re-parses what it accepted.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/JsonDocument.h"
#include "core/JsonNode.h"

namespace {

// What keeps the written text from parsing back: a float "%f" writes as inf or nan, and an array
// element that carries a name (a name left waiting in an object names the next value).
bool g_unwritable = false;
bool g_hasFloat = false;  // "%f" keeps six decimals, so a float may read back a little different

// Every reader on every value, depth-first.
void walk(const JsonNode& node, int depth, std::int32_t parentType) {
    const JsonValue* v = node.value();
    if (v->type == JSON_FLOAT) {
        g_hasFloat = true;
        if (!(v->floatValue - v->floatValue == 0.0f)) g_unwritable = true;
    }
    if (node.hasName() && parentType == JSON_ARRAY) g_unwritable = true;
    (void)node.asString("d");
    (void)node.asInt(1);
    (void)node.asFloat(1.0f);
    (void)node.asBool(true);
    (void)node.name();
    (void)node.childCount();
    (void)node.at(1);
    (void)node.child("a");
    if (depth > kJsonMaxDepth + 1) __builtin_trap();  // the parser's depth limit did not hold
    for (JsonNode c : node.children()) walk(c, depth + 1, v->type);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    JsonDocument doc(text);
    if (doc.failed()) {
        if (doc.root() || doc.errorPosition() > size || doc.errorLine() < 1) __builtin_trap();
        return 0;
    }
    if (!doc.root()) return 0;  // a text that begins with a zero byte: no root, no error
    g_unwritable = false;
    g_hasFloat = false;
    walk(doc.rootNode(), 0, JSON_NULL);
    std::string written = doc.toString();
    std::string lines = doc.toString("\n");
    JsonDocument again(written);
    if (again.failed() && !g_unwritable) __builtin_trap();
    if (!g_unwritable && !g_hasFloat && again.toString() != written) __builtin_trap();
    doc.addChild("added", JSON_STRING).setString(text.substr(0, 16));
    (void)doc.toString();
    return 0;
}
