#pragma once
// Shared set-up of the promotion tests: the fixture replies (tests/promo/fixtures/, "@BASE@"
// standing for the picture server's address), the 1x1 picture, and a promo manager over an
// in-memory device whose cache folder is "save/cache/".

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "MemoryDevice.h"
#include "promo/PromoManager.h"

namespace zs::test {

inline std::string readFixture(const std::string& name) {
    const char* root = std::getenv("ZS_SOURCE_DIR");
    std::ifstream in(std::string(root ? root : ".") + "/tests/promo/fixtures/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The fixture with "@BASE@" replaced.
inline std::string promoReply(const std::string& base, const std::string& name = "promo_reply.json") {
    std::string text = readFixture(name);
    for (std::size_t at; (at = text.find("@BASE@")) != std::string::npos;) text.replace(at, 6, base);
    return text;
}

inline const std::string& pixelPng() {
    static const std::string png = readFixture("pixel.png");
    return png;
}

struct RecordedStat {
    std::string name, value;
};

// A manager setup without service and downloads: applied texts only.
inline PromoManagerSetup offlineSetup(std::vector<RecordedStat>* stats = nullptr) {
    PromoManagerSetup setup;
    setup.cachePath = [](const std::string& name) { return "save/cache/" + name; };
    setup.downloadPrefix = "cache/";
    setup.downloads = [] { return static_cast<DownloadManager*>(nullptr); };
    if (stats)
        setup.sendStat = [stats](const std::string& name, const std::string& value) { stats->push_back({name, value}); };
    setup.post = [](std::function<void()> task) { task(); };
    return setup;
}

// Puts the picture of every file of the manager's records into the cache, so every entry is ready.
inline void cacheAllPictures(MemoryDevice& device, const PromoManager& manager) {
    for (PromoRecord* record : manager.getPromos(""))
        for (const auto& file : record->files) device.documents[manager.cachePath(file->localName)] = pixelPng();
}

}  // namespace zs::test
