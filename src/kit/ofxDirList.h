#pragma once
// Lists the entries of a folder, sorted by name so results never depend on the file system's order.
// Names beginning with '.' are skipped.

#include <string>
#include <vector>

class ofxDirList {
public:
    // Only files with one of these extensions (without the point, compared without case) are listed;
    // folders are always listed. No extension allowed means every entry.
    void allowExt(const std::string& extension);
    // Lists the folder; returns the number of entries (0 when it cannot be read).
    int listDir(const std::string& folder);
    int size() const { return static_cast<int>(m_names.size()); }
    const std::string& getName(int i) const { return m_names.at(static_cast<size_t>(i)); }
    // The folder joined with the name by '/'.
    std::string getPath(int i) const;
    bool isFolder(int i) const { return m_folders.at(static_cast<size_t>(i)); }
    void reset();

private:
    std::vector<std::string> m_extensions;
    std::string m_folder;
    std::vector<std::string> m_names;
    std::vector<bool> m_folders;
};
