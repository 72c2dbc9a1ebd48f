// The layout index (layouts.xml) from hostile text: reading it ends; every name it declares can
// be made, counted and purged again, and a name it lacks makes nothing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "kit/ofLog.h"
#include "support/MemoryDevice.h"
#include "ui/Layout.h"
#include "ui/LayoutManager.h"

namespace {

// The values of name="..." in the text: candidates the index may hold.
std::vector<std::string> namesIn(const std::string& text) {
    std::vector<std::string> names;
    for (std::size_t at = text.find("name=\""); at != std::string::npos && names.size() < 64;
         at = text.find("name=\"", at + 1)) {
        const std::size_t start = at + 6, end = text.find('"', start);
        if (end == std::string::npos) break;
        names.push_back(text.substr(start, end - start));
    }
    return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        ofSetLogLevel(OF_LOG_SILENT);
        return true;
    }();
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    zs::test::MemoryDevice device;
    zs::test::ScopedDevice scopedDevice(&device);
    device.dataFiles["layouts.xml"] = text;
    LayoutManager layouts;
    layouts.loadIndexText(text, "layouts.xml");
    layouts.loadIndex("layouts.xml");  // the same text through the device
    std::vector<std::string> names = namesIn(text);
    names.push_back("NoSuchScreen\x01");
    for (const std::string& name : names) {
        const LayoutManager::Descriptor* descriptor = layouts.findDescriptor(name);
        Layout* layout = layouts.acquireLayout(name);
        if ((descriptor != nullptr) != (layout != nullptr)) std::abort();
        if (!layout) continue;
        if (layouts.findLayout(name) != layout || layouts.useCount(name) < 1) std::abort();
        layouts.releaseLayout(name);
    }
    layouts.purgeIdleLayouts();
    if (layouts.liveCount() != 0) std::abort();
    return 0;
}
