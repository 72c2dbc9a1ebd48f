/*
 * Reads typed values from XML attributes and element texts, builds elements, and loads documents
 * from text or data files. The attribute readers go through findAttr and the text readers through
 * GetText; a null from either selects the caller's default, so a null element needs no check
 * beforehand. Both ways of loading end in parseInto, which empties the document before parsing.
 */
#include "core/XmlUtils.h"

#include <tinyxml.h>

#include <cstdio>
#include <vector>

#include "core/Device.h"
#include "core/StringUtils.h"
#include "kit/ofLog.h"
#include "kit/ofUtils.h"
#include "kit/ofxXmlSettings.h"

namespace {

const char* findAttr(const TiXmlElement* element, const std::string& name) {
    if (!element || name.empty()) return nullptr;
    return element->Attribute(name.c_str());
}

float leadingFloat(const std::string& text) { return static_cast<float>(leadingDouble(text)); }

std::vector<std::string> blankCommaPieces(const std::string& text) {
    std::vector<std::string> pieces;
    split(pieces, text, " ,", true);
    return pieces;
}

// CR-LF and lone CR become LF, as files written on any system read the same.
std::string unixLineEnds(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

bool parseInto(const std::string& text, TiXmlDocument* document, const std::string& source) {
    if (!document) return false;
    // Cleared before the empty-text check, so a reused document never keeps its former tree or
    // error after a failed parse.
    document->Clear();
    document->ClearError();
    if (text.empty()) return false;
    if (!ofxParseXmlText(*document, unixLineEnds(text))) {
        ofLogError("Xml") << source << ":" << document->ErrorRow() << ":" << document->ErrorCol()
                          << ": cannot parse XML: " << document->ErrorDesc();
        document->Clear();  // no half-read tree for callers that ignore the result
        return false;
    }
    return true;
}

}  // namespace

std::string xmlAttrString(const TiXmlElement* element, const std::string& name, const std::string& def) {
    const char* v = findAttr(element, name);
    return v ? std::string(v) : def;
}

int xmlAttrInt(const TiXmlElement* element, const std::string& name, int def) {
    const char* v = findAttr(element, name);
    return v ? leadingInt(v) : def;
}

float xmlAttrFloat(const TiXmlElement* element, const std::string& name, float def) {
    const char* v = findAttr(element, name);
    return v ? leadingFloat(v) : def;
}

float xmlAttrChecked(const TiXmlElement* element, const std::string& name, float def, DataRange range,
                     const std::string& file) {
    const char* v = findAttr(element, name);
    if (!v) return def;
    // The element is not null here, since findAttr returned a value. The position is put together
    // only for a present attribute and has the form "file:row: element attribute".
    const std::string where = file + ":" + std::to_string(element->Row()) + ": " + element->ValueStr() + " " + name;
    return static_cast<float>(checkedNumber(v, range, def, where));
}

unsigned xmlAttrHex(const TiXmlElement* element, const std::string& name, unsigned def) {
    const char* v = findAttr(element, name);
    if (!v) return def;
    bool whole = false;
    const unsigned value = parseHex(v, &whole);
    // A partly hexadecimal text such as "12zz" gives the default rather than 0x12. A present but
    // empty attribute counts as consumed and gives 0.
    return whole ? value : def;
}

// "3" gives 3, while "2,5" draws a random number between the two on each call, so a caller that
// needs a stable value must keep the result.
float xmlAttrFloatRange(const TiXmlElement* element, const std::string& name, float def) {
    const char* v = findAttr(element, name);
    if (!v) return def;
    const auto pieces = blankCommaPieces(v);
    if (pieces.empty()) return def;
    const float low = leadingFloat(pieces[0]);
    if (pieces.size() == 1) return low;
    const float high = leadingFloat(pieces[1]);
    if (low == high) return low;
    return ofRandom(low, high);
}

ofPoint xmlAttrPoint(const TiXmlElement* element, const std::string& name, const ofPoint& def) {
    const char* v = findAttr(element, name);
    if (!v) return def;
    const auto pieces = blankCommaPieces(v);
    // Starting from the default keeps its z and any missing coordinate: "5" over (1, 2) gives (5,
    // 2), whereas parsePoint2 would use 5 for both.
    ofPoint p = def;
    if (pieces.size() > 0) p.x = leadingFloat(pieces[0]);
    if (pieces.size() > 1) p.y = leadingFloat(pieces[1]);
    return p;
}

ofPoint xmlAttrPointXY(const TiXmlElement* element, const std::string& prefix, float defX, float defY, float z) {
    return ofPoint(xmlAttrFloat(element, prefix + "_x", defX), xmlAttrFloat(element, prefix + "_y", defY), z);
}

std::string xmlText(const TiXmlElement* element, const std::string& def) {
    const char* t = element ? element->GetText() : nullptr;
    return t ? std::string(t) : def;
}

int xmlTextInt(const TiXmlElement* element, int def) {
    const char* t = element ? element->GetText() : nullptr;
    return t ? leadingInt(t) : def;
}

float xmlTextFloat(const TiXmlElement* element, float def) {
    const char* t = element ? element->GetText() : nullptr;
    return t ? leadingFloat(t) : def;
}

TiXmlElement* xmlAddElement(TiXmlNode* parent, const std::string& name) {
    if (!parent || name.empty()) return nullptr;
    // The tree takes ownership of the new element, so the returned pointer must not be deleted and
    // is valid only as long as the tree keeps it.
    return parent->LinkEndChild(new TiXmlElement(name.c_str()))->ToElement();
}

TiXmlElement* xmlAddText(TiXmlElement* element, const std::string& text) {
    // An empty text adds no node, so an otherwise empty element later reads as the caller's
    // default through xmlText, not as an empty string.
    if (element && !text.empty()) element->LinkEndChild(new TiXmlText(text.c_str()));
    return element;
}

TiXmlElement* xmlAddIntText(TiXmlElement* element, int number) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d", number);
    return xmlAddText(element, buf);
}

bool xmlParseText(const std::string& text, TiXmlDocument* document) {
    return parseInto(text, document, "<text>");
}

bool xmlLoadFile(TiXmlDocument* document, const std::string& path) {
    if (!document || path.empty()) return false;
    Device* device = getDevice();
    std::string content;
    // An unreadable file leaves the document as it was, unlike an empty or malformed one, which
    // leaves it cleared.
    if (!device || !device->readDataFile(path, content)) {
        ofLogVerbose("Xml") << path << ": cannot be read";
        return false;
    }
    // Handled here because parseInto refuses an empty text without logging anything.
    if (content.empty()) {
        ofLogError("Xml") << path << ": the file is empty";
        document->Clear();
        return false;
    }
    return parseInto(content, document, path);
}
