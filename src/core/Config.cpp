/*
 * Answers reads from two sorted text maps, values before defaults, and moves the values to and
 * from the settings files. The typed getters and setters are thin conversions around getString()
 * and setString(), so the key checks and the comparison sit in one place. Text enters through
 * load(), which feeds parse() and parseLine(), and leaves through writtenForm(), which save()
 * hands to the queued writer. The dirty flag links both sides: setString() raises it,
 * saveIfDirty() takes it, and a failed write raises it again.
 */
#include "core/Config.h"

#include <algorithm>
#include <limits>
#include <mutex>
#include <optional>
#include <string_view>

#include "core/Aes.h"
#include "core/ConfigKeys.h"
#include "core/CriticalSection.h"
#include "core/Device.h"
#include "core/QueuedSave.h"
#include "core/StringUtils.h"
#include "kit/ofLog.h"

namespace {


// White space of the line format; bytes from 0x80 up never are.
bool isWhite(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Whole-text reads: a text that is not entirely a number reads as 0.
std::uint32_t readUInt(const std::string& text) {
    bool accepted = false;
    std::uint32_t v = parseUInt(text, &accepted);
    // The flag decides, not v: whatever parseUInt returned for a rejected text is replaced by 0.
    return accepted ? v : 0;
}

std::int32_t readInt(const std::string& text) {
    bool accepted = false;
    std::int32_t v = parseInt(text, &accepted);
    return accepted ? v : 0;
}

std::int32_t clampToInt32(long v) {
    // long has 64 bits on some platforms and 32 on others. Where it is wider, 3000000000 becomes
    // 2147483647 instead of wrapping in the cast.
    return static_cast<std::int32_t>(std::clamp<long>(v, std::numeric_limits<std::int32_t>::min(),
                                                      std::numeric_limits<std::int32_t>::max()));
}

bool validKey(const std::string& key) {
    // Tests with the same isWhite that parseLine() cuts at, so an accepted key is read back whole.
    // "my key" would come back from the file as the key "my".
    return !key.empty() && std::none_of(key.begin(), key.end(), isWhite);
}

}  // namespace

Config::Config() = default;

Config::~Config() = default;

std::string Config::getString(const std::string& key) const {
    ScopedLock guard(m_lock);
    auto it = m_values.find(key);
    if (it != m_values.end()) return it->second;
    auto d = m_defaults.find(key);
    if (d != m_defaults.end()) return d->second;
    return {};
}

void Config::setString(const std::string& key, const std::string& value) {
    if (!validKey(key)) {
        ofLogError("Config") << "refused to store a setting under the key \"" << key
                             << "\": a key is not empty and holds no white space";
        return;
    }
    if (value.find_first_of("\r\n") != std::string::npos) {
        // The value itself is not logged: settings hold tokens.
        ofLogError("Config") << "refused to store a value with a line break under \"" << key << "\"";
        return;
    }
    {
        // Comparison and store under one lock, so a concurrent writer cannot slip in between.
        ScopedLock guard(m_lock);
        auto it = m_values.find(key);
        // Points into one of the maps, so it is valid only while the lock is held.
        const std::string* current = nullptr;
        if (it != m_values.end()) {
            current = &it->second;
        } else {
            auto d = m_defaults.find(key);
            if (d != m_defaults.end()) current = &d->second;
        }
        // A missing key already reads as "", so storing "" under it changes nothing. With default
        // "5" and value "7", setting "5" is compared with "7" and stored; with no value it equals
        // the default and is skipped.
        if (current ? *current == value : value.empty()) return;
        m_values[key] = value;
    }
    // Raised after the store, so a thread that takes the flag finds the new value in the map.
    // Raised first, it could be taken while the old text is still there, and the change would wait
    // for some later one.
    m_dirty.store(true);
}

bool Config::has(const std::string& key) const {
    if (key.empty()) return false;
    ScopedLock guard(m_lock);
    return m_values.count(key) != 0 || m_defaults.count(key) != 0;
}

std::uint32_t Config::getUInt(const std::string& key) const { return readUInt(getString(key)); }
void Config::setUInt(const std::string& key, std::uint32_t value) { setString(key, uintToString(value)); }
std::int32_t Config::getInt(const std::string& key) const { return readInt(getString(key)); }
void Config::setLong(const std::string& key, std::int32_t value) { setString(key, longToString(value)); }
bool Config::getBool(const std::string& key) const {
    bool accepted = false;
    bool v = parseBool(getString(key), &accepted);
    return accepted && v;
}
void Config::setBool(const std::string& key, bool value) { setString(key, boolToString(value)); }

std::pair<std::int32_t, std::int32_t> Config::getLongPair(const std::string& key) const {
    bool accepted = false;
    auto [a, b] = parsePair(getString(key), &accepted);
    if (!accepted) return {0, 0};
    return {clampToInt32(a), clampToInt32(b)};
}

std::string Config::getDecrypted(const std::string& key) const {
    std::string value = getString(key);
    if (value.empty()) return {};
    // Read through getString(), so a value under this key takes precedence over the default.
    std::string aesKey = getString(cfg::kConfigDecryptionKey);
    if (aesKey.empty()) aesKey = kBuiltInDecryptionKey;
    if (aesKey.size() != 16 && aesKey.size() != 24 && aesKey.size() != 32) {
        // The key itself is never logged.
        ofLogError("Config") << "the setting " << cfg::kConfigDecryptionKey
                             << " is not 16, 24 or 32 bytes long; cannot decrypt \"" << key << "\"";
        return {};
    }
    return aesDecryptBase64Text(value, aesKey);
}

void Config::setDefaultString(const std::string& key, const std::string& value) {
    ScopedLock guard(m_lock);
    m_defaults[key] = value;
}
void Config::setDefaultUInt(const std::string& key, std::uint32_t value) { setDefaultString(key, uintToString(value)); }
void Config::setDefaultBool(const std::string& key, bool value) { setDefaultString(key, boolToString(value)); }
void Config::setDefaultLongPair(const std::string& key, std::int32_t first, std::int32_t second) {
    setDefaultString(key, pairToString(first, second));
}

void Config::collectKeys(std::vector<std::string>& out, const std::string& prefix) const {
    std::vector<std::string> keys;
    {
        ScopedLock guard(m_lock);
        auto gather = [&](const std::map<std::string, std::string>& map) {
            // The maps are sorted, so keys with the same prefix are neighbours and the walk can
            // stop at the first mismatch.
            for (auto it = map.lower_bound(prefix); it != map.end(); ++it) {
                if (it->first.compare(0, prefix.size(), prefix) != 0) break;
                keys.push_back(it->first);
            }
        };
        gather(m_values);
        gather(m_defaults);
    }
    std::sort(keys.begin(), keys.end());
    // A key with both a value and a default was gathered twice. unique() removes only neighbours,
    // hence the sort before it.
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    out.insert(out.end(), keys.begin(), keys.end());
}

void Config::parse(const std::string& text, Config& target, bool lock) {
    std::optional<ScopedLock> guard;
    if (lock) guard.emplace(target.m_lock);
    std::string line;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        // The end of the text counts as a line end, so a last line without '\n' is still stored.
        // When a key occurs twice, the later line wins.
        if (i == text.size() || text[i] == '\n') {
            if (!line.empty()) parseLine(target, line);
            line.clear();
        } else if (text[i] != '\r') {
            line += text[i];
        }
    }
}

