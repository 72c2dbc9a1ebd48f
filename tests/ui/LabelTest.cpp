/*
 * Checks what labels show, how large they become and what they draw, using a real font file and
 * recorded graphics calls. Layout text goes through the fixture to a label; update(0) then
 * arranges it, after which its shown text and runs can be read. A character map and a font must
 * exist before a label appears, which the fixture's constructor sees to. Later tests cover the
 * cached runs and the labels that take their text from a property, a reaction or the device.
 */
#include "ui/Label.h"

#include <gtest/gtest.h>

#include "BasicWidgetTestSupport.h"
#include "core/Localization.h"
#include "render/CharacterMap.h"
#include "render/FontManager.h"

using namespace zs::test;

namespace {

class LabelFixture : public BasicWidgetFixture {
protected:
    LabelFixture() {
        // The map is set before the font is created, since createFont is handed the current one.
        CharacterMap::setCurrent(std::make_shared<CharacterMap>(""));
        fonts.createFont("default", sourceDir() + "/data/fonts/DejaVuSans.ttf", 20, 24, false, CharacterMap::current());
        host.fonts = &fonts;
    }
    // The current map is global, so it is cleared to keep it from reaching the next test.
    ~LabelFixture() override { CharacterMap::setCurrent(nullptr); }

    Label* shown(const std::string& xml) {
        // The former tree dies here, and with it the label returned by the last call.
        top = load("<W width=\"400\" height=\"300\">" + xml + "</W>", "layout" + std::to_string(++m_files) + ".xml");
        top->willAppear();
        return dynamic_cast<Label*>(top->getChildren().at(0));
    }
    // Texture draws of the glyph pages, by colour: the number of batches drawn in that colour.
    std::vector<GraphicsCall> glyphDraws() const {
        std::vector<GraphicsCall> out;
        // Keeps the order of drawing, which the shadow test relies on, and leaves out calls of
        // other kinds.
        for (const GraphicsCall& c : graphics.calls())
            if (c.kind == GraphicsCall::Arrays || c.kind == GraphicsCall::Texture) out.push_back(c);
        return out;
    }

