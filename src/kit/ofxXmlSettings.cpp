/*
 * Reads, queries and edits an XML document through tag paths such as "a:b:c", on top of TinyXML.
 * Loading replaces the whole document; pushTag then moves the starting point of later paths down
 * to an element, and popTag moves it back. Getters, setters and pushTag locate their element
 * through find, which remembers its last hit to make sequential reads cheap. That cursor and the
 * push stack hold raw pointers into the document, so they have to be dropped before the nodes they
 * point to are deleted.
 */
#include "kit/ofxXmlSettings.h"

#include <tinyxml.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "kit/ofLog.h"

namespace {
std::vector<std::string> splitPath(const std::string& tag) {
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    while (true) {
        auto pos = tag.find(':', start);
        // For the last part pos is npos; the huge count is cut to the end of the text by substr. A
        // tag without a colon gives one part.
        parts.push_back(tag.substr(start, pos - start));
        if (pos == std::string::npos) break;
        start = pos + 1;
    }
    return parts;
}

// Counts only siblings with this name, from 0; a null parent or a negative index finds nothing.
TiXmlElement* nthChild(TiXmlNode* parent, const std::string& name, int which) {
    if (!parent || which < 0) return nullptr;
    int i = 0;
    for (TiXmlElement* e = parent->FirstChildElement(name.c_str()); e; e = e->NextSiblingElement(name.c_str())) {
        if (i++ == which) return e;
    }
    return nullptr;
}

// The leading decimal integer, as strtol reads it, kept to the int range.
int clampedInt(const char* text) {
    // Text without a leading number gives 0, and "12abc" gives 12. The clamp matters where long is
    // wider than int: 3000000000 becomes INT_MAX there.
    const long v = std::strtol(text, nullptr, 10);
    return static_cast<int>(std::clamp<long>(v, INT_MIN, INT_MAX));
}
// The deepest nesting of start tags in the text, found without parsing. It may count more than
// the parser would (a stray "<" in a text counts as a level), never fewer.
std::size_t nestingDepth(const std::string& text) {
    std::size_t depth = 0;
    std::size_t deepest = 0;
    // Returns the index of the last character of the end mark, because the loop's ++i then steps
    // past it. With no end mark it returns the text size, which ends the scan.
    auto skipPast = [&text](std::size_t from, const char* end) {
        const std::size_t at = text.find(end, from);
        return at == std::string::npos ? text.size() : at + std::char_traits<char>::length(end) - 1;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '<') continue;
        // Comments and CDATA are tested before the general "<!" case because they may contain ">"
        // without ending there.
        if (text.compare(i, 4, "<!--") == 0) {
            i = skipPast(i + 4, "-->");
        } else if (text.compare(i, 9, "<![CDATA[") == 0) {
            i = skipPast(i + 9, "]]>");
        } else if (i + 1 < text.size() && (text[i + 1] == '?' || text[i + 1] == '!')) {
            i = skipPast(i + 2, ">");
        } else if (i + 1 < text.size() && text[i + 1] == '/') {
            // A stray end tag at level 0 must not wrap the unsigned counter.
            if (depth > 0) --depth;
            i = skipPast(i + 2, ">");
        } else {
            // Counted before the tag is known to be empty, so an empty element still adds its
            // level to the maximum: "<a><b/></a>" reaches 2, drops to 1 after b and ends at 0.
            deepest = std::max(deepest, ++depth);
            char quote = 0;
            std::size_t j = i + 1;
            for (; j < text.size(); ++j) {
                const char c = text[j];
                // Inside a quoted attribute value ">" does not end the tag, and only the same kind
                // of quote closes the value.
                if (quote) {
                    if (c == quote) quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '>') {
                    break;
                }
            }
            if (j < text.size() && text[j - 1] == '/') --depth;  // an empty element
            i = j;
        }
    }
    return deepest;
}
}  // namespace

bool ofxParseXmlText(TiXmlDocument& document, const std::string& text) {
    // TinyXML's parser recurses once per level: a text nested deeply enough would overflow the
    // stack. No document of ours comes near this depth.
    constexpr std::size_t kMaxDepth = 500;
    // Must come before Parse, since the recursion it guards against happens inside that call.
    if (nestingDepth(text) > kMaxDepth) {
        document.Clear();
        // TinyXML keeps the first error set on a document, so an older one is cleared to let the
        // new one in.
        document.ClearError();
        // an error the caller sees as any other: it falls back to its default
        document.SetError(TiXmlBase::TIXML_ERROR, nullptr, nullptr, TIXML_ENCODING_UNKNOWN);
        ofLogError("Xml") << "the text is nested deeper than " << kMaxDepth << " levels; it is not read";
        return false;
    }
    constexpr std::size_t kPadding = 4;  // the longest step over one UTF-8 sequence
    // A sequence cut off at the end of the text can carry the parser beyond the terminator; the
    // extra zero bytes keep that step inside the buffer.
    std::string buffer = text;
    buffer.append(kPadding, '\0');
    document.Parse(buffer.c_str(), nullptr, TIXML_ENCODING_UTF8);
    return !document.Error();
}

