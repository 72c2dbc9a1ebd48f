#pragma once
// The check a downloaded save archive passes before any of it is written: it is read whole in
// memory, and it is taken only when it reads to its end and every entry is a plain save name
// (".xml" or ".json", no folder, no "..", never a ".txt" such as config.txt) within the size caps.
// Any thread; touches no file.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace cloud {

// No save file comes near these; an archive that claims more is refused.
inline constexpr std::uint64_t kSaveEntryCap = 8u << 20;
inline constexpr std::uint64_t kSaveArchiveCap = 32u << 20;
inline constexpr int kMaxSaveEntries = 512;

struct SaveFile {
    std::string name;
    std::string bytes;
};

// Every entry of the archive, or nullopt (with a log line saying why) when any is refused or the
// archive is broken or empty.
std::optional<std::vector<SaveFile>> checkSaveArchive(const std::string& archive);

}  // namespace cloud