    FontManager fonts;
    // Declared after the fonts and so destroyed before them, which means that labels never outlive
    // the fonts they use.
    std::unique_ptr<Widget> top;

private:
    int m_files = 0;
};

// The scaled alpha is cut, not rounded: 0xFF is 255, half of it 127.5, which becomes 127 or 0x7F.
// Likewise 0x80 is 128 and halves to 64 or 0x40. The lower three bytes stay as they are, even at
// alpha 0.
TEST(LabelColour, AlphaScalesTheAlphaByteUnlessItIsWhole) {
    struct Case {
        std::uint32_t colour;
        float alpha;
        std::uint32_t drawn;
    };
    const Case cases[] = {
        {0xFF336699u, 0.5f, 0x7F336699u},
        {0xFF336699u, 1.0f, 0xFF336699u},
        {0x80000000u, 0.5f, 0x40000000u},
        {0xFF336699u, 0.0f, 0x00336699u},
    };
    for (const Case& c : cases) EXPECT_EQ(Label::fadeColor(c.colour, c.alpha), c.drawn) << std::hex << c.colour;
}

TEST_F(LabelFixture, AttributesSetTheTextColourShadowAndAlignment) {
    struct Case {
        const char* xml;
        std::uint32_t textColor;
        bool shadow;
        std::uint32_t shadowColor;
        std::uint32_t widgetColor;
    };
    // A colour with a bad digit is dropped whole and leaves the default, opaque white for text and
    // opaque black for the shadow. dxShadow switches the shadow on; dyShadow alone does not.
    const Case cases[] = {
        {R"(<Text font="default" text="k" color="FF336699"/>)", 0xFF336699u, false, 0xFF000000u, 0xFFFFFFFFu},
        {R"(<Text font="default" text="k" color="FF33zz99"/>)", 0xFFFFFFFFu, false, 0xFF000000u, 0xFFFFFFFFu},
        {R"(<Text font="default" text="k" dyShadow="3"/>)", 0xFFFFFFFFu, false, 0xFF000000u, 0xFFFFFFFFu},
        {R"(<Text font="default" text="k" dxShadow="2" colorShadow="80000000"/>)", 0xFFFFFFFFu, true, 0x80000000u,
         0xFFFFFFFFu},
        {R"(<Text font="default" text="k" dxShadow="2" colorShadow="nothex"/>)", 0xFFFFFFFFu, true, 0xFF000000u,
         0xFFFFFFFFu},
    };
    for (const Case& c : cases) {
        Label* label = shown(c.xml);
        ASSERT_NE(label, nullptr) << c.xml;
        EXPECT_EQ(label->getTextColor(), c.textColor) << c.xml;
        EXPECT_EQ(label->hasShadow(), c.shadow) << c.xml;
        EXPECT_EQ(label->getShadowColor(), c.shadowColor) << c.xml;
        // The colour attribute never reaches the widget's own colour word.
        EXPECT_EQ(label->getColor(), c.widgetColor) << c.xml;
    }
}

TEST_F(LabelFixture, KeysShowTheirTextTheKeyOrNothing) {
    // A localization without a language: every key is missing.
    Localization localization("absent", "EN");
    // Installs the localization for this test's scope, so lookups go through it and fail.
    Installed<Localization>::Scope scope(&localization);
    struct Case {
        const char* xml;
        const char* shown;
    };
    // A missing key is shown as it stands, unless the empty attribute asks for nothing instead.
    const Case cases[] = {
        {R"(<Text font="default" width="300" text="NO_SUCH_KEY"/>)", "NO_SUCH_KEY"},
        {R"(<Text font="default" width="300" text="NO_SUCH_KEY" empty="1"/>)", ""},
    };
    for (const Case& c : cases) {
        Label* label = shown(c.xml);
        top->update(0);  // the layout is made at the arrangement
        EXPECT_EQ(label->getShownText(), c.shown) << c.xml;
    }
}

TEST_F(LabelFixture, ALabelWithoutHeightTakesItsTextsSize) {
    Label* fitted = shown(R"(<Text font="default" width="300" text="one"/>)");
    EXPECT_GT(fitted->getRect().height, 0);
    // The width given in the layout is kept; the missing height alone is fitted.
    EXPECT_EQ(fitted->getRect().width, 300);
    ScreenScaler::instance().setDesignSize(1024, 768);  // the width a label without one wraps to
    Label* both = shown(R"(<Text font="default" text="one"/>)");
    EXPECT_GT(both->getRect().width, 0);
    // The wrap width of 1024 is just a limit: the label shrinks to its short text.
    EXPECT_LT(both->getRect().width, 100);
    // Unformatted text is not measured, so the label stays flat.
    Label* flat = shown(R"(<Text font="default" width="300" text="one" no_format="1"/>)");
    EXPECT_EQ(flat->getRect().height, 0);
    // Without a registered font nothing is fitted or laid out.
    Label* fontless = shown(R"(<Text font="absent" width="300" text="one"/>)");
    EXPECT_EQ(fontless->getRect().height, 0);
    EXPECT_EQ(fontless->getShownText(), "");
}

// A price tag's count grows while shown: the longer text is drawn once in the old frame, then the
// frame is emptied and fitted again. The fit takes the whole text on one line.
TEST_F(LabelFixture, AFrameFittedAgainTakesALongerTextOnOneLineAfterItWasDrawnInTheOldFrame) {
    ScreenScaler::instance().setDesignSize(1024, 768);
    const struct {
        const char* before;
        const char* after;
    } cases[] = {{"46", "460"}, {"9999", "99999"}, {"999999", "1234567"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.after);
        Label* label = shown(std::string(R"(<Text font="default" text=")") + c.before + "\"/>");
        // A copy, taken before the frame is changed, to compare with the new fit.
        const ofRectangle old = label->getRect();
        ASSERT_GT(old.width, 0);
        label->setText(false, c.after);
        // Drawing lays the longer text out in the old, too narrow frame. The fit that follows must
        // not reuse that layout, or 460 would keep the wrapping made for the width of 46.
        label->draw();
        // Position is kept and the size set to zero, because a frame with a size would not be
        // fitted again.
        label->setRect(ofRectangle(old.x, old.y, 0, 0));
        label->fitSizeToChildren(false);
        EXPECT_GT(label->getRect().width, old.width);
        // The height of the shorter text is that of one line, so an equal height proves that the
        // longer one did not wrap.
        EXPECT_EQ(label->getRect().height, old.height) << "one line";
        EXPECT_EQ(label->getTextBounds().height, old.height);
    }
}

TEST_F(LabelFixture, DrawsTheShadowBeneathTheTextFromTheCacheAfterTheFirstFrame) {
    Label* label = shown(R"(<Text font="default" width="300" height="40" text="Hi" dxShadow="2" colorShadow="80000000" color="FF336699"/>)");
    top->update(0);
    graphics.clearCalls();
    label->draw();
    const auto first = glyphDraws();
    // At least one batch for the shadow and one for the text; the number of batches itself is left
    // open.
    ASSERT_GE(first.size(), 2u);
    EXPECT_EQ(first.front().color, ofColor(0, 0, 0, 128));  // the shadow comes first
    // FF336699 holds alpha first, so it splits into red 33, green 66, blue 99 and alpha 255. In
    // the same way the shadow's 80 is alpha 128.
    EXPECT_EQ(first.back().color, ofColor(0x33, 0x66, 0x99, 255));
    // Copied before the second draw, so equal runs afterwards mean that drawing did not lay the
    // text out anew.
    const auto runs = label->getTextRuns();
    graphics.clearCalls();
    label->draw();
    EXPECT_EQ(glyphDraws().size(), first.size());
    EXPECT_EQ(label->getTextRuns(), runs);
    // The same text again keeps the cache.
    label->setText(true, "Hi");
    EXPECT_EQ(label->getTextRuns(), runs);
    // The flag counts as part of the text: the same words with another flag empty the runs until
    // the next layout.
    label->setText(false, "Hi");
    EXPECT_TRUE(label->getTextRuns().empty());
}

TEST_F(LabelFixture, PropertyLabelShowsTheNearestProperty) {
    // The property sits on the top widget and the label two levels below, so the lookup has to
    // climb past the widget between them. The $ marks a key, and text without it is shown as
    // written.
    top = load(R"(<W width="400" height="300"><Properties><Property key="who">Bob</Property></Properties>
        <Widget width="400" height="300"><PropertyText font="default" width="300" text="$who"/>
        <PropertyText font="default" width="300" text="plain"/></Widget></W>)",
               "property.xml");
    top->willAppear();
    top->update(0);
    Widget* box = top->getChildren().at(0);
    auto* fromProperty = dynamic_cast<Label*>(box->getChildren().at(0));
    auto* plain = dynamic_cast<Label*>(box->getChildren().at(1));
    EXPECT_EQ(fromProperty->getShownText(), "Bob");
    EXPECT_EQ(plain->getShownText(), "plain");
}

TEST_F(LabelFixture, ReactionPropertyLabelShowsZeroWithoutReactions) {
    Label* label = shown(R"(<ReactionPropertyText font="default" width="300" property="stars"/>)");
    top->update(0);
    EXPECT_EQ(label->getShownText(), "0");
}

TEST_F(LabelFixture, VersionWidgetShowsTheDevicesVersionUntranslated) {
    // The text attribute is there to be overridden: the device's version must win, and it must not
    // be looked up as a key.
    Label* label = shown(R"(<VersionWidget font="default" width="300" text="IGNORED"/>)");
    top->update(0);
    EXPECT_EQ(label->getShownText(), device.getVersion());
    EXPECT_FALSE(label->isTranslated());
}

}  // namespace
