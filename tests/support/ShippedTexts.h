#pragma once
// The shipped texts and fonts, read headless for tests that lay a layout's texts out as the Text
// widget does: the strings of a localization file and the fonts of a resolution folder, loaded
// from the source folder's data/ (ZS_SOURCE_DIR).

#include <tinyxml.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "core/LayoutValues.h"
#include "render/CharacterMap.h"
#include "render/ScalingFont.h"
#include "render/TextLayout.h"

namespace zs::test {

inline std::string shippedDataDir() {
    const char* dir = std::getenv("ZS_SOURCE_DIR");
    return std::string(dir ? dir : ".") + "/data";
}

// The strings of data/localization/<language>/<file>, by name; empty when the file does not read.
inline std::map<std::string, std::string> shippedStrings(const std::string& language, const std::string& file) {
    std::map<std::string, std::string> out;
    TiXmlDocument doc;
    if (!doc.LoadFile((shippedDataDir() + "/localization/" + language + "/" + file).c_str())) return out;
    for (const TiXmlElement* s = doc.RootElement()->FirstChildElement("String"); s; s = s->NextSiblingElement("String"))
        if (const char* name = s->Attribute("name")) out[name] = s->GetText() ? s->GetText() : "";
    return out;
}

// Every font of data/resolution/<resolution>/fontconfig.xml by name, with its size and line
// height, for the characters given (besides the default set); a font that does not load is left out.
inline std::map<std::string, std::unique_ptr<ScalingFont>> shippedFonts(const std::string& resolution,
                                                                        const std::string& characters) {
    std::map<std::string, std::unique_ptr<ScalingFont>> out;
    TiXmlDocument config;
    if (!config.LoadFile((shippedDataDir() + "/resolution/" + resolution + "/fontconfig.xml").c_str())) return out;
    const auto map = std::make_shared<CharacterMap>(std::string(defaultCharacterSet) + characters);
    for (const TiXmlElement* f = config.RootElement()->FirstChildElement("Font"); f; f = f->NextSiblingElement("Font")) {
        double size = 0, line = 0;
        f->Attribute("size", &size);
        f->Attribute("line_height", &line);
        auto font = std::make_unique<ScalingFont>();
        font->setCharacterMap(map);
        if (!f->Attribute("name") || !f->Attribute("path") ||
            !font->loadFont(shippedDataDir() + f->Attribute("path"), static_cast<float>(size)))
            continue;
        font->setLineHeight(static_cast<float>(line));
        out[f->Attribute("name")] = std::move(font);
    }
    return out;
}

// The lines of a text wrapped into a box of the width, top-left aligned, as the Text widget lays it
// out: each line's top and the right edge of its last piece.
inline std::map<float, float> wrappedLines(const ScalingFont& font, float width, float height, const std::string& text) {
    std::map<float, float> lines;
    for (const TextPiece& piece : layoutMarkupText(font, 0x211, ofRectangle(0, 0, width, height), text, true, 0xFFFFFFFF, 0)) {
        const float right = piece.x + font.stringWidth(piece.text);
        auto [line, added] = lines.emplace(piece.y, right);
        if (!added && right > line->second) line->second = right;
    }
    return lines;
}

// A text laid out in its box as the Text widget lays it out, aligned by the anchor name ("C", "NW",
// "W" ...) and wrapped: the top of its first line, the bottom of its last and the count of lines.
struct LaidOutText {
    float top = 0, bottom = 0;
    std::size_t lines = 0;
};
inline LaidOutText laidOutText(const ScalingFont& font, const std::string& align, const ofRectangle& box,
                               const std::string& text) {
    std::set<float> tops;
    for (const TextPiece& piece : layoutMarkupText(font, anchorFromName(align), box, text, true, 0xFFFFFFFF, 0))
        tops.insert(piece.y);
    if (tops.empty()) return {};
    return {*tops.begin(), *tops.rbegin() + font.getLineHeight(), tops.size()};
}

}  // namespace zs::test
