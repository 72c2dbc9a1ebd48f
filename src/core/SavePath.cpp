/*
 * Holds the active save folder and joins file names to it, trimming extra slashes on both sides of
 * the joint.
 */
#include "core/SavePath.h"

namespace {
std::string& folderStore() {
    static std::string folder;
    return folder;
}
}  // namespace

void setSaveFolder(const std::string& folder) { folderStore() = folder; }
std::string getSaveFolder() { return folderStore(); }

std::string getSavePath(const std::string& fileName) {
    std::string folder = folderStore();
    if (folder.empty()) return fileName;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    // The root becomes empty so that the join gives "/a.xml", not "//a.xml".
    if (folder == "/") folder.clear();
    std::size_t start = 0;
    while (start < fileName.size() && fileName[start] == '/') ++start;
    return folder + "/" + fileName.substr(start);
}
