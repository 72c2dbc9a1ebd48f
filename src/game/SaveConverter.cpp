/*
 * Recognizes settings stores of older saves and supplies the small steps that carry their values
 * over. Detection depends on the game id and on which keys exist, and is handed to the settings
 * store as a callback. The other functions copy or add up single settings and turn old text values
 * into flags, counts, name lists and renamed keys.
 */
#include "game/SaveConverter.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "core/Device.h"
#include "core/Dictionary.h"
#include "core/StringUtils.h"

// Only the presence of the keys counts, not their values; a store that has the version key is
// never taken for an old one.
bool hasLegacyProgressZS16x(const Config* store) {
    return store && !store->has(cfg::kVersion) && store->has("max_episode") && store->has("has_save_princess") &&
           store->has("passed_save_princess");
}

bool hasLegacyProgressZF14x(const Config* store) {
    return store && !store->has(cfg::kVersion) && store->has("max_episode");
}

bool hasLegacyProgress(const Config* store) {
    Device* device = getDevice();
    if (!device) return false;
    const std::string id = device->getGameID();
    if (id == "ZibbleSky") return hasLegacyProgressZS16x(store);
    if (id == "ZibbleFiend") return hasLegacyProgressZF14x(store);
    return false;
}

void installLegacyProgressCheck() {
    // Captures nothing, so the device's game id is asked for at each check.
    Config::setLegacyDetector([](const Config& candidate) { return hasLegacyProgress(&candidate); });
}

// Replaces a value already under the new key; a missing old key leaves it alone.
void copyLegacySetting(Config& store, const Config& legacy, const std::string& oldKey, const std::string& newKey) {
    if (legacy.has(oldKey)) store.setString(newKey, legacy.getString(oldKey));
}

namespace {

std::uint64_t wholeUnsigned(const std::string& text) {
    bool accepted = false;
    const unsigned value = parseUInt(text, &accepted);
    if (!accepted) return 0;
    for (char c : text)
        if (c == '-') return 0;  // a negative count is no count
    return value;
}

}  // namespace

void addLegacySetting(Config& store, const Config& legacy, const std::string& oldKey, const std::string& newKey) {
    if (!legacy.has(oldKey)) return;
    // Added in 64 bits so the sum cannot wrap before it is capped: 4294967290 + 10 is stored as
    // 4294967295. Each call adds again, so a conversion should run it once per key.
    std::uint64_t sum = wholeUnsigned(store.getString(newKey)) + wholeUnsigned(legacy.getString(oldKey));
    sum = std::min<std::uint64_t>(sum, std::numeric_limits<std::uint32_t>::max());
    store.setUInt(newKey, static_cast<std::uint32_t>(sum));
}

bool isLegacyFlag(const std::string& text) {
    bool accepted = false;
    const int value = parseInt(text, &accepted);
    return accepted && value != 0;
}

int legacyHintGrant(int extraHints) {
    if (extraHints == 0) return 0;
    // Half, rounded down, but at least 1 for any nonzero input: 1 gives 1, 5 gives 2, and a
    // negative count also gives 1.
    return std::max(1, extraHints / 2);
}

std::vector<std::string> parseFoundElements(const std::string& text) {
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string name = trim(text.substr(start, end - start));
        // Tested after trimming, so lines of blanks vanish too. Order and duplicates are kept.
        if (!name.empty()) names.push_back(name);
        start = end + 1;
    }
    return names;
}

std::string removeCrLf(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Drops the pair altogether, joining the lines: "a\r\nb" becomes "ab". A lone "\r" or "\n"
        // stays.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            ++i;
            continue;
        }
        out += text[i];
    }
    return out;
}

std::string renameVuvurIzedKeys(const std::string& dictionaryText) {
    Dictionary dictionary(dictionaryText);
    static const std::pair<const char*, const char*> kRenames[] = {
        {"formatVersion", "version"}, {"curLevel", "level"}, {"scores", "score"}};
    // The old key's value wins over one already under the new key, and the old key is not removed
    // here.
    for (const auto& [oldKey, newKey] : kRenames)
        if (dictionary.has(oldKey)) dictionary.setString(newKey, dictionary.getString(oldKey, ""));
    return dictionary.toString();
}
