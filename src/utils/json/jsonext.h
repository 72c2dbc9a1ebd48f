#pragma once
// The JSON layer as the rest of the program uses it: JsonDocument and JsonNode (core/), plus
// loading and saving through the device with logged parse errors, and one-call builders.
// Main thread only, like the documents themselves.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/JsonDocument.h"
#include "core/JsonNode.h"

namespace jsonext {

// Parses `text`; when it does not parse, logs the message with `where` (a file name or what the
// text is, e.g. "server answer") and the line: "where:3: Bad integer number (byte 41)". Never
// null; a failed document reads as empty.
std::unique_ptr<JsonDocument> parse(std::string_view text, const std::string& where);

// A data file (read-only game data) or a file of the save folder, through the device. A missing
// file gives an empty object without a log line; a broken one is logged as in parse().
std::unique_ptr<JsonDocument> loadDataFile(const std::string& path);
std::unique_ptr<JsonDocument> loadDocumentFile(const std::string& path);
// Writes the document on one line through Device::writeDocumentFile; false (logged) when there is
// no device or the write failed.
bool saveDocumentFile(const std::string& path, const JsonDocument& doc);

// One call for addChild + set: the member (found or made) under `name`. A member that exists with
// another type keeps its type and value (as JsonNode::addChild does).
JsonNode addString(const JsonNode& parent, std::string_view name, std::string_view text);
JsonNode addInt(const JsonNode& parent, std::string_view name, int number);
JsonNode addBool(const JsonNode& parent, std::string_view name, bool flag);

// The elements of an array (or the members of an object) read with getString / getInt; other
// nodes give an empty list.
std::vector<std::string> stringList(const JsonNode& node);
std::vector<int> intList(const JsonNode& node);

}  // namespace jsonext