ofxXmlSettings::ofxXmlSettings() : m_doc(std::make_unique<TiXmlDocument>()) {}
ofxXmlSettings::~ofxXmlSettings() = default;

bool ofxXmlSettings::loadFromBuffer(const std::string& text) {
    // Both point into the old document, which is destroyed two lines below.
    m_cursor = {};
    m_stack.clear();
    m_doc = std::make_unique<TiXmlDocument>();
    if (!ofxParseXmlText(*m_doc, text)) {
        // The message is taken out before the failed document is replaced. A failed load therefore
        // leaves an empty document, not the previous or a half-read one.
        m_error = std::string(m_doc->ErrorDesc()) + " at line " + std::to_string(m_doc->ErrorRow());
        m_doc = std::make_unique<TiXmlDocument>();
        return false;
    }
    m_error.clear();
    return true;
}

bool ofxXmlSettings::loadFile(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        m_error = "cannot open " + path;
        // A file that cannot be opened also discards the earlier content, just as a parse error
        // does.
        m_cursor = {};
        m_stack.clear();
        m_doc = std::make_unique<TiXmlDocument>();
        return false;
    }
    std::string text;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
    std::fclose(f);
    return loadFromBuffer(text);
}

bool ofxXmlSettings::saveFile(const std::string& path) { return m_doc->SaveFile(path.c_str()); }

std::string ofxXmlSettings::toString() const {
    TiXmlPrinter printer;
    m_doc->Accept(&printer);
    return printer.CStr();
}

// With nothing pushed, paths start at the document itself, so their first name is a top-level
// element.
TiXmlNode* ofxXmlSettings::current() const {
    if (m_stack.empty()) return m_doc.get();
    return m_stack.back();
}

// The index applies to the last name only; each level above takes its first match. "a:b" with
// which 2 is the third b in the first a.
TiXmlElement* ofxXmlSettings::find(const std::string& tag, int which) const {
    auto parts = splitPath(tag);
    TiXmlNode* node = current();
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        node = nthChild(node, parts[i], 0);
        if (!node) return nullptr;
    }
    const std::string& name = parts.back();
    if (!node || which < 0) return nullptr;
    // A list read entry by entry asks for the same or the next entry: walk on from the last one
    // found instead of from the first sibling.
    TiXmlElement* e = nullptr;
    int at = 0;
    // Walking on is possible only under the same parent, with the same name and not backwards.
    // From a hit at index 4, entry 6 takes two steps, while entry 2 starts again at the first
    // sibling.
    if (m_cursor.element && m_cursor.parent == node && m_cursor.index <= which && m_cursor.name == name) {
        e = m_cursor.element;
        at = m_cursor.index;
    } else {
        e = node->FirstChildElement(name.c_str());
    }
    for (; e && at < which; ++at) e = e->NextSiblingElement(name.c_str());
    if (!e) return nullptr;
    // Written even from the const getters, so threads sharing one object need a lock for reads as
    // well. Tags added later go to the end of their parent and leave the remembered index correct.
    m_cursor = {node, name, which, e};
    return e;
}

bool ofxXmlSettings::tagExists(const std::string& tag, int which) const { return find(tag, which) != nullptr; }

// Counts the last name under the first match of each level above; a missing level gives 0.
int ofxXmlSettings::getNumTags(const std::string& tag) const {
    auto parts = splitPath(tag);
    TiXmlNode* node = current();
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        node = nthChild(node, parts[i], 0);
        if (!node) return 0;
    }
    int count = 0;
    for (TiXmlElement* e = node->FirstChildElement(parts.back().c_str()); e;
         e = e->NextSiblingElement(parts.back().c_str()))
        ++count;
    return count;
}

bool ofxXmlSettings::pushTag(const std::string& tag, int which) {
    TiXmlElement* e = find(tag, which);
    if (!e) return false;
    // A path adds a single entry however many names it has, so one popTag undoes pushTag("a:b").
    m_stack.push_back(e);
    return true;
}

