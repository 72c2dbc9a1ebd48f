// The font table (fontconfig.xml) from hostile text: every font it keeps has a name, a path and a
// finite size and line height within the checked range.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "kit/ofLog.h"
#include "render/FontManager.h"
#include "support/MemoryDevice.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        ofSetLogLevel(OF_LOG_SILENT);
        return true;
    }();
    (void)quiet;
    zs::test::MemoryDevice device;
    zs::test::ScopedDevice scoped(&device);
    const char* path = "data/resolution/1024x768/fontconfig.xml";
    device.dataFiles[path] = std::string(reinterpret_cast<const char*>(data), size);
    FontManager manager;
    manager.loadConfig(path);
    if (!manager.fontSets()) __builtin_trap();
    for (const auto& [language, set] : *manager.fontSets())
        for (const auto& [name, d] : set) {
            if (name.empty() || d.path.empty() || d.size == 0) __builtin_trap();
            if (!std::isfinite(d.size) || !std::isfinite(d.lineHeight)) __builtin_trap();
            if (std::fabs(d.size) > 1000 || std::fabs(d.lineHeight) > 1000) __builtin_trap();
            (void)static_cast<int>(d.lineHeight);
        }
    return 0;
}
