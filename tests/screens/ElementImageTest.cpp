/*
 * Checks how an element icon is composed, captioned and touched, by reading back the draw calls it
 * leaves in a recording backend. loadElements() fills the shared picture store, an icon is made
 * from a name or from a game record, updateImage() settles its layers and caption, and draw()
 * sends them out. textureDraws() then returns the textured quads in drawing order, so clearCalls()
 * has to come before the draw being examined. Most tests switch the caption off to keep its glyphs
 * out of those draws. Input tests put a recording owner in as delegate and compare its log.
 */
#include "screens/main/ElementImage.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "EventRecorder.h"
#include "IconTestSupport.h"
#include "core/EventNames.h"
#include "core/EventPayload.h"
#include "core/JsonDocument.h"
#include "render/CharacterMap.h"
#include "render/ScalingFont.h"
#include "render/ScalingImage.h"
#include "render/TextMarkup.h"
#include "screens/main/ElementImageDelegate.h"

using namespace zs::test;

namespace {

// Writes each callback as a short line, so a single comparison covers which calls came, in which
// order and with which coordinates.
class RecordingOwner : public ElementImageDelegate {
public:
    void elementPressed(BaseElementImage*, const ofPoint& p) override { log.push_back("press " + at(p)); }
    void elementDragged(BaseElementImage*, const ofPoint& p) override { log.push_back("drag " + at(p)); }
    void elementReleased(BaseElementImage* icon, const ofPoint& p) override {
        log.push_back("release " + at(p));
        // The owner removes itself from inside its own callback, so the icon must expect its
        // delegate to be gone when the call returns.
        if (letGoOnRelease) icon->setDelegate(nullptr);
    }
    void elementTouched(BaseElementImage*) override { log.push_back("touch"); }
    // Rounded to whole units, so tiny float differences do not change the logged text.
    static std::string at(const ofPoint& p) {
        return std::to_string(static_cast<int>(std::lround(p.x))) + "," +
               std::to_string(static_cast<int>(std::lround(p.y)));
    }
    std::vector<std::string> log;
    bool letGoOnRelease = false;
};

class ElementImageTest : public IconFixture {
protected:
    // Elements with the sibling games' substrate; answers the substrate's texture.
    unsigned loadSubstrate() {
        loadElements(100, 100, 60, 60);
        // The picture and the description have to be in place before load() looks them up by name.
        put("elements/substrate.png", 100, 100);
        describe("elements/more.xml",
                 "<Background><Size width=\"1\" height=\"1\"/></Background>"
                 "<Layout><Substrate image=\"elements/substrate.png\"/></Layout>");
        elements->load("elements/more.xml");
        return elements->getStyleRect(ElementImagesManager2::Substrate).image->getTextureReference().getTextureId();
    }
};

TEST(ElementImageNames, WidgetNameComesFromTheWidgetNameThenTheElementThenEmpty) {
    struct Case {
        const char* element;
        const char* widget;
        const char* expected;
    };
    // A widget name wins over the element name, and "empty" is used only when both are empty. The
    // element name itself is kept apart and stays "" in that case.
    const Case cases[] = {
        {"fire", "", "fire"},
        {"fire", "slot_icon", "slot_icon"},
        {"", "slot_icon", "slot_icon"},
        {"", "", "empty"},
    };
    for (const Case& c : cases) {
        ElementImage icon(c.element, c.widget);
        EXPECT_EQ(icon.getName(), c.expected) << c.element << "/" << c.widget;
        EXPECT_EQ(icon.getElementName(), c.element);
    }
    Game::ElementInfo record;
    record.name = "Water";
    // The fallback does not apply to icons made from a record: without a widget name the name
    // stays empty, though the element name is known.
    ElementImage unnamed(&record);
    EXPECT_EQ(unnamed.getName(), "");
    EXPECT_EQ(unnamed.getElementName(), "Water");
    ElementImage named(&record, "w");
    EXPECT_EQ(named.getName(), "w");
}

TEST(ElementImageCaption, RectangleFollowsTheFrameAndPictureParts) {
    struct Case {
        float fw, fh, pw, ph;
        ofRectangle expected;
    };
    // With a picture the caption is 12 units wider than the picture: 60 gives 72 and 80 gives 92.
    // The function works on plain numbers, so no elements have to be loaded.
    const Case cases[] = {
        {100, 120, 60, 60, ofRectangle(15, 77, 72, 24)},
        {100, 100, 60, 60, ofRectangle(15, 77, 72, 100)},  // no height left: the whole frame height
        {100, 120, 0, 0, ofRectangle(1, 47, 100, 24)},  // no picture: the whole frame width
        {60, 60, 80, 40, ofRectangle(-15, 37, 92, 24)},    // a picture wider than its frame: dx stays 0
    };
    for (const Case& c : cases)
        EXPECT_EQ(ElementImage::captionRectFor(c.fw, c.fh, c.pw, c.ph), c.expected)
            << c.fw << "x" << c.fh << " " << c.pw << "x" << c.ph;
}

TEST_F(ElementImageTest, AnIconIsAsLargeAsItsFramePictureAndCentresThePictureAboveTheCaption) {
    loadElements(100, 100, 60, 60);
    ElementImage icon("Fire", "");
    EXPECT_EQ(icon.getRect(), ofRectangle(0, 0, 100, 100));
    // (100 - 60) / 2 = 20 units on each side of the picture.
    EXPECT_FLOAT_EQ(icon.pictureOffset().x, 20);
    EXPECT_FLOAT_EQ(icon.pictureOffset().y, 15);  // 20 x 0.75: room for the caption
    icon.setNameShown(false);
    // The layout is worked out again without a caption, so the picture moves from 15 down to the
    // true middle at 20.
    icon.updateImage();
    EXPECT_FLOAT_EQ(icon.pictureOffset().y, 20);
    // The caption colour goes with the frame style; this is the one for Solid, and Ghost, Final
    // and a missing style have others.
    EXPECT_EQ(icon.captionColor(), 0xff202020u);
}

TEST_F(ElementImageTest, FrameStyleFollowsTheRecordAndACallersStyleSticksOnlyByName) {
    loadElements(100, 100, 60, 60);
    // The icon keeps reading this record after construction, so the record has to outlive it.
    Game::ElementInfo record;
    record.name = "Fire";
    ElementImage icon(&record);
    EXPECT_EQ(icon.getFrameStyle(), ElementImagesManager2::Solid);
    icon.setFrameStyle(ElementImagesManager2::Final);
    // updateImage() takes the style from the record again and so overwrites the one set by the
    // caller.
    icon.updateImage();
    EXPECT_EQ(icon.getFrameStyle(), ElementImagesManager2::Solid);  // the record decides
    // Any ghost time other than zero would do for the tests here; 1000 turns the solid frame into
    // the ghost one at the next update.
    record.ghostTime = 1000;
    icon.updateImage();
    EXPECT_EQ(icon.getFrameStyle(), ElementImagesManager2::Ghost);
    EXPECT_EQ(icon.captionColor(), 0xff505050u);
    EXPECT_EQ(icon.frameLayer().image, elements->getStyleRect(ElementImagesManager2::Ghost).image);

    // There is no record to ask, so the caller's style survives updateImage().
    ElementImage byName("Fire", "");
    byName.setFrameStyle(ElementImagesManager2::Final);
    byName.updateImage();
    EXPECT_EQ(byName.getFrameStyle(), ElementImagesManager2::Final);
    EXPECT_EQ(byName.captionColor(), 0xff404040u);
}

TEST_F(ElementImageTest, DrawingRebuildsWhenTheRecordsStyleChanges) {
    loadElements(100, 100, 60, 60);
    Game::ElementInfo record;
    record.name = "Fire";
    ElementImage icon(&record);
    record.ghostTime = 5;
    // No updateImage() is called here: draw() itself has to notice that the record changed and
    // swap the frame picture. The second half checks the way back to Solid.
    icon.draw();
    EXPECT_EQ(icon.getFrameStyle(), ElementImagesManager2::Ghost);
    EXPECT_EQ(icon.frameLayer().image, elements->getStyleRect(ElementImagesManager2::Ghost).image);
    record.ghostTime = 0;
    icon.draw();
    EXPECT_EQ(icon.getFrameStyle(), ElementImagesManager2::Solid);
    EXPECT_EQ(icon.frameLayer().image, elements->getStyleRect(ElementImagesManager2::Solid).image);
}

TEST_F(ElementImageTest, LayersAreDrawnInOrderAndTransparencyDropsFrameShadowAndOverflow) {
    loadElements(100, 100, 60, 60);
    // Layers are told apart by texture id alone, which works because the style pictures and the
    // element atlas have their own textures.
    auto textureOf = [&](int style) { return elements->getStyleRect(style).image->getTextureReference().getTextureId(); };
    const unsigned shadow = textureOf(ElementImagesManager2::Shadow);
    const unsigned frame = textureOf(ElementImagesManager2::Solid);
    const unsigned overflow = textureOf(ElementImagesManager2::Overflow);
    const unsigned select = textureOf(ElementImagesManager2::SelectBorder);
    const unsigned picture = elements->getImageRect("Fire").image->getTextureReference().getTextureId();
    const unsigned quest = elements->getImageInnerRect("Fire").image->getTextureReference().getTextureId();

    Game::ElementInfo record;
    record.name = "Fire";
    // The quest flag and the extra layer add the last two pictures, so the full stack of six can
    // be checked in one draw.
    record.Quest = true;
    ElementImage icon(&record);
    icon.setNameShown(false);
    icon.setExtraLayerShown(true);
    icon.updateImage();
    // Clears the recording first, so the list holds the textures of one draw only.
    auto drawnTextures = [&] {
        graphics.clearCalls();
        icon.draw();
        std::vector<unsigned> ids;
        for (const GraphicsCall& call : textureDraws()) ids.push_back(call.texture);
        return ids;
    };
    EXPECT_EQ(drawnTextures(), (std::vector<unsigned>{shadow, frame, picture, overflow, select, quest}));

    ElementImage transparent("Water", "");
    transparent.setNameShown(false);
    transparent.setFrameStyle(ElementImagesManager2::Transparency);
    transparent.updateImage();
    // The layer still holds the solid frame although it is not drawn, so a filled frame layer does
    // not prove that a frame appears on screen.
    EXPECT_EQ(transparent.frameLayer().image, elements->getStyleRect(ElementImagesManager2::Solid).image);
    graphics.clearCalls();
    transparent.draw();
    ASSERT_EQ(textureDraws().size(), 1u);
    // The id was read for "Fire", but both elements lie in the same atlas and so share it.
    EXPECT_EQ(textureDraws()[0].texture, picture);  // one atlas: Water's cell of it
}

TEST_F(ElementImageTest, AResizedIconScalesItsWholeCompositionKeepingTheAspect) {
    loadElements(100, 100, 60, 60);
    ElementImage icon("Fire", "");
    icon.setNameShown(false);
    icon.updateImage();
    // The ratios are 50 / 100 = 0.5 and 80 / 100 = 0.8. The larger one is used for both
    // directions, so the icon is drawn 80 wide although its rectangle is only 50.
    icon.setRect(ofRectangle(0, 0, 50, 80));
    graphics.clearCalls();
    icon.draw();
    const std::vector<GraphicsCall> draws = textureDraws();
    ASSERT_FALSE(draws.empty());
    // the frame (the second layer, after the shadow) covers 100 x 100 frame units at 0.8
    const GraphicsCall& frame = draws[1];
    // Points 0 and 2 are opposite corners of the quad, so their differences give its width and
    // height.
    EXPECT_NEAR(frame.points[2].x - frame.points[0].x, 80, 0.01);
    EXPECT_NEAR(frame.points[2].y - frame.points[0].y, 80, 0.01);
}

TEST_F(ElementImageTest, AStyleWithoutFramePictureTakesThePicturesSize) {
    loadElements(100, 100, 60, 60);
    ElementImage icon("Fire", "");
    icon.setFrameStyle(0);  // no such style: no frame picture
    icon.updateImage();
    EXPECT_TRUE(icon.frameLayer().empty());
    // Without a frame the composition is the picture itself, 60 x 60, which leaves no margin to
    // centre it in.
    EXPECT_FLOAT_EQ(icon.pictureOffset().x, 0);
    EXPECT_FLOAT_EQ(icon.pictureOffset().y, 0);
    EXPECT_EQ(icon.captionColor(), 0xff000000u);
    ElementImage fresh("Fire", "");
    fresh.setRect(ofRectangle(0, 0, 30, 30));
    fresh.setFrameStyle(0);
    fresh.setNameShown(false);
    fresh.updateImage();
    graphics.clearCalls();
    fresh.draw();
    // A frame of no size must not end up as a divisor in the scale, which would put infinite or
    // undefined numbers into the corners.
    for (const GraphicsCall& call : textureDraws())
        for (const ofPoint& p : call.points) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    const std::vector<GraphicsCall> draws = textureDraws();
    // Only the frame drops out; shadow and overflow are still drawn, which puts the picture at
    // index 1.
    ASSERT_EQ(draws.size(), 3u);  // shadow, picture, overflow
    EXPECT_NEAR(draws[1].points[2].x - draws[1].points[0].x, 30, 0.01);  // 60 units at 0.5
}

TEST_F(ElementImageTest, AnUnknownElementStillDrawsItsFrameAndCaption) {
    loadElements(100, 120, 60, 60);
    font("small", 14, 17);
    ElementImage icon("Nobody", "");
    // Having no picture is no error: the layer is left empty, and the frame and the caption are
    // built as usual.
    EXPECT_TRUE(icon.pictureLayer().empty());
    EXPECT_FALSE(icon.frameLayer().empty());
    EXPECT_EQ(icon.caption(), "Nobody");  // no language tables: the name itself
    graphics.clearCalls();
    icon.draw();
    EXPECT_FALSE(textureDraws().empty());
}

TEST_F(ElementImageTest, TheSubstrateIsDrawnOnlyForTheSiblingGames) {
    const unsigned substrate = loadSubstrate();
    Game::ElementInfo record;
    record.name = "Fire";
    for (const char* id : {"ZibbleSky", "ZibbleCastles", "ZibbleMenagerie", "Other"}) {
        // Set before the icon is made, since an icon without a host takes its look from the
        // installed device.
        device.gameId = id;
        ElementImage icon(&record);
        icon.setNameShown(false);
        icon.updateImage();
        graphics.clearCalls();
        icon.draw();
        const bool sibling = std::string(id) == "ZibbleCastles" || std::string(id) == "ZibbleMenagerie";
        ASSERT_FALSE(textureDraws().empty());
        // The substrate lies under everything else, so it is enough to look at the first texture
        // drawn.
        EXPECT_EQ(textureDraws().front().texture == substrate, sibling) << id;
    }
}

TEST_F(ElementImageTest, AnIconMadeBeforeItJoinsItsTreeTakesTheLookOfItsTreesDevice) {
    const unsigned substrate = loadSubstrate();
    // The installed device is the main game's; the tree's host answers with a sibling game's.
    device.gameId = "ZibbleSky";
    // Declared before the host whose function refers to it, so it is still alive as long as that
    // host can be asked.
    MemoryDevice sibling;
    sibling.gameId = "ZibbleCastles";
    ServicesHost tree;
    tree.own.device = [&sibling] { return &sibling; };
    Game::ElementInfo record;
    record.name = "Fire";
    // Built with no host, so at this point only the installed device, the main game's, can answer.
    auto icon = std::make_unique<ElementImage>(&record);
    icon->setNameShown(false);
    Widget top("top");
    top.setHost(&tree);
    ElementImage* placed = static_cast<ElementImage*>(top.addOwnedChild(std::move(icon)));
    graphics.clearCalls();
    // Nothing is refreshed by hand after joining the tree, so the icon has to pick up the other
    // device's look by itself before it draws.
    placed->draw();
    ASSERT_FALSE(textureDraws().empty());
    EXPECT_EQ(textureDraws().front().texture, substrate);
    EXPECT_TRUE(placed->hasSiblingGameLook());
}

TEST_F(ElementImageTest, CaptionFontFitsTheRectangleAndTheTwoLineRuleChoosesTheSmallest) {
    loadElements(100, 120, 60, 60);  // caption 72 x 24
    describe("elements/names.xml",
             "<Background><Size width=\"60\" height=\"60\"/>"
             "<Layer name=\"Ash\" path=\"atlas.png\"/><Layer name=\"Big Tree\" path=\"atlas.png\"/>"
             "<Layer name=\"Philosophers Stone Of Eternity\" path=\"atlas.png\"/></Background><Layout/>");
    elements->load("elements/names.xml");
    ScalingFont* big = font("small", 20, 24);
    ScalingFont* small = font("verysmall", 14, 17);
    font("veryverysmall", 9, 11);
    // Wraps at 72 units, the width of the caption rectangle, so the heights measured here can be
    // held against its height of 24.
    auto heightOf = [](ScalingFont* f, const std::string& text) {
        int height = 0;
        wrapMarkupText(*f, 72, 0, nullptr, &height, text);
        return height;
    };
    const std::string shortName = "Ash";
    const std::string twoLines = "Big Tree";
    const std::string manyLines = "Philosophers Stone Of Eternity";
    // These checks make sure the names really fall on either side of the limits with the fonts in
    // use; otherwise the levels expected below would mean nothing.
    ASSERT_LE(heightOf(big, shortName), 24);
    ASSERT_GT(heightOf(big, twoLines), 24);
    ASSERT_LE(heightOf(small, twoLines), 2 * small->getScaledLineHeight());
    ASSERT_GT(heightOf(small, manyLines), 2 * small->getScaledLineHeight());
    struct Case {
        const std::string& name;
        int level;
    };
    // "Ash" fits 24 units in the largest font, level 0. "Big Tree" is too high there but takes at
    // most two lines in the next, level 1. The long name needs more than two lines even so and
    // gets the smallest, level 2.
    const Case cases[] = {{shortName, 0}, {twoLines, 1}, {manyLines, 2}};
    for (const Case& c : cases) {
        ElementImage icon(c.name, "");
        icon.setHost(&host);
        icon.updateImage();
        EXPECT_EQ(icon.fitLevel(), c.level) << c.name;
        // getNameFont() stays the largest font whatever level was chosen; the level is what tells
        // the sizes apart.
        EXPECT_EQ(icon.getNameFont(), big);
    }

    // an "element" font stands alone: no fit levels
    font("element", 20, 24);
    ElementImage alone(manyLines, "");
    alone.setHost(&host);
    alone.updateImage();
    // This is the same long name that took level 2 above, so it is the "element" font that
    // switches the levels off.
    EXPECT_EQ(alone.fitLevel(), 0);
    EXPECT_EQ(alone.getSmallNameFont(), nullptr);
    // hidden, the icon forgets its fonts
    alone.didDisappear();
    EXPECT_EQ(alone.getNameFont(), nullptr);
}

// Every shipped element name, in both languages, on the card of the shipped frames (88 x 104, a
// 64-unit picture: a caption of 76 x 20) in the shipped fonts: no word is broken inside (the
// wrapper breaks a word longer than the line; "Электричество" is, even in the smallest font), and
// the name stays on the card.
TEST_F(ElementImageTest, ShippedNamesKeepTheirWordsWholeOnTheCard) {
    std::vector<std::string> names;
    for (const char* language : {"EN", "RU"}) {
        TiXmlDocument doc;
        ASSERT_TRUE(doc.LoadFile((sourceDir() + "/data/localization/" + language + "/element_names.xml").c_str()));
        for (const TiXmlElement* e = doc.RootElement()->FirstChildElement("String"); e; e = e->NextSiblingElement("String"))
            if (e->GetText()) names.push_back(e->GetText());
    }
    // Keeps the test from passing on files that hold few or no names.
    ASSERT_GE(names.size(), 300u);
    std::string characters;
    for (const std::string& name : names) characters += name;
    // Set before the fonts are made, so that they have a glyph for each character of the names.
    CharacterMap::setCurrent(std::make_shared<CharacterMap>(characters));
    loadElements(88, 104, 64, 64);
    font("small", 16, 20);
    font("verysmall", 14, 17);
    font("veryverysmall", 12, 15);
    int shrunk = 0;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // Without a record or a localisation the caption is the name as it stands.
        ElementImage icon(name, "");
        icon.setHost(&host);
        icon.updateImage();
        std::string joined = icon.caption();
        // Wrapping turns a space into a line end. Turned back, the caption must equal the name; a
        // break inside a word would leave an extra space and fail.
        std::replace(joined.begin(), joined.end(), '\n', ' ');
        EXPECT_EQ(joined, name) << "lines end only between words";
        graphics.clearCalls();
        icon.drawName();
        // Glyphs go as textured quads or, batched, as vertex arrays.
        std::vector<GraphicsCall> glyphs = textureDraws();
        for (const GraphicsCall& call : graphics.callsOf(GraphicsCall::Arrays)) glyphs.push_back(call);
        ASSERT_FALSE(glyphs.empty());
        // Started at the opposite edges, so the first corner replaces both values.
        float left = 88, right = 0;
        for (const GraphicsCall& glyph : glyphs)
            for (const ofPoint& corner : glyph.points) {
                // A quad's corners come transformed, an array's as given.
                const ofPoint p = glyph.kind == GraphicsCall::Arrays ? glyph.matrix.transform(corner) : corner;
                left = std::min(left, p.x);
                right = std::max(right, p.x);
            }
        // A glyph's quad keeps a few units of its page's border round the ink.
        EXPECT_GE(left, -4.0f) << "on the card";
        // The card is 88 wide, and the same 4 units are allowed here as on the left.
        EXPECT_LE(right, 92.0f) << "on the card";
        // A name too wide even in the smallest font is drawn smaller, but not below 0.7 of its
        // size.
        EXPECT_GE(icon.captionScale(), 0.7f);
        if (icon.captionScale() < 1.0f) ++shrunk;
    }
    EXPECT_GT(shrunk, 0) << "some names need the smaller drawing";
    EXPECT_LT(shrunk, 12) << "only the few longest";
    // The map is shared by the whole process, so it is taken out again for the tests that follow.
    CharacterMap::setCurrent(nullptr);
}

