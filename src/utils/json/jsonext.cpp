/*
 * Loads, parses and saves JSON through the device, and builds or reads simple nodes. Both loaders
 * share fromFile, which passes the text on to parse() with the path as the place to name in the
 * log. Loading yields a document whatever happens, so a caller who must tell a broken file from an
 * empty one has to ask the document's failed(). Saving reports through its return value instead.
 */
#include "utils/json/jsonext.h"

#include "core/Device.h"
#include "kit/ofLog.h"

namespace jsonext {

namespace {

std::unique_ptr<JsonDocument> fromFile(const std::string& path, bool data) {
    std::string text;
    Device* device = getDevice();
    bool read = device && (data ? device->readDataFile(path, text) : device->readDocumentFile(path, text));
    // Built directly and not through parse(), so a missing file or a missing device leaves no
    // parse error in the log.
    if (!read) return std::make_unique<JsonDocument>("");
    return parse(text, path);
}

}  // namespace

std::unique_ptr<JsonDocument> parse(std::string_view text, const std::string& where) {
    // The failed document is returned like a good one; the log line is the sole difference here.
    auto doc = std::make_unique<JsonDocument>(text);
    if (doc->failed())
        ofLogError("Json") << where << ":" << doc->errorLine() << ": " << doc->errorDescription() << " (byte "
                           << doc->errorPosition() << ")";
    return doc;
}

std::unique_ptr<JsonDocument> loadDataFile(const std::string& path) { return fromFile(path, true); }

std::unique_ptr<JsonDocument> loadDocumentFile(const std::string& path) { return fromFile(path, false); }

bool saveDocumentFile(const std::string& path, const JsonDocument& doc) {
    Device* device = getDevice();
    // Checked apart from the write below so that the log tells a missing device from a failed
    // write.
    if (!device) {
        ofLogError("Json") << path << ": no device to write with";
        return false;
    }
    if (!device->writeDocumentFile(path, doc.toString())) {
        ofLogError("Json") << path << ": could not be written";
        return false;
    }
    return true;
}

JsonNode addString(const JsonNode& parent, std::string_view name, std::string_view text) {
    JsonNode n = parent.addChild(name, JSON_STRING);
    n.setString(text);
    return n;
}

JsonNode addInt(const JsonNode& parent, std::string_view name, int number) {
    JsonNode n = parent.addChild(name, JSON_INT);
    n.setInt(number);
    return n;
}

JsonNode addBool(const JsonNode& parent, std::string_view name, bool flag) {
    JsonNode n = parent.addChild(name, JSON_BOOL);
    n.setBool(flag);
    return n;
}

// Each child gives exactly one entry, in order, so indexes match those of the array. For an object
// the member names are lost.
std::vector<std::string> stringList(const JsonNode& node) {
    std::vector<std::string> out;
    if (node.type() == JSON_ARRAY || node.type() == JSON_OBJECT)
        for (JsonNode e : node.children()) out.push_back(e.getString());
    return out;
}

std::vector<int> intList(const JsonNode& node) {
    std::vector<int> out;
    if (node.type() == JSON_ARRAY || node.type() == JSON_OBJECT)
        for (JsonNode e : node.children()) out.push_back(e.getInt());
    return out;
}

}  // namespace jsonext
