/*
 * Finds language folders under a base folder, picks a language, reads its XML files into
 * key-to-text tables and answers lookups, including plural, random and formatted ones. The tables
 * fill lazily: getLanguages() reads the substitutions and scans the folders while the table
 * concerned is empty, and resolving a language calls it first. loadLanguage() then replaces texts,
 * links, letters and sort order together. The free lookup functions work on the installed main
 * instance, while prices use a separate one with its own tables.
 */
#include "core/Localization.h"

#include <tinyxml.h>

#include <algorithm>

#include "core/DataPath.h"
#include "core/Device.h"
#include "core/Installed.h"
#include "core/SharedConstants.h"
#include "core/StringUtils.h"
#include "core/XmlUtils.h"
#include "kit/ofLog.h"
#include "platform/host/CrtRand.h"

namespace {

constexpr char kModule[] = "Localization";


bool readWhole(const std::string& path, std::string& content) {
    Device* device = getDevice();
    content.clear();
    return device && device->readDataFile(path, content);
}

}  // namespace

Localization::Localization(std::string baseFolder, const std::string& configuredDefault)
    : m_baseFolder(std::move(baseFolder)), m_configuredDefault(toUpper(configuredDefault)) {}

// Substitutions, loaded texts and a default language already chosen survive the change; only the
// folder table is dropped.
void Localization::setBaseFolder(const std::string& folder) {
    m_baseFolder = folder;
    m_languages.clear();
}

void Localization::loadSubstitutionsFile() {
    std::string path = m_baseFolder + "/" + kFileLanguageSubstitutions;
    TiXmlDocument document;
    if (!xmlLoadFile(&document, path)) return;  // a missing file is no error; broken XML is logged
    const TiXmlElement* root = document.FirstChildElement("Substitutions");
    if (!root) return;
    for (const TiXmlElement* e = root->FirstChildElement("Substitution"); e;
         e = e->NextSiblingElement("Substitution")) {
        std::string from = xmlAttrString(e, "from", "");
        std::string to = xmlAttrString(e, "to", "");
        if (from.empty() || to.empty()) {
            ofLogError(kModule) << path << ":" << e->Row() << ": a Substitution needs both from and to";
            continue;
        }
        m_substitutions[toUpper(from)] = toUpper(to);
    }
}

void Localization::scanLanguageFolders() {
    // With the current language forgotten, the next loadLanguage() reads its files again even for
    // the same code.
    m_currentLanguage.clear();
    for (const FolderEntry& entry : listFolderByName(m_baseFolder)) {
        if (entry.name.find('.') != std::string::npos) continue;
        std::string marker;
        if (readWhole(m_baseFolder + "/" + entry.name + "/" + m_markerFile, marker) && !marker.empty())
            m_languages[toUpper(entry.name)] = entry.name;
    }
}

const Localization::Table& Localization::languageFolders() {
    getLanguages();
    return m_languages;
}

std::vector<std::string> Localization::getLanguages() {
    // An empty table also stands for "not yet loaded", so a base folder without substitutions is
    // asked for the file at each call.
    if (m_substitutions.empty()) loadSubstitutionsFile();
    if (m_languages.empty()) scanLanguageFolders();
    std::vector<std::string> codes;
    codes.reserve(m_languages.size());
    for (const auto& [code, folder] : m_languages) codes.push_back(code);
    return codes;
}

std::string Localization::resolveLanguage(const std::string& name) {
    getLanguages();
    std::string code = toUpper(name);
    // Substitutions are not tried for a requested name; they serve only the device's preference in
    // defaultLanguage().
    if (m_languages.count(code)) return code;
    return defaultLanguage();
}

std::string Localization::defaultLanguage() {
    if (!m_defaultLanguage.empty()) return m_defaultLanguage;
    // The configured code is not checked against the folders, so the result may name a language
    // that has none; loadLanguage() handles that case.
    std::string chosen = m_configuredDefault;
    getLanguages();
    Device* device = getDevice();
    std::vector<std::string> preferred = device ? device->getLanguages() : std::vector<std::string>{};
    if (!preferred.empty()) {
        // Only the first preference counts, and a direct match beats a substitution: with UK
        // mapped to RU and only a RU folder, "uk" gives RU.
        std::string first = toUpper(preferred.front());
        auto substitute = m_substitutions.find(first);
        if (m_languages.count(first)) chosen = first;
        else if (substitute != m_substitutions.end() && m_languages.count(substitute->second))
            chosen = substitute->second;
    }
    m_defaultLanguage = toUpper(chosen);
    return m_defaultLanguage;
}

