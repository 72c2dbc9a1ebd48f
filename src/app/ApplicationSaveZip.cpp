// The save folder packed into one zip archive for the cloud, and a downloaded archive written back.

#include <string>
#include <vector>

#include "app/Application.h"
#include "core/Device.h"
#include "core/FolderExchanger.h"
#include "core/SavePath.h"
#include "GameFlow/SaveConverterCommon.h"
#include "kit/ofLog.h"
#include "online/cloud/MemoryZip.h"
#include "online/cloud/SaveArchive.h"
#include "online/social/FacebookToken.h"

namespace {

// No save file comes near these; an archive that claims more is refused.
constexpr std::uint64_t kEntryCap = 8u << 20;
constexpr std::uint64_t kArchiveCap = 32u << 20;
constexpr int kMaxEntries = 512;

bool endsWith(const std::string& text, const char* tail) {
    const std::string suffix(tail);
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool isPackable(const std::string& name, bool includeText) {
    // the login token stays on this machine, whatever its ending
    if (name.size() <= 4 || name == kFacebookTokenFile) return false;
    return endsWith(name, ".xml") || endsWith(name, ".json") || (includeText && endsWith(name, ".txt"));
}

// The folder beside the save folder a cloud restore is put together in.
constexpr char kRestoreSuffix[] = ".restore";
constexpr int kMaxCopyDepth = 8;  // the save folder holds no deeper tree

// Copies every file below from into to, through the device (so saves it encodes stay readable).
bool copyDocuments(Device& device, const std::string& from, const std::string& to, int depth) {
    std::vector<FolderEntry> entries;
    if (!device.listFolder(from, entries)) return true;  // nothing saved yet
    bool ok = true;
    for (const FolderEntry& entry : entries) {
        const std::string source = from + "/" + entry.name;
        const std::string target = to + "/" + entry.name;
        if (entry.isFolder) {
            if (depth >= kMaxCopyDepth) continue;
            device.createFolder(target);
            ok = copyDocuments(device, source, target, depth + 1) && ok;
            continue;
        }
        std::string data;
        if (!device.readDocumentFile(source, data) || !device.writeDocumentFile(target, data)) {
            ofLogError("Application") << "could not copy the save file " << source << " for the restore";
            ok = false;
        }
    }
    return ok;
}

// A file name directly in the save folder: no folder part, no "..", not absolute.
bool isPlainName(const std::string& name) {
    return !name.empty() && name.find_first_of("/\\:") == std::string::npos && name != "." && name != ".." &&
           name.find('\0') == std::string::npos;
}

}  // namespace

std::optional<std::string> Application::zipSaveFiles(const std::vector<std::string>& names, bool includeText) {
    Device* device = getDevice();
    MemoryZip zip(static_cast<std::time_t>(m_clock));
    for (const std::string& name : names) {
        if (!isPlainName(name) || !isPackable(name, includeText) || !device) continue;
        std::string bytes;
        if (!device->readDocumentFile(getSavePath(name), bytes)) continue;
        if (!zip.addFile(name, bytes)) ofLogWarning("Application") << "could not pack " << name;
    }
    return zip.finish();
}

int Application::unzipSaveFiles(const std::string& archive) {
    if (archive.empty()) return 0;
    Device* device = getDevice();
    MemoryZip zip(archive.data(), archive.size());
    zip.setEntryCap(kEntryCap);
    int written = 0;
    int entries = 0;
    std::uint64_t total = 0;
    while (auto entry = zip.readNextFile()) {
        if (++entries > kMaxEntries || (total += entry->bytes.size()) > kArchiveCap) {
            ofLogError("Application") << "the save archive holds more than a save folder; the rest is not restored";
            break;
        }
        if (!isPlainName(entry->name) || !isPackable(entry->name, true)) {
            ofLogError("Application") << "refused the save archive entry \"" << entry->name << "\"";
            continue;
        }
        if (device && device->writeDocumentFile(getSavePath(entry->name), entry->bytes))
            ++written;
        else
            ofLogError("Application") << "could not restore the save file " << entry->name;
    }
    if (zip.failed()) ofLogError("Application") << "the save archive is broken; the files before the break are restored";
    runSaveConverters(m_gameFlow, true);
    return written;
}

bool Application::restoreCloudSave(const std::string& archive) {
    std::optional<std::vector<cloud::SaveFile>> files = cloud::checkSaveArchive(archive);
    Device* device = getDevice();
    if (!files || !device) return false;
    // The new save is put together beside the save folder and swapped in whole, so a failed write
    // or a kill leaves the old save as it was.
    std::string folder = getSaveFolder();
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    if (folder.empty() || folder == "/") {
        ofLogError("Application") << "the save folder has no place beside it; the cloud save is not restored";
        return false;
    }
    const std::string staged = folder + kRestoreSuffix;
    device->removeFolder(staged);  // left by a restore that was killed
    device->createFolder(folder);
    device->createFolder(staged);
    bool complete = copyDocuments(*device, folder, staged, 0);
    for (const cloud::SaveFile& file : *files) {
        if (!complete) break;
        if (!device->writeDocumentFile(staged + "/" + file.name, file.bytes)) {
            ofLogError("Application") << "could not restore the save file " << file.name;
            complete = false;
        }
    }
    auto* exchanger = dynamic_cast<FolderExchanger*>(device);
    if (complete && !exchanger) {
        ofLogError("Application") << "this device cannot swap a folder in whole";
        complete = false;
    }
    if (!complete || !exchanger->exchangeFolders(folder, staged)) {
        if (complete) ofLogError("Application") << "could not swap the restored save in for " << folder;
        device->removeFolder(staged);
        ofLogError("Application") << "the cloud save is not restored; the save stays as it was";
        return false;
    }
    device->removeFolder(staged);  // the old save now
    runSaveConverters(m_gameFlow, true);
    return true;
}
