#pragma once
// A cursor over an XML document: tags are found by name below the current level, the i-th
// occurrence chosen by "which"; pushTag enters one, popTag leaves it. A path "a:b:c" walks levels.
// Missing tags and attributes give the caller's default.

#include <memory>
#include <string>
#include <vector>

class TiXmlDocument;
class TiXmlElement;
class TiXmlNode;

// Parses text (UTF-8) into the document and returns whether it parsed. TinyXML steps over a whole
// UTF-8 sequence at once, so a lead byte in the last bytes of a text would carry it past the end
// and on through whatever memory follows; this parses a copy followed by zero bytes, which stop it.
// A text nested more than 500 levels deep is refused (logged, the document left empty with its
// error set) before the parser's recursion could overflow the stack. Every XML text is read here.
bool ofxParseXmlText(TiXmlDocument& document, const std::string& text);

class ofxXmlSettings {
public:
    ofxXmlSettings();
    ~ofxXmlSettings();
    ofxXmlSettings(const ofxXmlSettings&) = delete;
    ofxXmlSettings& operator=(const ofxXmlSettings&) = delete;

    // Parses the text; false (and an empty document) when it is not XML.
    bool loadFromBuffer(const std::string& text);
    // Reads a file from the file system; false when it cannot be read or parsed.
    bool loadFile(const std::string& path);
    bool saveFile(const std::string& path);
    std::string toString() const;
    // The parser's message for the last failed load ("" after success).
    const std::string& lastError() const { return m_error; }

    bool tagExists(const std::string& tag, int which = 0) const;
    int getNumTags(const std::string& tag) const;
    bool pushTag(const std::string& tag, int which = 0);
    int popTag();  // the level after leaving
    int getPushLevel() const { return static_cast<int>(m_stack.size()); }

    int getValue(const std::string& tag, int defaultValue, int which = 0) const;
    double getValue(const std::string& tag, double defaultValue, int which = 0) const;
    std::string getValue(const std::string& tag, const std::string& defaultValue, int which = 0) const;
    std::string getValue(const std::string& tag, const char* defaultValue, int which = 0) const {
        return getValue(tag, std::string(defaultValue), which);
    }

    bool attributeExists(const std::string& tag, const std::string& attribute, int which = 0) const;
    int getAttribute(const std::string& tag, const std::string& attribute, int defaultValue, int which = 0) const;
    double getAttribute(const std::string& tag, const std::string& attribute, double defaultValue, int which = 0) const;
    std::string getAttribute(const std::string& tag, const std::string& attribute, const std::string& defaultValue,
                             int which = 0) const;
    std::string getAttribute(const std::string& tag, const std::string& attribute, const char* defaultValue,
                             int which = 0) const {
        return getAttribute(tag, attribute, std::string(defaultValue), which);
    }

    // Adds a tag at the current level and returns its index among tags of that name.
    int addTag(const std::string& tag);
    // Sets the text of the i-th tag, creating it when it does not exist.
    int setValue(const std::string& tag, const std::string& value, int which = 0);
    int setValue(const std::string& tag, int value, int which = 0);
    int setValue(const std::string& tag, double value, int which = 0);
    int setAttribute(const std::string& tag, const std::string& attribute, const std::string& value, int which = 0);

private:
    TiXmlNode* current() const;
    TiXmlElement* find(const std::string& tag, int which) const;

    std::unique_ptr<TiXmlDocument> m_doc;
    std::vector<TiXmlElement*> m_stack;  // not owned: elements of m_doc
    std::string m_error;
    // The last element find() answered, to walk on from. Elements are only ever added behind
    // their siblings or go with a new document or a cleared parent, which reset it.
    struct Cursor {
        TiXmlNode* parent = nullptr;  // not owned
        std::string name;
        int index = 0;
        TiXmlElement* element = nullptr;  // not owned
    };
    mutable Cursor m_cursor;
};
