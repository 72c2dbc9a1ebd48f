// Save archives from hostile bytes: reading never leaves the archive's buffer, every entry comes
// back within the entry cap, and reading ends.
#include <cstddef>
#include <cstdint>

#include "online/cloud/MemoryZip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::uint64_t kCap = 1u << 20;
    MemoryZip zip(data, size);
    zip.setEntryCap(kCap);
    int entries = 0;
    while (auto entry = zip.readNextFile()) {
        if (entry->bytes.size() > kCap || entry->name.size() > 255) __builtin_trap();
        // A central directory lists at most 65535 entries without Zip64; more means a loop.
        if (++entries > 70000) __builtin_trap();
    }
    if (!zip.isFinished()) __builtin_trap();
    return 0;
}
