// Achievements and artifacts from hostile text: the input is cut at "\x01" into the achievement
// definitions, their save, the artifact definitions and their save. Both managers load, announce,
// check and save; a save they write loads back to the same text (a reload writes nothing new).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "HeadlessApplication.h"
#include "core/Factory.h"
#include "core/SavePath.h"
#include "kit/ofLog.h"
#include "progress/AchievementsMng.h"
#include "progress/ArtifactMng.h"
#include "support/MemoryDevice.h"

namespace {

// Loads both progress managers from a device held in memory, works them, then checks that saving
// is stable. Each input is cut into four texts, which are put on the device before the managers
// are built. For each manager the text of one save is kept, the manager reloads and saves again,
// and any difference aborts. The save given in the input is not itself compared, only what the
// managers write.
std::vector<std::string> cut(const std::string& text, std::size_t parts) {
    std::vector<std::string> out;
    std::size_t start = 0;
    // Stops one piece early, so the last piece keeps any further separators.
    while (out.size() + 1 < parts) {
        const std::size_t end = text.find('\x01', start);
        if (end == std::string::npos) break;
        out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    out.push_back(start <= text.size() ? text.substr(start) : std::string());
    // Pads short input with empty texts: "a\x01b" gives "a", "b" and two empty ones, so indexes 0
    // to 3 are valid for the caller.
    out.resize(parts);
    return out;
}

// A missing document reads as empty text, so comparing saves needs no separate case.
std::string document(const zs::test::MemoryDevice& device, const char* name) {
    auto it = device.documents.find(name);
    return it == device.documents.end() ? std::string() : it->second;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        ofSetLogLevel(OF_LOG_SILENT);
        setSaveFolder("");
        return true;
    }();
    (void)ready;
    const std::vector<std::string> parts = cut(std::string(reinterpret_cast<const char*>(data), size), 4);
    zs::test::MemoryDevice device;
    zs::test::ScopedDevice scopedDevice(&device);
    device.dataFiles[kAchievementsFile] = parts[0];
    device.documents[kAchievementsSaveFile] = parts[1];
    device.dataFiles[kArtifactsFile] = parts[2];
    device.documents[kArtifactsSaveFile] = parts[3];
    zs::test::HeadlessApplication app;
    Factory checkers;  // no rules: checks only count down and save
    {
        AchievementsMng achievements(&checkers);
        for (const auto& [id, record] : achievements.achievements()) {
            (void)record;
            // The second argument varies with the id's length over 0, 1 and 2: "ab" gives 2, "abc"
            // gives 0.
            achievements.complete(id, static_cast<int>(id.size() % 3));
            if (achievements.find(id) == nullptr) std::abort();
        }
        // Uses up to 32 bytes of the definitions as a checker name, which the empty factory has no
        // class for.
        achievements.runChecker(parts[0].substr(0, 32), {}, {});
        achievements.onTimer(6000);
        achievements.announceDone();
        achievements.save();
        // Taken before the reload, because the second save goes to the same document.
        const std::string written = document(device, kAchievementsSaveFile);
        achievements.reload();
        achievements.save();
        if (document(device, kAchievementsSaveFile) != written) std::abort();
    }
    {
        ArtifactMng artifacts;
        for (const std::string& id : artifacts.getArtifactIds())
            if (artifacts.getArtifact(id) == nullptr) std::abort();
        artifacts.checkNewArtifacts();
        // Saved once first, so the comparison below is between two texts from the manager and not
        // with the input's save.
        artifacts.save();
        const std::string written = document(device, kArtifactsSaveFile);
        artifacts.reload();
        artifacts.save();
        if (document(device, kArtifactsSaveFile) != written) std::abort();
    }
    return 0;
}
