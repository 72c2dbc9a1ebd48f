// The featured-banner reply of the start request and its cache file from hostile text: parsing
// and reading the cache end, and a reply that is refused leaves the list as it was.
#include <cstddef>
#include <cstdint>
#include <string>

#include "kit/ofLog.h"
#include "promo/FeaturedManager.h"
#include "support/MemoryDevice.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        ofSetLogLevel(OF_LOG_SILENT);
        return true;
    }();
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    zs::test::MemoryDevice device;
    zs::test::ScopedDevice scoped(&device);
    FeaturedManager manager;
    manager.parseBanners(text);
    device.documents["feature.xml"] = text;
    manager.setCacheFile("feature.xml");
    manager.loadCache();
    manager.saveCache();
    return 0;
}
