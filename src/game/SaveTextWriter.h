#pragma once
// Writes an XML save text straight into a string, byte for byte as TinyXML's printer prints the
// same tree with a tab per level and "\n" line breaks (no declaration), without building the tree.
// Subtrees that other code fills through TinyXML elements are printed with appendTree.

#include <string>
#include <vector>

class TiXmlElement;
class TiXmlNode;

// The node as TinyXML's printer prints a save: a tab per level, "\n" after each line.
std::string printSaveTree(const TiXmlNode& node);
// Writes an unreadable save file's text beside it, as path + ".broken" (or ".broken.1" ... when
// taken), so that the next save does not destroy it. The path written; empty when none could be.
std::string keepFileAside(const std::string& path, const std::string& text);

class SaveTextWriter {
public:
    // Opens an element as a child of the open one (or at the top).
    void begin(const char* name);
    // An attribute of the element just begun (before any child or text).
    void attribute(const char* name, const std::string& value);
    // The element's only content; an empty text adds nothing (as xmlAddText).
    void text(const std::string& value);
    // Closes the innermost open element.
    void end();
    // A whole element as a child of the open one, printed by TinyXML.
    void appendTree(const TiXmlElement& element);
    // The same with the element already printed by printSaveTree (a tree printed on another thread).
    void appendPrinted(const std::string& printed);

    // The text so far; every element must be closed.
    const std::string& str() const { return m_out; }
    std::string take() { return std::move(m_out); }

private:
    struct Open {
        const char* name;
        bool hasChildren = false;
        bool hasText = false;
    };
    void closeStartTag();
    void indent(std::size_t depth);

    std::string m_out;
    std::vector<Open> m_open;
    bool m_startTagOpen = false;
};
