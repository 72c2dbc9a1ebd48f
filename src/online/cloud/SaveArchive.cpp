/*
 * Unpacks a save archive into a list of files, or refuses it as a whole. MemoryZip yields one
 * entry at a time, and each must pass the count, total size and name checks before it joins the
 * list. A refusal drops the entries collected so far.
 */
#include "online/cloud/SaveArchive.h"

#include "kit/ofLog.h"
#include "online/cloud/MemoryZip.h"

namespace cloud {

namespace {

constexpr char kModule[] = "SaveArchive";

bool endsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool isRestorable(const std::string& name) {
    if (name.empty() || name.find_first_of("/\\:") != std::string::npos || name.find('\0') != std::string::npos ||
        name.rfind("..", 0) == 0)
        return false;
    // The length checks refuse a bare ".xml" or ".json".
    return (name.size() > 4 && endsWith(name, ".xml")) || (name.size() > 5 && endsWith(name, ".json"));
}

}  // namespace

std::optional<std::vector<SaveFile>> checkSaveArchive(const std::string& archive) {
    if (archive.empty()) {
        ofLogError(kModule) << "the save archive is empty";
        return std::nullopt;
    }
    MemoryZip zip(archive.data(), archive.size());
    zip.setEntryCap(kSaveEntryCap);
    std::vector<SaveFile> files;
    std::uint64_t total = 0;
    while (auto entry = zip.readNextFile()) {
        // The total grows inside the condition, before the entry is stored: four entries of 8 MiB
        // just fit, one more byte is refused.
        if (static_cast<int>(files.size()) >= kMaxSaveEntries || (total += entry->bytes.size()) > kSaveArchiveCap) {
            ofLogError(kModule) << "the save archive holds more than a save folder; refused";
            return std::nullopt;
        }
        if (!isRestorable(entry->name)) {
            ofLogError(kModule) << "the save archive holds \"" << entry->name << "\", no save file; refused";
            return std::nullopt;
        }
        files.push_back({std::move(entry->name), std::move(entry->bytes)});
    }
    // The loop ends alike after the last entry and at a broken one; only failed() tells them
    // apart.
    if (zip.failed() || files.empty()) {
        ofLogError(kModule) << "the save archive is broken, too large or empty; refused";
        return std::nullopt;
    }
    return files;
}

}  // namespace cloud
