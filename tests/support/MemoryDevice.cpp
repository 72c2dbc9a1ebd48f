/*
 * Serves files, listings, prices and ids from memory. Two maps from path to text stand for the
 * disk, so a folder is mostly just a path prefix ending in "/". Writes and removals change the
 * documents map alone, while a listing joins both maps. addDataTree is the one method here that
 * reads the real disk.
 */
#include "MemoryDevice.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace zs::test {

std::string MemoryDevice::generateGuid() {
    char buf[40];
    // The counter goes up before printing, so a fresh device's first id ends in 000000000001.
    std::snprintf(buf, sizeof buf, "00000000-0000-0000-0000-%012d", ++guidCounter);
    return buf;
}

bool MemoryDevice::readDataFile(const std::string& path, std::string& out) {
    auto it = dataFiles.find(path);
    if (it == dataFiles.end()) return false;
    // Appends, so text the caller already holds in out stays in front.
    out += it->second;
    return true;
}

bool MemoryDevice::readDocumentFile(const std::string& path, std::string& out) {
    auto it = documents.find(path);
    if (it == documents.end()) return false;
    out += it->second;
    return true;
}

bool MemoryDevice::writeDocumentFile(const std::string& path, const std::string& data) {
    ++writeAttempts;
    if (failWrites) return false;
    documents[path] = data;
    ++writeCounts[path];
    return true;
}

bool MemoryDevice::listFolder(const std::string& folder, std::vector<FolderEntry>& entries) {
    std::string prefix = folder;
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
    std::vector<FolderEntry> found;
    auto collect = [&](const std::map<std::string, std::string>& files) {
        for (const auto& [path, content] : files) {
            if (path.compare(0, prefix.size(), prefix) != 0) continue;
            std::string rest = path.substr(prefix.size());
            auto slash = rest.find('/');
            // With folder "saves", "saves/a.txt" gives "a.txt" and false, "saves/old/b.txt" gives
            // "old" and true.
            FolderEntry e{slash == std::string::npos ? rest : rest.substr(0, slash), folder, slash != std::string::npos};
            if (e.name.empty() || e.name[0] == '.') continue;
            // Several files below one subfolder yield the same name; the first stays, and
            // documents are collected before data files.
            bool dup = std::any_of(found.begin(), found.end(), [&](const FolderEntry& f) { return f.name == e.name; });
            if (!dup) found.push_back(e);
        }
    };
    collect(documents);
    collect(dataFiles);
    entries.insert(entries.end(), found.begin(), found.end());
    return true;
}

void MemoryDevice::getPriceList(std::vector<PricedProduct*>& products, std::recursive_mutex* lock,
                      std::function<void()> done) {
    if (lock) lock->lock();
    for (auto* p : products) p->priceText = "$0.99";
    if (lock) lock->unlock();
    // Runs before this call returns, but after the unlock, so it doesn't hold the caller's mutex.
    if (done) done();
}

bool MemoryDevice::createFolder(const std::string& path) {
    if (std::find(folders.begin(), folders.end(), path) != folders.end()) return false;
    folders.push_back(path);
    return true;
}

bool MemoryDevice::removeFolder(const std::string& path) {
    if (path.empty()) return false;
    // The closing slash keeps "saves" from also taking "saves2/a.txt".
    std::string prefix = path.back() == '/' ? path : path + "/";
    for (auto it = documents.begin(); it != documents.end();) {
        if (it->first.compare(0, prefix.size(), prefix) == 0)
            it = documents.erase(it);
        else
            ++it;
    }
    folders.erase(std::remove(folders.begin(), folders.end(), path), folders.end());
    return true;
}

void MemoryDevice::addDataTree(const std::string& diskFolder, const std::string& prefix) {
    namespace fs = std::filesystem;
    for (const auto& entry : fs::recursive_directory_iterator(diskFolder)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        // "ui/a.png" under prefix "data" becomes "data/ui/a.png"; a key already there is replaced.
        dataFiles[prefix + "/" + fs::relative(entry.path(), diskFolder).generic_string()] = text.str();
    }
}

std::string sourceDir() {
    const char* dir = std::getenv("ZS_SOURCE_DIR");
    return dir ? dir : ".";
}

}  // namespace zs::test
