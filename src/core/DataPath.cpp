/*
 * Turns names into paths by probing the file system. A lookup takes one copy of the settings under
 * the lock and works on that copy, so the disk is probed without holding the lock and a root
 * changed meanwhile cannot mix into a running lookup. The setters change their one field under the
 * same lock.
 */
#include "core/DataPath.h"

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <string_view>
#include <system_error>

#include "core/StringUtils.h"

namespace {

struct Settings {
    std::string dataRoot = "data/";
    std::string documentsRoot = "documents/";
    std::string localeFolder;
    bool enabled = true;
};

std::mutex g_lock;
Settings g_settings;  // guarded by g_lock

Settings snapshot() {
    std::lock_guard<std::mutex> guard(g_lock);
    return g_settings;
}

constexpr std::string_view kLocMarker = "{loc}";

// Rewrites path only on a hit under a root. Root and name are joined as plain text, so a root must
// carry its own trailing slash: "data/" and "a.png" give "data/a.png".
bool existsUnderRoots(std::string& path, const Settings& s) {
    if (fileExists(path)) return true;
    for (const std::string* root : {&s.documentsRoot, &s.dataRoot}) {
        std::string candidate = *root + path;
        if (fileExists(candidate)) {
            path = std::move(candidate);
            return true;
        }
    }
    return false;
}

}  // namespace

bool fileExists(const std::string& path) {
    if (path.empty()) return false;
    // The error_code form reports a failed lookup as false where the other overload would throw.
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

bool fileExistsWithRoots(std::string& path) { return existsUnderRoots(path, snapshot()); }

std::string ofToDataPath(std::string path, bool makeAbsolute) {
    const Settings s = snapshot();
    const std::size_t marker = path.find(kLocMarker);
    if (marker != std::string::npos) {
        const std::size_t after = marker + kLocMarker.size();
        // With the folder "de", "img/{loc}/a.png" is tried as "img/de/a.png". The attempt uses its
        // own string, so after a miss path still holds the marker and becomes "img/a.png" below.
        if (!s.localeFolder.empty()) {
            std::string candidate = path.substr(0, marker) + s.localeFolder + path.substr(after);
            if (existsUnderRoots(candidate, s)) return candidate;
        }
        // the marker and the "/" that normally follows it
        path.erase(marker, std::min(kLocMarker.size() + 1, path.size() - marker));
    }
    // A file that is found returns here, before makeAbsolute is looked at.
    if (existsUnderRoots(path, s)) return path;
    if (!s.enabled) return path;

    const bool absolute = !path.empty() && path[0] == '/';
    const bool drive = path.size() > 1 && path[1] == ':';
    // Keeps a name such as "data/a.png" from becoming "data/data/a.png".
    const bool underDataRoot = path.compare(0, s.dataRoot.size(), s.dataRoot) == 0;
    if (path.empty() || (!absolute && !drive && !underDataRoot)) path = s.dataRoot + path;
    if (makeAbsolute && (path.empty() || path[0] != '/')) {
        std::error_code ec;
        const std::string cwd = std::filesystem::current_path(ec).string();
        path = joinPath(cwd, path);
    }
    return path;
}

void ofEnableDataPath() {
    std::lock_guard<std::mutex> guard(g_lock);
    g_settings.enabled = true;
}

void ofDisableDataPath() {
    std::lock_guard<std::mutex> guard(g_lock);
    g_settings.enabled = false;
}

bool ofIsDataPathEnabled() { return snapshot().enabled; }

void ofSetDataPathRoot(const std::string& root) {
    std::lock_guard<std::mutex> guard(g_lock);
    g_settings.dataRoot = root;
}

std::string ofGetDataPathRoot() { return snapshot().dataRoot; }

void setDocumentsPathRoot(const std::string& root) {
    std::lock_guard<std::mutex> guard(g_lock);
    g_settings.documentsRoot = root;
}

std::string getDocumentsPathRoot() { return snapshot().documentsRoot; }

void setLocaleFolder(const std::string& folder) {
    std::lock_guard<std::mutex> guard(g_lock);
    g_settings.localeFolder = folder;
}

std::string getLocaleFolder() { return snapshot().localeFolder; }