int ofxXmlSettings::popTag() {
    // Popping with nothing pushed is harmless and stays at the document.
    if (!m_stack.empty()) m_stack.pop_back();
    return getPushLevel();
}

int ofxXmlSettings::getValue(const std::string& tag, int defaultValue, int which) const {
    TiXmlElement* e = find(tag, which);
    // The default stands in for a missing element or one without text; text that is present but
    // not numeric gives 0 instead.
    if (!e || !e->GetText()) return defaultValue;
    return clampedInt(e->GetText());
}

double ofxXmlSettings::getValue(const std::string& tag, double defaultValue, int which) const {
    TiXmlElement* e = find(tag, which);
    if (!e || !e->GetText()) return defaultValue;
    return std::strtod(e->GetText(), nullptr);
}

std::string ofxXmlSettings::getValue(const std::string& tag, const std::string& defaultValue, int which) const {
    TiXmlElement* e = find(tag, which);
    if (!e || !e->GetText()) return defaultValue;
    return e->GetText();
}

bool ofxXmlSettings::attributeExists(const std::string& tag, const std::string& attribute, int which) const {
    TiXmlElement* e = find(tag, which);
    return e && e->Attribute(attribute.c_str());
}

int ofxXmlSettings::getAttribute(const std::string& tag, const std::string& attribute, int defaultValue,
                                 int which) const {
    TiXmlElement* e = find(tag, which);
    const char* v = e ? e->Attribute(attribute.c_str()) : nullptr;
    // The default covers both a missing element and a missing attribute; an attribute that is
    // present but empty gives 0.
    return v ? clampedInt(v) : defaultValue;
}

double ofxXmlSettings::getAttribute(const std::string& tag, const std::string& attribute, double defaultValue,
                                    int which) const {
    TiXmlElement* e = find(tag, which);
    const char* v = e ? e->Attribute(attribute.c_str()) : nullptr;
    return v ? std::strtod(v, nullptr) : defaultValue;
}

std::string ofxXmlSettings::getAttribute(const std::string& tag, const std::string& attribute,
                                         const std::string& defaultValue, int which) const {
    TiXmlElement* e = find(tag, which);
    const char* v = e ? e->Attribute(attribute.c_str()) : nullptr;
    return v ? std::string(v) : defaultValue;
}

int ofxXmlSettings::addTag(const std::string& tag) {
    // Taken before anything is added, the count is the index of the new tag: with two "list:item"
    // present the new one is 2, and with no list yet it is 0.
    int index = getNumTags(tag);
    // The levels of a path "a:b:c" are the first tags of their names, as find() walks them;
    // missing ones are made on the way. The document owns every new element.
    auto parts = splitPath(tag);
    TiXmlNode* node = current();
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        TiXmlNode* next = nthChild(node, parts[i], 0);
        node = next ? next : node->LinkEndChild(new TiXmlElement(parts[i].c_str()));
    }
    node->LinkEndChild(new TiXmlElement(parts.back().c_str()));
    return index;
}

int ofxXmlSettings::setValue(const std::string& tag, const std::string& value, int which) {
    TiXmlElement* e = find(tag, which);
    if (!e) {
        int index = addTag(tag);
        e = find(tag, index);
        // A tag that was not found is appended after the existing ones, whatever index was asked
        // for: which 5 with two present creates and returns 2.
        which = index;
    }
    // The cursor may point at an element below e, which Clear deletes. The push stack needs no
    // such care, because its entries lie above e.
    m_cursor = {};  // the children of e go
    // Removes all children, nested elements included, but keeps the attributes.
    e->Clear();
    e->LinkEndChild(new TiXmlText(value.c_str()));
    return which;
}

int ofxXmlSettings::setValue(const std::string& tag, int value, int which) {
    return setValue(tag, std::to_string(value), which);
}

int ofxXmlSettings::setValue(const std::string& tag, double value, int which) {
    char buf[400];  // "%f" of the largest double has 309 digits before the point
    // Keeps six digits after the point, so 0.0000001 is stored as "0.000000".
    std::snprintf(buf, sizeof buf, "%f", value);
    return setValue(tag, std::string(buf), which);
}

int ofxXmlSettings::setAttribute(const std::string& tag, const std::string& attribute, const std::string& value,
                                 int which) {
    TiXmlElement* e = find(tag, which);
    if (!e) {
        // A missing tag is created without text, and its real index replaces the one asked for. No
        // node is deleted here, so the cursor can stay.
        which = addTag(tag);
        e = find(tag, which);
    }
    e->SetAttribute(attribute.c_str(), value.c_str());
    return which;
}