void Localization::loadLanguage(const std::string& name, CharacterSet& characters) {
    // Must precede the comparison below, because a scan empties m_currentLanguage.
    getLanguages();
    if (!m_currentLanguage.empty() && toUpper(name) == m_currentLanguage) return;
    m_texts.clear();
    m_links.clear();
    m_currentLanguage = resolveLanguage(name);
    auto found = m_languages.find(m_currentLanguage);
    std::string folderName = found != m_languages.end() ? found->second : std::string();
    if (folderName.empty()) {
        // The base folder itself holds no texts (only subst.xml): every key stays its own text.
        ofLogError(kModule) << m_baseFolder << ": no language folder (none has a non-empty " << m_markerFile
                            << "); texts fall back to their keys";
        m_letters.clear();
        m_sortOrder.reset();
        // Only the main instance steers the data path; loading another one, such as the price
        // instance, leaves it alone.
        if (this == mainLocalization()) setLocaleFolder("");
        return;
    }

    Table texts;
    loadFolder(joinPath(m_baseFolder, folderName), texts);
    m_texts = std::move(texts);
    m_languageLoaded = true;
    for (const auto& [key, text] : m_texts) addUtf8Characters(characters, text);
    if (this == mainLocalization()) setLocaleFolder(folderName);
}

void Localization::loadFolder(const std::string& folder, Table& texts) {
    // A folder without alphabet.xml must not keep the previous language's letters and sort order.
    m_letters.clear();
    m_sortOrder.reset();
    for (const FolderEntry& entry : listFolderByName(folder)) {
        if (entry.isFolder || entry.name.find(".xml") == std::string::npos) continue;
        std::string path = joinPath(folder, entry.name);
        if (entry.name == "alphabet.xml") {
            loadAlphabet(path, m_letters);
            m_sortOrder.load(path);
        } else if (entry.name == "knowledge.xml") {
            readLinksFile(path);
        } else {
            readTextFile(path, texts);
        }
    }
}

void Localization::readTextFile(const std::string& path, Table& texts) {
    // A file whose name carries the game id ("interface_ZibbleSky.xml") overrides shared texts.
    Device* device = getDevice();
    std::string gameId = device ? device->getGameID() : std::string();
    std::size_t lastSlash = path.rfind('/');
    // Only the file name counts: an id found in a folder name lies before the last slash and is
    // ignored.
    std::size_t lastId = gameId.empty() ? std::string::npos : path.rfind(gameId);
    bool gameSpecific =
        lastId != std::string::npos && (lastSlash == std::string::npos || lastId > lastSlash);

    TiXmlDocument document;
    if (!xmlLoadFile(&document, path)) return;
    const TiXmlElement* root = document.FirstChildElement("Localization");
    if (!root) {
        ofLogError(kModule) << path << ": no Localization root; the file holds no texts";
        return;
    }
    // A file that lists the running platform overrides shared texts just as a game file does; one
    // that lists only others is dropped unless its name carries the game id.
    if (const char* platforms = root->Attribute("platform")) {
        std::vector<std::string> names;
        split(names, platforms, " ,;", true);
        std::string platform = device ? device->getPlatform() : std::string();
        if (std::find(names.begin(), names.end(), platform) != names.end()) gameSpecific = true;
        else if (!gameSpecific) return;  // texts of other platforms
    }
    for (const TiXmlElement* e = root->FirstChildElement("String"); e; e = e->NextSiblingElement("String")) {
        std::string key = expandLineBreaks(xmlAttrString(e, "name", ""));
        if (key.empty()) {
            ofLogError(kModule) << path << ":" << e->Row() << ": a String without a name is skipped";
            continue;
        }
        std::string text = expandLineBreaks(xmlText(e, ""));
        // Overrides win in either reading order: assignment replaces a shared text read earlier,
        // and emplace leaves an override alone when the shared file comes later. Between two
        // overriding files the last one read wins.
        if (gameSpecific) texts[key] = std::move(text);
        else texts.emplace(std::move(key), std::move(text));  // the first file read keeps the key
    }
}

void Localization::readLinksFile(const std::string& path) {
    TiXmlDocument document;
    if (!xmlLoadFile(&document, path)) return;
    const TiXmlElement* root = document.FirstChildElement("Links");
    if (!root) {
        ofLogError(kModule) << path << ": no Links root; the file holds no links";
        return;
    }
    // Unlike texts, names and links are stored without line break expansion, and the last of equal
    // names wins.
    for (const TiXmlElement* e = root->FirstChildElement("String"); e; e = e->NextSiblingElement("String"))
        m_links[xmlAttrString(e, "name", "")] = xmlText(e, "");
}

