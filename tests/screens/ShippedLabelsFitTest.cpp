// Shipped labels that must hold their longest text on one line with room to spare, measured with
// the layouts' own fonts in both languages.

#include <gtest/gtest.h>

#include <tinyxml.h>

#include <map>
#include <memory>
#include <string>

#include "kit/GraphicsBackend.h"
#include "kit/RecordingGraphics.h"
#include "render/CharacterMap.h"
#include "render/FontManager.h"
#include "render/ScalingFont.h"
#include "support/MemoryDevice.h"
#include "ShippedXml.h"

namespace {

using zs::test::namedElement;
using zs::test::shippedText;
using zs::test::sourceDir;


struct FontSize {
    int size = 0;
    float lineHeight = 0;
};

// The fonts of the aspect's own pictures, by name.
std::map<std::string, FontSize> fontSizes(const std::string& aspect) {
    std::map<std::string, FontSize> sizes;
    TiXmlDocument doc;
    if (!doc.LoadFile((sourceDir() + "/data/resolution/" + aspect + "/fontconfig.xml").c_str())) return sizes;
    for (const TiXmlElement* e = doc.RootElement()->FirstChildElement("Font"); e; e = e->NextSiblingElement("Font")) {
        FontSize f;
        e->QueryIntAttribute("size", &f.size);
        e->QueryFloatAttribute("line_height", &f.lineHeight);
        sizes[e->Attribute("name")] = f;
    }
    return sizes;
}

struct LabelCase {
    const char* layout;  // below data/aspect/<aspect>/
    const char* label;
    const char* texts;   // the text table file of the key
    const char* key;
    int margin;          // free on either side at least
};

// The main menu's buttons: "Энциклопедия" filled its button edge to edge. The name box's hints
// name what a name may hold ("Latin or Cyrillic letters", since an accented letter is refused),
// which a wrapped line would push under the field.
const LabelCase kCases[] = {
    {"menus/main_menu.xml", "encyclopedia_text", "menus.xml", "MAINMENU_ENCYCLOPEDIA", 12},
    {"menus/main_menu.xml", "artifacts_text", "artifacts.xml", "FIND_ARTIFACTS", 12},
    {"profile/entername.xml", "name_hint", "options.xml", "PROFILE_NAME_REFUSED", 8},
    {"profile/entername.xml", "name_hint", "options.xml", "PROFILE_NAME_EMPTY", 8},
    {"profile/entername.xml", "name_hint", "options.xml", "PROFILE_NAME_FULL", 8},
};

TEST(ShippedLabelsFit, EachTextHoldsItsLabelWithMarginsInBothLanguagesAndForms) {
    RecordingGraphics graphics;
    ScopedGraphics scoped(&graphics);
    std::string every;
    for (const LabelCase& c : kCases)
        for (const char* language : {"EN", "RU"}) every += shippedText(language, c.texts, c.key);
    CharacterMap::setCurrent(std::make_shared<CharacterMap>(every));
    for (const char* aspect : {"1024x768", "1366x768"}) {
        const auto sizes = fontSizes(aspect);
        ASSERT_FALSE(sizes.empty()) << aspect;
        FontManager fonts;
        for (const LabelCase& c : kCases) {
            SCOPED_TRACE(std::string(aspect) + "/" + c.layout + " " + c.label);
            TiXmlDocument doc;
            ASSERT_TRUE(doc.LoadFile((sourceDir() + "/data/aspect/" + aspect + "/" + c.layout).c_str()));
            const TiXmlElement* label = namedElement(doc.RootElement(), c.label);
            ASSERT_NE(label, nullptr);
            const std::string fontName = label->Attribute("font") ? label->Attribute("font") : "";
            ASSERT_EQ(sizes.count(fontName), 1u) << fontName;
            const FontSize size = sizes.at(fontName);
            ScalingFont* font = fonts.createFont(std::string(aspect) + fontName, sourceDir() + "/data/fonts/DejaVuSans.ttf",
                                                 size.size, size.lineHeight, false, CharacterMap::current());
            ASSERT_NE(font, nullptr);
            float width = 0;
            label->QueryFloatAttribute("width", &width);
            for (const char* language : {"EN", "RU"}) {
                const std::string text = shippedText(language, c.texts, c.key);
                ASSERT_FALSE(text.empty()) << language;
                EXPECT_LE(font->stringWidth(text) + 2 * c.margin, width) << language << " " << text;
            }
        }
        fonts.clearFonts();
    }
    CharacterMap::setCurrent(nullptr);
}

}  // namespace
