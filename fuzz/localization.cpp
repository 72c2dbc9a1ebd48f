// Feeds arbitrary language folders to the localization: the input is cut at "\x01" into the
// substitutions, the marker file, an ordinary and a game-specific text file, the alphabet, the
// links, a quotes and a messages file. Checks what the loaded tables promise: every text and
// quote is found again, plural and random lookups give texts of the table, and the alphabet
// order is a strict weak order that std::sort may use.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/AlphabetTable.h"
#include "core/Localization.h"
#include "core/Quotes.h"
#include "core/SortOrder.h"
#include "core/TimeFormat.h"
#include "kit/ofLog.h"
#include "support/MemoryDevice.h"

namespace {

std::vector<std::string> pieces(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        std::size_t cut = text.find('\x01', start);
        out.push_back(text.substr(start, cut == std::string::npos ? std::string::npos : cut - start));
        if (cut == std::string::npos) break;
        start = cut + 1;
    }
    out.resize(std::max<std::size_t>(out.size(), 8));
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        ofSetLogLevel(OF_LOG_SILENT);
        return true;
    }();
    (void)quiet;
    const std::vector<std::string> files = pieces(std::string(reinterpret_cast<const char*>(data), size));

    zs::test::MemoryDevice device;
    device.languages = {files[7].substr(0, 8)};
    device.dataFiles["loc/subst.xml"] = files[0];
    device.dataFiles["loc/de/interface.xml"] = files[1].empty() ? "<Localization/>" : files[1];
    device.dataFiles["loc/de/texts.xml"] = files[2];
    device.dataFiles["loc/de/texts_ZibbleSky.xml"] = files[3];
    device.dataFiles["loc/de/alphabet.xml"] = files[4];
    device.dataFiles["loc/de/knowledge.xml"] = files[5];
    device.dataFiles["loc/de/quotes.txt"] = files[6];
    device.dataFiles["loc/de/x_messages.txt"] = files[6];
    zs::test::ScopedDevice installed(&device);

    Localization localization("loc", "EN");
    Installed<Localization>::Scope installedLocalization(&localization);
    CharacterSet characters;
    localization.loadLanguage("de", characters);
    if (localization.currentLanguage() != "DE") std::abort();

    std::vector<std::string> keys;
    for (const auto& [key, text] : localization.texts()) {
        if (localization.localize(key) != text) std::abort();
        keys.push_back(key);
    }
    for (std::int32_t count : {0, 1, 2, 5, 11, 21, -1, INT32_MIN, INT32_MAX}) {
        std::string key = pluralKey(count, keys.empty() ? std::string("P") : keys.front());
        if (localizePlural(count, key) != localization.localize(key)) std::abort();
    }
    const std::string random = localization.randomKeyWithPrefix(keys.empty() ? "" : keys.back().substr(0, 1));
    if (!random.empty() && !localization.texts().count(random)) std::abort();

    // std::sort with a comparator that is no strict weak order may run past the range.
    std::vector<std::string> names = keys;
    for (const auto& [letter, replacement] : localization.letters()) names.push_back(letter + replacement);
    std::sort(names.begin(), names.end(), [&](const std::string& a, const std::string& b) {
        return localizedNameLess(localization.sortOrder(), a, b);
    });
    for (std::size_t i = 1; i < names.size(); ++i)
        if (localizedNameLess(localization.sortOrder(), names[i], names[i - 1])) std::abort();

    // Localized duration patterns: numbered placeholders only, the rest as written.
    for (const auto& [key, text] : localization.texts()) {
        const std::string filled = formatPlaceholders(text, {"1", "2"});
        if (text.find('{') == std::string::npos && filled != text) std::abort();
    }
    for (std::int64_t seconds : {std::int64_t{0}, std::int64_t{59}, std::int64_t{90061}, INT64_MAX, INT64_MIN})
        (void)formatTimeSpan(standardTimeFormat(), seconds, 0x00ff8800u);

    QuoteTable quotes;
    loadQuotesAndMessages(localization.currentLanguageFolder(), characters, quotes);
    for (const auto& [key, list] : quotes) {
        for (const StringTriple& entry : list)
            if (entry.first != key) std::abort();
        StringTriple picked = pickRandomQuote(quotes, key);
        if (!list.empty() && std::find(list.begin(), list.end(), picked) == list.end()) std::abort();
    }

    return 0;
}