std::string Localization::localize(const std::string& key, bool emptyIfMissing) const {
    // A key stored with an empty text counts as found and gives "", not the key.
    auto found = m_texts.find(key);
    if (found != m_texts.end()) return found->second;
    return emptyIfMissing ? std::string() : key;
}

std::string Localization::lookupName(const std::string& key) const {
    auto found = m_links.find(key);
    return found != m_links.end() ? found->second : std::string();
}

std::string Localization::languageFolder(const std::string& name) {
    auto found = m_languages.find(resolveLanguage(name));
    if (found == m_languages.end()) return {};
    return joinPath(m_baseFolder, found->second);
}

std::string Localization::currentLanguageFolder() { return languageFolder(m_currentLanguage); }

std::string Localization::randomKeyWithPrefix(const std::string& prefix) const {
    std::vector<const std::string*> keys;
    // The map is sorted, so the search starts at the first possible key and ends at the first
    // mismatch; an empty prefix covers all texts. The pointers stay valid because m_texts does not
    // change here.
    for (auto it = m_texts.lower_bound(prefix); it != m_texts.end(); ++it) {
        if (it->first.compare(0, prefix.size(), prefix) != 0) break;  // keys with the prefix are adjacent
        keys.push_back(&it->first);
    }
    if (keys.empty()) return {};
    return *keys[randomIndexBelow(keys.size())];
}

std::string expandLineBreaks(std::string text) {
    std::size_t at = 0;
    while ((at = text.find("\\n", at)) != std::string::npos) {
        text.replace(at, 2, "\n");
        ++at;
    }
    return text;
}

std::size_t randomIndexBelow(std::size_t count) {
    std::size_t value = static_cast<std::size_t>(host::crtRand());
    if (count > static_cast<std::size_t>(host::kRandMax) + 1)  // 15 bits are too few: draw twice
        value = (value << 15) | static_cast<std::size_t>(host::crtRand());
    // count must not be 0. The modulo favours low values slightly: of 32768 possible draws, a
    // count of 3 gives 0 and 1 10923 chances each and 2 one fewer.
    return value % count;
}

Localization* mainLocalization() { return Installed<Localization>::get(); }

std::string localizeOrKey(const std::string& key, bool emptyIfMissing) {
    Localization* loc = mainLocalization();
    if (!loc) return key;
    return loc->localize(key, emptyIfMissing);
}

std::string localizeRandom(const std::string& prefix) {
    Localization* loc = mainLocalization();
    if (!loc) return {};
    std::string key = loc->randomKeyWithPrefix(prefix);
    return key.empty() ? std::string() : loc->localize(key);
}

std::string pluralKey(std::int32_t count, const std::string& prefix) {
    Localization* loc = mainLocalization();
    if (!loc) return prefix;
    // in 64 bits, so that the lowest count has a magnitude too
    std::int64_t n = count < 0 ? -static_cast<std::int64_t>(count) : count;
    // n = 112 gives r = 12 and d = "2": the "x2" form is tried, the plain "2" form is skipped
    // because r is in the teens, then come "1x" and the bare prefix.
    std::int64_t r = n % 100;
    std::string d(1, static_cast<char>('0' + n % 10));
    // A text identical to its key is treated as missing here, since localize() returns the key for
    // both; an empty text counts as present.
    auto found = [loc](const std::string& key) { return loc->localize(key) != key; };
    if (r >= 10 && found("x" + d + prefix)) return "x" + d + prefix;
    if ((r < 10 || r >= 20) && found(d + prefix)) return d + prefix;
    if ((n == 0 || n > 2) && found("1x" + prefix)) return "1x" + prefix;
    return prefix;
}

std::string localizePlural(std::int32_t count, const std::string& prefix) {
    std::string key = pluralKey(count, prefix);
    Localization* loc = mainLocalization();
    return loc ? loc->localize(key) : key;
}

// Working byte by byte is enough for UTF-8, where the bar's byte never occurs inside a longer
// character.
std::string stripVerticalBars(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != '|') out += c;
    return out;
}

std::string localizeFormat(const std::string& key, std::initializer_list<FormatArg> args) {
    return safeFormat(localizeOrKey(key), args);
}

Localization& priceLocalization() {
    static Localization instance("", "EN");
    return instance;
}

void resetPriceFormats(const std::string& baseFolder) {
    Localization& prices = priceLocalization();
    prices.setBaseFolder(baseFolder);
    // Called for its effect, not its result: the table was just emptied, so this scans the new
    // folder and also forgets the current language, which makes the next loadLanguage() read from
    // there.
    prices.getLanguages();
}
