// Feeds arbitrary text to the property and dictionary readers of save files and to the kit's XML
// settings reader. A table read from a save, written and read again, must come back the same
// (when its texts are valid UTF-8: TinyXML reads a broken sequence over the entity after it; and
// up to runs of white space, which TinyXML condenses); so must a dictionary line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <tinyxml.h>

#include "core/Dictionary.h"
#include "core/StringStringProperty.h"
#include "core/XmlUtils.h"
#include "kit/ofLog.h"
#include "kit/ofxXmlSettings.h"

namespace {

std::string printed(const TiXmlNode& node) {
    TiXmlPrinter printer;
    node.Accept(&printer);
    return printer.CStr();
}

bool validUtf8(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t n = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3
                                                : (lead & 0xF8) == 0xF0 ? 4 : 0;
        if (n == 0 || i + n > text.size()) return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}

// Runs of white space as one blank, none at the ends.
std::string folded(const std::string& text) {
    std::string out;
    bool blank = false;
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            blank = !out.empty();
            continue;
        }
        if (blank) out += ' ';
        blank = false;
        out += c;
    }
    return out;
}

bool sameTables(const StringStringProperty& a, const StringStringProperty& b) {
    if (a.properties().size() != b.properties().size()) return false;
    for (const auto& [key, value] : a.properties())
        if (!b.hasProperty(key) || folded(b.getPropertyOr(key, "")) != folded(value)) return false;
    return true;
}

void walk(ofxXmlSettings& xml, int depth) {
    if (depth > 4) return;
    for (const char* tag : {"a", "b", "a:b", "Properties", "Property"}) {
        const int n = xml.getNumTags(tag);
        for (int i = 0; i < n && i < 3; ++i) {
            (void)xml.getValue(tag, 0, i);
            (void)xml.getValue(tag, 0.0, i);
            (void)xml.getAttribute(tag, "key", "", i);
            if (xml.pushTag(tag, i)) {
                walk(xml, depth + 1);
                xml.popTag();
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        ofSetLogLevel(OF_LOG_SILENT);
        return true;
    }();
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);

    Dictionary dictionary(text);
    const std::string line = dictionary.toString();
    if (Dictionary(line).entries() != dictionary.entries()) std::abort();

    ofxXmlSettings xml;
    if (xml.loadFromBuffer(text)) {
        walk(xml, 0);
        xml.setValue("a:b", "c");
        xml.setAttribute("a:d", "k", "v");
        if (xml.getValue("a:b", "") != "c" || xml.getAttribute("a:d", "k", "") != "v") std::abort();
    }

    TiXmlDocument document;
    if (!xmlParseText(text, &document) || !document.RootElement()) return 0;
    StringStringProperty properties;
    if (!properties.load(document.RootElement())) return 0;
    for (const auto& [key, value] : properties.properties())
        if (!validUtf8(key) || !validUtf8(value)) return 0;
    TiXmlDocument written;
    TiXmlElement* root = xmlAddElement(&written, "Game");
    properties.save(root);
    TiXmlDocument reread;
    if (!xmlParseText(printed(written), &reread)) std::abort();
    StringStringProperty again;
    if (!again.load(reread.RootElement()) || !sameTables(again, properties)) std::abort();
    return 0;
}
