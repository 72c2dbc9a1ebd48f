/*
 * Keeps early settings as "key=value" lines in a small text file under the user's configuration
 * folder. Nothing is cached: each read parses the file again, and each change reads all values,
 * replaces one and writes the whole file back. With no configuration folder the path is empty, and
 * then reads find nothing and writes do nothing.
 */
#include "platform/win/Win32ExternalCfg.h"

#include <atomic>
#include <map>

#include "core/StringUtils.h"
#include "kit/ofLog.h"
#include "platform/host/Files.h"
#include "platform/host/UserFolders.h"

namespace {
// Counts every object, not just the shared one, so isAlive can answer without creating a store as
// instance() would.
std::atomic<int> g_alive{0};

// The '/' at the end makes this a folder below the configuration folder, which setString creates
// before it writes.
constexpr const char* kKeyPrefix = "Quenlix/";
constexpr const char* kShortGameId = "zs";

using Values = std::map<std::string, std::string>;

// A line without '=' is skipped; the first '=' ends the key.
Values parseValues(const std::string& text) {
    Values values;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(pos, end - pos);
        // Drops the carriage return, so a file with Windows line ends gives the same values.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::size_t eq = line.find('=');
        // "a=b=c" stores "b=c" under "a", "=x" is skipped for its empty key, and of two lines with
        // the same key the last counts.
        if (eq != std::string::npos && eq > 0) values[line.substr(0, eq)] = line.substr(eq + 1);
        pos = end + 1;
    }
    return values;
}

std::string writtenForm(const Values& values) {
    std::string out;
    // Lines come out sorted by key. Those that parseValues skipped are not in the map, so the next
    // write leaves them out.
    for (const auto& [k, v] : values) out += k + "=" + v + "\n";
    return out;
}

Values readValues(const std::string& path) {
    std::string text;
    if (path.empty() || !host::readFileAppend(path, text)) return {};
    return parseValues(text);
}
}  // namespace

ExternalConfig& ExternalConfig::instance() {
    static Win32ExternalCfg store;
    return store;
}

// Delegates to the other constructor, so the object is counted once and an empty path is logged
// there.
Win32ExternalCfg::Win32ExternalCfg() : Win32ExternalCfg(filePathFor(host::userConfigFolder(), kShortGameId)) {}

Win32ExternalCfg::Win32ExternalCfg(std::string filePath)
    : m_knownKeys{"Windowed", "CustomCursor"}, m_filePath(std::move(filePath)) {
    ++g_alive;
    if (m_filePath.empty())
        ofLogError("ExternalConfig") << "no configuration folder (HOME unset): window settings are not kept";
}

Win32ExternalCfg::~Win32ExternalCfg() { --g_alive; }

bool Win32ExternalCfg::isAlive() { return g_alive.load() > 0; }

std::string Win32ExternalCfg::filePathFor(const std::string& configFolder, const std::string& shortGameId) {
    if (configFolder.empty()) return {};
    return configFolder + "/" + kKeyPrefix + shortGameId + ".cfg";
}

bool Win32ExternalCfg::hasKey(const std::string& key) { return m_knownKeys.count(key) != 0; }

void Win32ExternalCfg::setString(const std::string& key, const std::string& value) {
    // An empty value is ignored rather than stored, so a value once written cannot be erased this
    // way.
    if (key.empty() || value.empty() || m_filePath.empty()) return;
    // The line format could not read these back as the same key and value.
    if (key.find_first_of("=\r\n") != std::string::npos || value.find_first_of("\r\n") != std::string::npos) {
        ofLogError("ExternalConfig") << "refused to store key \"" << key << "\": '=' or a line break in it";
        return;
    }
    Values values = readValues(m_filePath);
    // An unchanged value ends here, which spares the file a rewrite.
    if (auto it = values.find(key); it != values.end() && it->second == value) return;
    values[key] = value;
    std::size_t slash = m_filePath.rfind('/');
    // The folder may not exist at the first save. A slash at position 0 means the root, which
    // needs no creating.
    if (slash != std::string::npos && slash > 0) host::createFolder(m_filePath.substr(0, slash));
    if (!host::writeFileAtomic(m_filePath, writtenForm(values)))
        ofLogError("ExternalConfig") << "cannot write " << m_filePath;
}

std::string Win32ExternalCfg::getString(const std::string& key) {
    if (key.empty()) return {};
    Values values = readValues(m_filePath);
    auto it = values.find(key);
    return it == values.end() ? std::string() : it->second;
}

void Win32ExternalCfg::setBool(const std::string& key, bool value) {
    if (key.empty()) return;
    // False is stored as "0", not as an empty text, which setString would ignore and so leave an
    // earlier "1" in place.
    setString(key, value ? "1" : "0");
}

bool Win32ExternalCfg::isBroken() {
    // A file that does not exist yet is the normal first start, not a broken store.
    if (m_filePath.empty() || !host::pathExists(m_filePath)) return false;
    std::string text;
    if (!host::readFileAppend(m_filePath, text)) return true;
    if (text.find('\0') != std::string::npos) return true;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(pos, end - pos);
        // Blank lines are accepted, and one line with other text but no '=' is enough to call the
        // file broken.
        if (line.find_first_not_of(" \t\r") != std::string::npos && line.find('=') == std::string::npos) return true;
        pos = end + 1;
    }
    return false;
}

bool Win32ExternalCfg::getBool(const std::string& key) {
    if (key.empty()) return false;
    std::string text = getString(key);
    if (text.empty()) return false;
    // "12abc" counts as 12 and so as true, "00" as false.
    return leadingInt(text) != 0;
}
