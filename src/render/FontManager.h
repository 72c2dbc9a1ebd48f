#pragma once
// The program's fonts by short name ("small", "default" ...). The descriptions come once from a
// fontconfig.xml (sizes in pixels of the resolution whose folder holds it); the live fonts are
// built for one language at a time, from the common set with the language's own fonts over it.
// A font handed out lives until the next loadFonts or clearFonts. Main thread only.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "render/CharacterMap.h"
#include "render/ScalingFont.h"

struct FontDescription {
    std::string name;
    std::string path;  // resolved against the folder of fontconfig.xml
    float size = 0;
    float lineHeight = 0;
    bool loadAllCharacters = false;  // read and kept; loading does not use it
};

class FontManager {
public:
    using FontSet = std::map<std::string, FontDescription>;  // by font name
    // Turns a path from the configuration into the file to open (the application's data path).
    using DataPath = std::function<std::string(const std::string&)>;

    explicit FontManager(DataPath dataPath = {});
    ~FontManager();
    FontManager(const FontManager&) = delete;
    FontManager& operator=(const FontManager&) = delete;

    // Reads the sets, replacing earlier ones: "common" and one per upper-cased language name. A
    // file that cannot be read or has no "Fonts" leaves no fonts to make.
    void loadConfig(const std::string& path);
    // Deletes every live font, then makes those of the language (case matters: "RU", not "ru"),
    // in name order; fonts named in keepImageNames keep their glyph images.
    void loadFonts(const std::string& language, const std::set<std::string>& keepImageNames);
    // Null when no live font has the name.
    ScalingFont* getFont(const std::string& name) const;

    // Replaces a live font of that name; null (and logged) when the file does not load.
    ScalingFont* createFont(const std::string& name, const std::string& path, float size, int lineHeight,
                            bool keepGlyphImages, std::shared_ptr<CharacterMap> map);
    void removeFont(const std::string& name);
    void clearFonts();

    // The rasterisation factor of every font made from now on (whole, at least 1).
    void setFontScale(float scale) { m_fontScale = scale; }
    // The factor for a window that shows the resolution's pixels fitScale times enlarged: the
    // smallest whole number not below it, at least 1, so text stays sharp.
    static float fontScaleFor(float fitScale);
    float fontScale() const { return m_fontScale; }
    // Null before loadConfig.
    const std::map<std::string, FontSet>* fontSets() const { return m_fontSets ? &*m_fontSets : nullptr; }

private:
    DataPath m_dataPath;
    std::optional<std::map<std::string, FontSet>> m_fontSets;
    std::map<std::string, std::unique_ptr<ScalingFont>> m_fonts;
    float m_fontScale = 1.0f;
};
