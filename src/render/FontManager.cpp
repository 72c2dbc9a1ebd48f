/*
 * Reads font descriptions into sets and builds the live fonts of one language from them.
 * loadConfig fills the sets, loadFonts lays the language's set over a copy of "common" and passes
 * each entry to createFont, and getFont looks the results up by name. The manager owns the live
 * fonts, so replacing or clearing them ends the pointers handed out. The font scale is read when a
 * font is made, so it has to be set before loadFonts to count.
 */
#include "render/FontManager.h"

#include <algorithm>
#include <cmath>

#include "core/DataNumber.h"
#include "core/Device.h"
#include "core/StringUtils.h"
#include "kit/ofLog.h"
#include "kit/ofxXmlSettings.h"

namespace {

// Point sizes and line heights a font may be given, in design units.
constexpr DataRange kFontRange{-1000.0, 1000.0};

// Reads the "Font" elements at the level the parser stands on, so the caller pushes "Fonts" or
// "Language" first. An entry without a name, a path or a size other than 0 is dropped. When a name
// occurs twice in one set, the last entry wins.
FontManager::FontSet readFontElements(ofxXmlSettings& xml, const std::string& configPath) {
    FontManager::FontSet set;
    const int count = xml.getNumTags("Font");
    for (int i = 0; i < count; ++i) {
        FontDescription d;
        d.name = xml.getAttribute("Font", "name", "", i);
        d.path = xml.getAttribute("Font", "path", "", i);
        // Sizes in design units, checked: a "nan" or 1e38 would overflow every height made of them.
        auto number = [&](const char* attribute) {
            const std::string text = xml.getAttribute("Font", attribute, "", i);
            const std::string where = configPath + ": Font " + d.name + " " + attribute;
            return static_cast<float>(checkedNumber(text.empty() ? nullptr : text.c_str(), kFontRange, 0.0, where));
        };
        d.size = number("size");
        d.lineHeight = number("line_height");
        d.loadAllCharacters = xml.getAttribute("Font", "load_all_characters", 0, i) != 0;
        if (d.name.empty() || d.path.empty() || d.size == 0) continue;
        d.path = resolveRelativePath(configPath, d.path);
        set[d.name] = std::move(d);
    }
    return set;
}

}  // namespace

// Rounds up, then applies the floor: 1.2 gives 2, 2.0 stays 2, 0.5 gives 1.
float FontManager::fontScaleFor(float fitScale) { return std::max(1.0f, std::ceil(fitScale)); }

FontManager::FontManager(DataPath dataPath) : m_dataPath(std::move(dataPath)) {}

FontManager::~FontManager() = default;

void FontManager::loadConfig(const std::string& path) {
    // An empty table replaces the old one before anything is read, so after a failure fontSets()
    // is not null but has no entries.
    m_fontSets.emplace();
    std::string text;
    Device* device = getDevice();
    if (!device || !device->readDataFile(path, text)) return;
    ofxXmlSettings xml;
    if (!xml.loadFromBuffer(text) || !xml.pushTag("Fonts")) return;
    (*m_fontSets)["common"] = readFontElements(xml, path);
    const int languages = xml.getNumTags("Language");
    for (int i = 0; i < languages; ++i) {
        // Upper-casing also keeps a language's key apart from the lower-case "common" set.
        const std::string name = toUpper(xml.getAttribute("Language", "name", "", i));
        if (name.empty() || !xml.pushTag("Language", i)) continue;
        FontSet set = readFontElements(xml, path);
        // Back to the level of "Fonts", where the next "Language" index is counted.
        xml.popTag();
        m_fontSets->emplace(name, std::move(set));  // the first of a name counts
    }
}

void FontManager::loadFonts(const std::string& language, const std::set<std::string>& keepImageNames) {
    clearFonts();
    if (!m_fontSets) return;
    // A copy, so that one language's fonts do not stay in "common" for the next. With "small" and
    // "default" in common and "small" in RU, loading RU makes two fonts, "small" being the RU one.
    FontSet working;
    if (auto common = m_fontSets->find("common"); common != m_fontSets->end()) working = common->second;
    if (auto own = m_fontSets->find(language); own != m_fontSets->end())
        for (const auto& [name, d] : own->second) working[name] = d;
    for (const auto& [name, d] : working) {
        const std::string file = m_dataPath ? m_dataPath(d.path) : d.path;
        // The line height loses its fraction here: 18.7 becomes 18. A font that fails leaves the
        // loop running for the others.
        createFont(name, file, d.size, static_cast<int>(d.lineHeight), keepImageNames.count(name) != 0,
                   CharacterMap::current());
    }
}

ScalingFont* FontManager::getFont(const std::string& name) const {
    auto it = m_fonts.find(name);
    return it == m_fonts.end() ? nullptr : it->second.get();
}

ScalingFont* FontManager::createFont(const std::string& name, const std::string& path, float size, int lineHeight,
                                     bool keepGlyphImages, std::shared_ptr<CharacterMap> map) {
    auto font = std::make_unique<ScalingFont>();
    // The old font goes before the new one is loaded, so after a failure the name has no font at
    // all.
    removeFont(name);
    font->setCharacterMap(std::move(map));
    font->setScale(m_fontScale);
    font->loadFont(path, size, keepGlyphImages);
    if (!font->isLoaded()) {
        ofLogf(OF_LOG_FATAL_ERROR, "Font \"%s\" failed to load from file \"%s\"", name.c_str(), path.c_str());
        return nullptr;
    }
    font->setLineHeight(static_cast<float>(lineHeight));
    // Taken before the move, which leaves the unique_ptr null.
    ScalingFont* raw = font.get();
    m_fonts[name] = std::move(font);
    return raw;
}

void FontManager::removeFont(const std::string& name) { m_fonts.erase(name); }

void FontManager::clearFonts() { m_fonts.clear(); }