void Config::parseLine(Config& target, const std::string& line) {
    std::string trimmed = trim(line);
    auto cut = std::find_if(trimmed.begin(), trimmed.end(), isWhite);
    if (cut == trimmed.end()) return;  // a key alone
    std::string key(trimmed.begin(), cut);
    // Inner spaces survive: "chest  mana 45  hint1 2 " gives the value "mana 45  hint1 2".
    std::string value = trim(std::string(cut, trimmed.end()));
    if (value.empty()) return;
    target.m_values[key] = value;
}

namespace {

// Control bytes other than tab and line ends appear in no settings text.
bool isBinary(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        // Where char is signed, bytes from 0x80 up would compare as negative and make UTF-8 text
        // look binary.
        const auto u = static_cast<unsigned char>(c);
        return (u < 0x20 && u != '\t' && u != '\n' && u != '\r') || u == 0x7f;
    });
}

}  // namespace

// Merges over the values already present; reload() clears them first. Without a device it returns
// with the values, the legacy text and the dirty flag unchanged.
void Config::load() {
    ScopedLock guard(m_lock);
    Device* device = getDevice();
    if (!device) {
        ofLogError("Config") << "no device installed; settings not loaded";
        return;
    }
    std::string buffer;
    if (!m_dataFilePath.empty() && device->readDataFile(m_dataFilePath, buffer)) parse(buffer, *this, false);

    buffer.clear();
    if (m_playerPathProvider) {
        std::string path = m_playerPathProvider();
        if (!device->readDocumentFile(path, buffer)) buffer.clear();
        if (isBinary(buffer)) {
            // Not a settings file: merged, its binary keys would be written back into the next one.
            const std::string aside = path + ".broken";
            const bool kept = device->writeDocumentFile(aside, buffer);
            ofLogError("Config") << "the settings file \"" << path << "\" is not text; "
                                 << (kept ? "kept aside as \"" + aside + "\"" : std::string("could not be kept aside"))
                                 << "; starting from the defaults";
            buffer.clear();
        }
    }

    Config scratch;
    // Locks scratch, not this store, whose lock is already held. The detector thus judges the
    // player's file alone, without defaults or the data file's values mixed in.
    parse(buffer, scratch, true);
    const LegacyDetector detector = m_legacyDetector;  // the lock is held
    // Set aside only this file: a legacy text of the profile loaded before must not be converted
    // into this one.
    m_legacyText.clear();
    if (!buffer.empty() && detector && detector(scratch)) {
        m_legacyText = buffer;
    } else {
        parse(buffer, *this, false);
    }
    // Also clears the flag that setDefaults() raised during reload(), so the starting values wait
    // for the next change before they are written.
    m_dirty.store(false);
}