TEST_F(ElementImageTest, InputIsReportedInTheIconsOwnCoordinates) {
    loadElements(100, 100, 60, 60);
    EventRecorder events({kEUserInteraction});
    ElementImage icon("Fire", "");
    icon.setPosition(10, 20);
    // A point inside the icon, so the refusal comes from the missing delegate and not from the
    // place.
    EXPECT_FALSE(icon.mousePressed(ofPoint(50, 50)));  // no delegate: nothing taken
    RecordingOwner owner;
    icon.setDelegate(&owner);
    EXPECT_FALSE(icon.mousePressed(ofPoint(200, 50)));  // outside
    // The owner hears the point less the icon's position: (15 - 10, 30 - 20) = 5,10.
    EXPECT_TRUE(icon.mousePressed(ofPoint(15, 30)));
    // A drag is still reported outside the icon and is not clipped: 400 - 10 = 390 and 400 - 20 =
    // 380.
    icon.mouseDragged(ofPoint(400, 400));  // wherever the pointer goes
    EXPECT_TRUE(icon.mouseReleased(ofPoint(20, 40)));
    EXPECT_EQ(owner.log, (std::vector<std::string>{"press 5,10", "drag 390,380", "release 10,20"}));
    // Press, drag and release together announce one interaction, and its parameter is the icon
    // itself.
    ASSERT_EQ(events.count(), 1);
    EXPECT_EQ(events.records[0].param1, toEventParam(&icon));

    // an owner that lets go during its release hears it, but no interaction is announced
    owner.letGoOnRelease = true;
    icon.mouseReleased(ofPoint(20, 40));
    // Still the one event from before: the release reached the owner, but the announcement depends
    // on the delegate still being there afterwards.
    EXPECT_EQ(events.count(), 1);
    EXPECT_EQ(icon.getDelegate(), nullptr);
}

TEST_F(ElementImageTest, SelectClicksTheCentreAndTouchesReachTheOwner) {
    loadElements(100, 100, 60, 60);
    ElementImage icon("Fire", "");
    icon.setPosition(10, 20);
    RecordingOwner owner;
    icon.setDelegate(&owner);
    EXPECT_TRUE(icon.isSelectable());
    // Sends a press and a release at the middle of the 100 x 100 icon. The log shows 50,50 and not
    // 60,70 because the position is taken off again.
    icon.select();
    EXPECT_EQ(owner.log, (std::vector<std::string>{"press 50,50", "release 50,50"}));
    owner.log.clear();
    icon.touchesBegan({{0, ofPoint(15, 25)}});
    icon.touchesMoved({{0, ofPoint(16, 25)}});
    icon.touchesEnded({{0, ofPoint(16, 25)}});
    // Began, moved and ended all arrive through the same callback, which carries neither the phase
    // nor the point.
    EXPECT_EQ(owner.log, (std::vector<std::string>{"touch", "touch", "touch"}));
    icon.setVisible(false);
    // Hiding alone takes the icon out of selection, even though its delegate is still set.
    EXPECT_FALSE(icon.isSelectable());
}

}  // namespace
