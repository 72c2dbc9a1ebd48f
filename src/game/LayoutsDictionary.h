#pragma once
// Stable keys for the layout names that saved notifications open: data/layouts_dictionary.xml maps
// each key (an element's name) to a layout name (its text), so a record saved with a key opens
// whatever layout the key names now. Main thread only.
//
//   <Layouts><achievements>Achievements</achievements><artifacts>ArtifactsMenu</artifacts></Layouts>

#include <string>
#include <utility>
#include <vector>

class LayoutsDictionary {
public:
    static constexpr const char* kFile = "data/layouts_dictionary.xml";

    LayoutsDictionary() = default;
    // Replaces the entries by the document's; false (and empty) for text that is no XML document
    // with a root element.
    bool parse(const std::string& text);

    // The text of the key's entry; "" for an unknown or empty key.
    std::string lookupLayoutKey(const std::string& key) const;
    // The key of the first entry, in document order, whose text is the text; "" for none or "".
    std::string findLayoutKey(const std::string& text) const;
    std::size_t size() const { return m_entries.size(); }

    // The dictionary of the installed application's data folder, read through the device on first
    // use and kept (a missing or broken file gives an empty one, logged once).
    static const LayoutsDictionary& shared();
    // The next shared() reads the file again (after the data folder or the file changed).
    static void forgetShared();

private:
    std::vector<std::pair<std::string, std::string>> m_entries;  // key, text; document order
};

// Through LayoutsDictionary::shared().
std::string lookupLayoutKey(const std::string& key);
std::string findLayoutKey(const std::string& text);
