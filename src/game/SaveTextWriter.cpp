/*
 * Builds XML text by appending to one string while a stack of open elements tracks the depth. A
 * start tag stays without its closing bracket until a child, a text or the end decides how it
 * finishes, so attributes have to follow begin at once. Printed subtrees are indented again to the
 * current depth.
 */
#include "game/SaveTextWriter.h"

#include <tinyxml.h>

#include "core/Device.h"

void SaveTextWriter::indent(std::size_t depth) { m_out.append(depth, '\t'); }

void SaveTextWriter::closeStartTag() {
    if (!m_startTagOpen) return;
    m_out += ">\n";
    m_startTagOpen = false;
}

void SaveTextWriter::begin(const char* name) {
    if (!m_open.empty()) {
        closeStartTag();
        m_open.back().hasChildren = true;
    }
    indent(m_open.size());
    m_out += '<';
    m_out += name;
    // The stack keeps only the pointer, so the name must stay valid until end has written the
    // closing tag.
    m_open.push_back({name});
    m_startTagOpen = true;
}

void SaveTextWriter::attribute(const char* name, const std::string& value) {
    std::string encoded;
    TiXmlBase::EncodeString(value, &encoded);
    // As TinyXML: single quotes around a value that holds a double quote.
    const char quote = value.find('"') == std::string::npos ? '"' : '\'';
    m_out += ' ';
    m_out += name;
    m_out += '=';
    m_out += quote;
    m_out += encoded;
    m_out += quote;
}

void SaveTextWriter::text(const std::string& value) {
    if (value.empty() || m_open.empty()) return;
    std::string encoded;
    TiXmlBase::EncodeString(value, &encoded);
    m_out += '>';
    m_out += encoded;
    m_startTagOpen = false;
    m_open.back().hasText = true;
}

void SaveTextWriter::end() {
    if (m_open.empty()) return;
    const Open open = m_open.back();
    m_open.pop_back();
    if (m_startTagOpen) {
        m_out += " />\n";
        m_startTagOpen = false;
        return;
    }
    // After children the closing tag starts a line of its own, indented by the depth left after
    // the pop; after a text it follows directly.
    if (!open.hasText) indent(m_open.size());
    m_out += "</";
    m_out += open.name;
    m_out += ">\n";
}

std::string printSaveTree(const TiXmlNode& node) {
    TiXmlPrinter printer;
    printer.SetIndent("\t");
    printer.SetLineBreak("\n");
    node.Accept(&printer);
    return printer.Str();
}

std::string keepFileAside(const std::string& path, const std::string& text) {
    Device* device = getDevice();
    if (!device) return {};
    // Tries .broken, then .broken.1 up to .broken.999. A failed write to the first free name ends
    // the search with an empty result.
    for (int i = 0; i < 1000; ++i) {
        const std::string aside = path + ".broken" + (i == 0 ? std::string() : "." + std::to_string(i));
        if (device->fileExists(aside)) continue;
        return device->writeDocumentFile(aside, text) ? aside : std::string();
    }
    return {};
}

void SaveTextWriter::appendTree(const TiXmlElement& element) { appendPrinted(printSaveTree(element)); }

void SaveTextWriter::appendPrinted(const std::string& printed) {
    if (!m_open.empty()) {
        closeStartTag();
        m_open.back().hasChildren = true;
    }
    // Every line break of the printed text ends a line (texts and values encode theirs).
    std::size_t start = 0;
    while (start < printed.size()) {
        std::size_t end = printed.find('\n', start);
        if (end == std::string::npos) end = printed.size();
        // The line keeps its own tabs and gets the current depth on top: one tab at depth 2
        // becomes three.
        indent(m_open.size());
        m_out.append(printed, start, end - start);
        m_out += '\n';
        start = end + 1;
    }
}
