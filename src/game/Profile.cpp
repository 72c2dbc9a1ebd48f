/*
 * Checks profile names and ties each profile to a folder below the base save folder. Activating
 * creates that folder and hands its path to the setter hook; deactivating hands back the base
 * path. Removal compares resolved paths before it lets the device delete anything, so it leans on
 * both the name check and the path normalizer.
 */
#include "game/Profile.h"

#include <utility>
#include <vector>

#include "core/Device.h"
#include "kit/ofLog.h"

bool Profile::readFile(const std::string& path, std::string& out) {
    Device* device = getDevice();
    return device && device->readDocumentFile(path, out);
}

bool Profile::writeFile(const std::string& path, const std::string& data) {
    Device* device = getDevice();
    return device && device->writeDocumentFile(path, data);
}

bool isValidProfileName(const std::string& name) {
    if (name.empty()) return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) continue;
        // A Cyrillic letter of Russian, two bytes: U+0410-U+044F, U+0401, U+0451.
        if (i + 1 >= name.size() || (c != 0xD0 && c != 0xD1)) return false;
        const auto next = static_cast<unsigned char>(name[++i]);
        // Joins five bits of the first byte and six of the second: D0 AF gives 0x42F, inside the
        // range, and D0 81 gives 0x401.
        const unsigned code = ((c & 0x1Fu) << 6) | (next & 0x3Fu);
        // The second byte must be a continuation byte. Without this test D0 followed by a plain
        // "A" (0x41) would also compute to 0x401 and pass.
        if ((next & 0xC0) != 0x80) return false;
        if (!((code >= 0x410 && code <= 0x44F) || code == 0x401 || code == 0x451)) return false;
    }
    return true;
}

std::string normalizeFolderPath(const std::string& path) {
    const bool absolute = !path.empty() && path[0] == '/';
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        std::string part = path.substr(start, end - start);
        if (part == "..") {
            // "/a/../../b" gives "/b", since nothing lies above the root, while "../../x" keeps
            // both "..", because a kept ".." is never folded by the next one.
            if (!parts.empty() && parts.back() != "..")
                parts.pop_back();
            else if (!absolute)
                parts.push_back(part);
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    std::string out = absolute ? "/" : "";
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i) out += '/';
        out += parts[i];
    }
    return out;
}

ProfileFolder::ProfileFolder(std::string basePath, std::string name, FolderSetter setSaveFolder)
    : m_basePath(std::move(basePath)), m_name(std::move(name)), m_setSaveFolder(std::move(setSaveFolder)) {}

std::string ProfileFolder::folder() const {
    if (m_basePath.empty()) return m_name;
    if (m_basePath.back() == '/') return m_basePath + m_name;
    return m_basePath + "/" + m_name;
}

void ProfileFolder::activate() {
    if (m_name.empty()) return;
    if (!isValidProfileName(m_name)) {
        ofLogError("Profile") << "profile name refused as a folder name: \"" << m_name << "\"";
        return;
    }
    // The folder is created before the setter runs, so the save folder is never switched to a path
    // that was not requested from the device first.
    if (Device* device = getDevice()) device->createFolder(folder());
    if (m_setSaveFolder) m_setSaveFolder(folder());
}

void ProfileFolder::deactivate() {
    if (m_basePath.empty()) return;
    if (m_setSaveFolder) m_setSaveFolder(m_basePath);
}

void ProfileFolder::remove() {
    if (m_basePath.empty()) return;
    const std::string base = normalizeFolderPath(m_basePath);
    const std::string target = normalizeFolderPath(folder());
    // Built from the normalized base so that spelling does not matter: base "save//" and name
    // "Anna" both resolve to "save/Anna". The root is handled apart, as joining would give
    // "//Anna".
    const std::string expected = base.empty() ? m_name : base == "/" ? "/" + m_name : base + "/" + m_name;
    const bool directChild = isValidProfileName(m_name) && target == expected;
    if (!directChild) {
        ofLogError("Profile") << "profile folder not removed, it is not a folder of the save folder: \"" << m_name
                              << "\"";
        return;
    }
    if (Device* device = getDevice()) device->removeFolder(folder());
}
