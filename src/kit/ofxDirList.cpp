/*
 * Reads a folder into two parallel lists, names and folder flags, that share one index. The
 * allowed extensions are set beforehand and stay in force for later listings until reset, while
 * each listDir replaces the previous result.
 */
#include "kit/ofxDirList.h"

#include <algorithm>
#include <cctype>
#include <dirent.h>
#include <sys/stat.h>

namespace {
std::string lower(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
}  // namespace

void ofxDirList::allowExt(const std::string& extension) { m_extensions.push_back(lower(extension)); }

void ofxDirList::reset() {
    m_extensions.clear();
    m_names.clear();
    m_folders.clear();
    m_folder.clear();
}

std::string ofxDirList::getPath(int i) const {
    if (m_folder.empty() || m_folder.back() == '/') return m_folder + getName(i);
    return m_folder + "/" + getName(i);
}

int ofxDirList::listDir(const std::string& folder) {
    m_folder = folder;
    m_names.clear();
    m_folders.clear();
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return 0;
    std::vector<std::pair<std::string, bool>> found;
    while (dirent* e = readdir(dir)) {
        std::string name = e->d_name;
        if (name.empty() || name[0] == '.') continue;
        std::string full = (folder.empty() || folder.back() == '/') ? folder + name : folder + "/" + name;
        struct stat st{};
        // lstat does not follow links, so a link to a folder counts as a file and must pass the
        // extension filter. An entry that cannot be examined counts as a file too.
        bool isDir = lstat(full.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
        if (!isDir && !m_extensions.empty()) {
            auto dot = name.rfind('.');
            // The text after the last point decides: "a.tar.gz" is tested as "gz", and a name
            // without a point as an empty extension.
            std::string ext = dot == std::string::npos ? std::string() : lower(name.substr(dot + 1));
            if (std::find(m_extensions.begin(), m_extensions.end(), ext) == m_extensions.end()) continue;
        }
        found.emplace_back(name, isDir);
    }
    closedir(dir);
    std::sort(found.begin(), found.end());
    for (auto& [name, isDir] : found) {
        m_names.push_back(name);
        m_folders.push_back(isDir);
    }
    return size();
}
