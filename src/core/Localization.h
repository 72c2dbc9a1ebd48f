#pragma once
// Localized texts. A base folder holds "subst.xml" (language code substitutions) and one folder per
// language, recognised by its marker file ("interface.xml"); a language folder holds any number of
// text files, "knowledge.xml" (links) and "alphabet.xml" (letter table and sort order). The format is
// described in data/localization/README.md.
//
// Keys are upper case by convention; a missing key gives the key itself. Language codes compare in
// upper case; every other comparison is byte-wise. Main thread only; files are read through the
// device.

#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "core/AlphabetTable.h"
#include "core/SafeFormat.h"
#include "core/SortOrder.h"
#include "core/Utf8.h"

class Localization {
public:
    using Table = std::map<std::string, std::string>;

    Localization(std::string baseFolder, const std::string& configuredDefault);
    Localization(const Localization&) = delete;
    Localization& operator=(const Localization&) = delete;

    // The available language codes, upper case, ascending. Reads "subst.xml" and scans the base
    // folder the first time (and again while nothing was found).
    std::vector<std::string> getLanguages();
    // Upper-case code -> folder name as found on disk (scanned like getLanguages); its size is the
    // number of languages the device reports.
    const Table& languageFolders();
    // The upper-case name when that language is available, else defaultLanguage().
    std::string resolveLanguage(const std::string& name);
    // Chosen once: the device's first preferred language when available (directly or through a
    // substitution), else the configured default.
    std::string defaultLanguage();
    // Loads the language (resolved) unless it is the current one and adds every character of its
    // texts to `characters`. The main instance also sets the data path's "{loc}" to the language's
    // folder name ("RU"), so "images/{loc}/title.png" may have a variant per language.
    void loadLanguage(const std::string& name, CharacterSet& characters);

    // The key's text; the key itself when missing, or "" with emptyIfMissing.
    std::string localize(const std::string& key, bool emptyIfMissing = false) const;
    // The link stored under the key ("knowledge.xml"), or "".
    std::string lookupName(const std::string& key) const;
    // base folder / the language's folder name (after resolveLanguage); "" when it has no folder.
    std::string languageFolder(const std::string& name);
    std::string currentLanguageFolder();
    // A key beginning with the prefix, each about equally likely (run-time generator); "" when none.
    std::string randomKeyWithPrefix(const std::string& prefix) const;

    const std::string& currentLanguage() const { return m_currentLanguage; }
    // True once a language folder has been read.
    bool isLanguageLoaded() const { return m_languageLoaded; }
    const LetterTable& letters() const { return m_letters; }
    const SortOrder& sortOrder() const { return m_sortOrder; }
    const Table& texts() const { return m_texts; }
    const Table& substitutions() const { return m_substitutions; }

    // The file whose presence (not empty) makes a subfolder a language folder; "interface.xml".
    void setMarkerFile(const std::string& name) { m_markerFile = name; }
    const std::string& markerFile() const { return m_markerFile; }
    // For the price instance: a new base folder; the language table is scanned again on next need.
    void setBaseFolder(const std::string& folder);
    const std::string& baseFolder() const { return m_baseFolder; }

private:
    void loadSubstitutionsFile();
    void scanLanguageFolders();
    void loadFolder(const std::string& folder, Table& texts);
    void readTextFile(const std::string& path, Table& texts);
    void readLinksFile(const std::string& path);

    LetterTable m_letters;
    SortOrder m_sortOrder;
    std::string m_baseFolder;
    std::string m_currentLanguage;
    std::string m_configuredDefault;
    std::string m_defaultLanguage;
    std::string m_markerFile = "interface.xml";
    Table m_languages;  // upper-case code -> folder name as found on disk
    Table m_texts;
    Table m_links;
    Table m_substitutions;  // upper-case code -> upper-case code
    bool m_languageLoaded = false;
};

// The application's localization (Installed<Localization>); null before it is created. Not owned
// by the caller.
Localization* mainLocalization();

// The main localization's text of the key (see localize); while there is none, the key itself
// whatever the flag says.
std::string localizeOrKey(const std::string& key, bool emptyIfMissing = false);
// The text of a random key with the prefix in the main localization; "" when none (or no localization).
std::string localizeRandom(const std::string& prefix);
// The count-dependent form of the prefix's text (the count itself is not written): tried in order,
// the first key with a text wins, where n = |count|, r = n % 100, d = n % 10:
//   r >= 10: "x" d prefix;  r < 10 or r >= 20: d prefix;  n == 0 or n > 2: "1x" prefix;  prefix.
// So 1 and 21 take "1ELEMENTS", 2 and 22 "2ELEMENTS", 11 "x1ELEMENTS" else "1xELEMENTS".
std::string localizePlural(std::int32_t count, const std::string& prefix);
// The key whose text localizePlural gives (the prefix when no form has a text, or no localization).
std::string pluralKey(std::int32_t count, const std::string& prefix);
// The text without "|" (the soft-hyphen marks), for sharing and notifications.
std::string stripVerticalBars(const std::string& text);
// The main localization's text of the key used as a printf format, filled by safeFormat: a
// translation whose placeholders do not fit the arguments cannot misread them (see SafeFormat.h).
std::string localizeFormat(const std::string& key, std::initializer_list<FormatArg> args);

// Helpers of the text loaders: the two characters backslash and n turned into line breaks; a
// uniform index below count (> 0) from the run-time generator.
std::string expandLineBreaks(std::string text);
std::size_t randomIndexBelow(std::size_t count);

// The shop's instance for localized price formats: marker file and base folder set by the shop.
Localization& priceLocalization();
// Gives the price instance the base folder, forgets its language table and scans again.
void resetPriceFormats(const std::string& baseFolder);