std::string Config::writtenForm() const {
    std::string out;
    for (const auto& [key, value] : m_values) {
        out += key;
        out += ' ';
        out += value;
        out += '\n';
    }
    return out;
}

bool Config::save() {
    bool written = false;
    {
        ScopedLock guard(m_lock);
        Device* device = getDevice();
        std::string path = m_playerPathProvider ? m_playerPathProvider() : std::string();
        if (!m_file.settle()) ofLogError("Config") << "the settings file \"" << path << "\" could not be written; trying again";
        // A missing device or an empty path counts as a failed write and leaves the store dirty.
        if (device && !path.empty()) written = m_file.save(path, writtenForm());
        if (!written && !m_saveFailed) {
            ofLogError("Config") << "cannot write the settings file \"" << path << "\"; will retry";
        }
        m_saveFailed = !written;
    }
    if (!written) m_dirty.store(true);
    return written;
}

bool Config::saveIfDirty() {
    {
        ScopedLock guard(m_lock);
        // Checked before takeDirty(), so a queued write that failed is retried in this same call.
        if (!m_file.settle()) {
            ofLogError("Config") << "the settings file could not be written; trying again";
            m_dirty.store(true);
        }
    }
    // The flag is cleared before the write: a change made while save() runs raises it again and is
    // picked up by the next call.
    return takeDirty() && save();
}

void Config::reload() {
    {
        ScopedLock guard(m_lock);
        m_values.clear();
    }
    // Has to run before load(): it stores starting values through the value setters, which would
    // overwrite what the files brought.
    setDefaults();
    load();
    std::function<void()> request;
    {
        ScopedLock guard(m_lock);
        request = m_remoteConfigRequest;
    }
    // Called on a copy after the lock is released, so the request does not run inside it.
    if (request) request();
}

std::unique_ptr<Config> Config::makeLegacyConfig() const {
    std::string text = legacyText();
    if (text.empty()) return nullptr;
    // The new store has no defaults, so a key absent from the legacy text reads as "" there.
    auto legacy = std::make_unique<Config>();
    parse(text, *legacy, true);
    return legacy;
}

std::string Config::legacyText() const {
    ScopedLock guard(m_lock);
    return m_legacyText;
}

void Config::clearLegacyText() {
    ScopedLock guard(m_lock);
    m_legacyText.clear();
}

void Config::setDataFilePath(const std::string& path) {
    ScopedLock guard(m_lock);
    m_dataFilePath = path;
}

std::string Config::dataFilePath() const {
    ScopedLock guard(m_lock);
    return m_dataFilePath;
}

void Config::setPlayerPathProvider(PathProvider provider) {
    ScopedLock guard(m_lock);
    m_playerPathProvider = std::move(provider);
}

void Config::setRemoteConfigRequest(std::function<void()> request) {
    ScopedLock guard(m_lock);
    m_remoteConfigRequest = std::move(request);
}

void Config::setLegacyDetector(LegacyDetector detector) {
    ScopedLock guard(m_lock);
    m_legacyDetector = std::move(detector);
}

void Config::shopBonusKeys(std::vector<std::string>& out) const {
    std::vector<std::string> keys;
    constexpr std::string_view prefix = cfg::kShopBonusPrefix;
    collectKeys(keys, std::string(prefix));
    std::vector<std::pair<std::uint32_t, std::string>> numbered;
    for (const auto& key : keys) {
        bool accepted = false;
        // Key order puts "shop_bonus_10" before "shop_bonus_2"; sorting by this number puts 2
        // first.
        std::uint32_t n = parseUInt(key.substr(prefix.size()), &accepted);
        if (accepted) numbered.emplace_back(n, key);
    }
    // Stable: of equal numbers the key that came first in key order stays first.
    std::stable_sort(numbered.begin(), numbered.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    out.clear();
    for (std::size_t i = 0; i < numbered.size(); ++i) {
        if (i > 0 && numbered[i].first == numbered[i - 1].first) continue;
        out.push_back(numbered[i].second);
    }
}
