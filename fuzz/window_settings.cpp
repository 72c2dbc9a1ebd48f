// The window settings file (zs.cfg) from hostile bytes: every read ends, a written value reads
// back, and the file stays readable.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "kit/ofLog.h"
#include "platform/win/Win32ExternalCfg.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = [] {
        ofSetLogLevel(OF_LOG_SILENT);
        char name[] = "/tmp/zs_fuzz_cfg_XXXXXX";
        const int fd = ::mkstemp(name);
        if (fd >= 0) ::close(fd);
        return std::string(name);
    }();
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return 0;
    if (size > 0) std::fwrite(data, 1, size, f);
    std::fclose(f);
    Win32ExternalCfg cfg(path);
    (void)cfg.getBool("Windowed");
    (void)cfg.getString("CustomCursor");
    (void)cfg.hasKey("x");
    cfg.setString("Windowed", "1");
    if (cfg.getString("Windowed") != "1") __builtin_trap();
    return 0;
}
