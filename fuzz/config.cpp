// Feeds arbitrary bytes to the settings line format: every stored entry is a key without white
// space and a non-empty one-line value, and the written form reads back to the same entries.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/Config.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Config first;
    Config::parse(text, first, true);
    std::vector<std::string> keys;
    first.collectKeys(keys, "");
    std::string written;
    for (const auto& key : keys) {
        const std::string value = first.getString(key);
        if (key.empty() || key.find_first_of(" \t\n\v\f\r") != std::string::npos) std::abort();
        if (value.empty() || value.find_first_of("\r\n") != std::string::npos) std::abort();
        written += key + " " + value + "\n";
        first.getUInt(key);
        first.getInt(key);
        first.getBool(key);
        first.getLongPair(key);
        first.getDecrypted(key);
    }
    Config second;
    Config::parse(written, second, true);
    std::vector<std::string> again;
    second.collectKeys(again, "");
    if (again != keys) std::abort();
    for (const auto& key : keys)
        if (second.getString(key) != first.getString(key)) std::abort();
    std::vector<std::string> bonuses;
    first.shopBonusKeys(bonuses);
    return 0;
}
