// The shipped element slots of the wide groups and puzzle screens: each holds a whole card, so a
// card and its name are drawn at their own size, and a name stays readable in a small window.

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "kit/ofTypes.h"
#include "render/ScreenScaler.h"
#include "support/GameTestSupport.h"
#include "support/Screenshot.h"

namespace fs = std::filesystem;

namespace {

// Searches depth first, testing a child before what lies inside it, so the first match in document
// order wins. The name of e itself is not tested. A null e gives null, so the result of a failed
// search can be handed straight to the next one.
const TiXmlElement* findNamed(const TiXmlElement* e, const std::string& name) {
    for (const TiXmlElement* c = e ? e->FirstChildElement() : nullptr; c; c = c->NextSiblingElement()) {
        if (c->Attribute("name") && name == c->Attribute("name")) return c;
        if (const TiXmlElement* inner = findNamed(c, name)) return inner;
    }
    return nullptr;
}

// e must not be null. An attribute that is absent leaves its 0, so a slot without a width or
// height comes out empty and fails the size checks of the test.
ofRectangle frameOf(const TiXmlElement* e) {
    float x = 0, y = 0, w = 0, h = 0;
    e->QueryFloatAttribute("x", &x);
    e->QueryFloatAttribute("y", &y);
    e->QueryFloatAttribute("width", &w);
    e->QueryFloatAttribute("height", &h);
    return {x, y, w, h};
}

// True for one or more decimal digits only: "12" passes, while null, "", "-1" and "2a" do not.
// This picks out the numbered slots and keeps std::stoi from being given text it would throw on.
bool isNumber(const char* text) {
    if (!text || !*text) return false;
    for (const char* p = text; *p; ++p)
        if (!std::isdigit(static_cast<unsigned char>(*p))) return false;
    return true;
}

// The most elements one group holds in any shipped episode.
int largestGroup() {
    int largest = 0;
    for (const auto& dir : fs::directory_iterator(fs::path(zs::test::sourceDir()) / "data" / "episodes")) {
        TiXmlDocument doc;
        // An entry without a readable elements.xml adds nothing and does not stop the count.
        if (!doc.LoadFile((dir.path() / "elements.xml").string().c_str()) || !doc.RootElement()) continue;
        // The count starts anew for each episode, so groups of the same name in two episodes are
        // not added together.
        std::map<std::string, int> count;
        for (const TiXmlElement* e = doc.RootElement()->FirstChildElement("Element"); e; e = e->NextSiblingElement("Element"))
            if (e->Attribute("group")) largest = std::max(largest, ++count[e->Attribute("group")]);
    }
    return largest;
}

// The pixel size of a font of the wide form's own image folder.
float fontSize(const std::string& name) {
    // Gives 0 for a font that is not listed as well as for one without a size; the test uses 0 to
    // mean that there is no such font.
    TiXmlDocument doc;
    doc.Parse(zs::test::readSourceFile("data/resolution/1366x768/fontconfig.xml").c_str());
    for (const TiXmlElement* f = doc.RootElement() ? doc.RootElement()->FirstChildElement("Font") : nullptr; f;
         f = f->NextSiblingElement("Font"))
        if (f->Attribute("name") && name == f->Attribute("name")) {
            float size = 0;
            f->QueryFloatAttribute("size", &size);
            return size;
        }
    return 0;
}

}  // namespace

// Slots are first checked in design units, which also yields the smallest scale a card gets in the
// pane. That scale then goes into the letter size for each window.
TEST(LandscapeLayoutsData, EveryElementSlotHoldsAWholeCardSoItsNameIsReadableInASmallWindow) {
    // The card is its frame picture (the wide folder's pictures are in design units).
    zs::test::Screenshot frame;
    ASSERT_TRUE(frame.load(zs::test::sourceDir() + "/data/resolution/1366x768/elements/border_solid.png"));
    const float cardW = static_cast<float>(frame.width()), cardH = static_cast<float>(frame.height());
    // Without an "element" font a name is set in "small" when it fits the caption.
    ASSERT_EQ(fontSize("element"), 0);
    const float nameFont = fontSize("small");
    ASSERT_GT(nameFont, 0);
    const int largest = largestGroup();
    // With no episode loaded the largest group would be 0 and the slot count below would pass
    // whatever the layout holds.
    ASSERT_GT(largest, 4);

    struct Window {
        unsigned w, h;
    };
    const Window windows[] = {{1024, 600}, {1366, 768}, {1920, 1080}};

    for (const char* file : {"groups_landscape.xml", "puzzle_landscape.xml"}) {
        TiXmlDocument doc;
        doc.Parse(zs::test::readSourceFile(std::string("data/aspect/1366x768/game/") + file).c_str());
        for (const char* pane : {"left", "right"}) {
            SCOPED_TRACE(std::string(file) + ", " + pane + " pane");
            // A missing pane is not checked here: its null runs through the second search and is
            // caught by the assertion on the placeholder.
            const TiXmlElement* paneElement = findNamed(doc.RootElement(), pane);
            const TiXmlElement* placeholder = findNamed(paneElement, "elements_placeholder");
            ASSERT_NE(placeholder, nullptr);
            const ofRectangle area = frameOf(placeholder);
            std::map<int, ofRectangle> slots;
            for (const TiXmlElement* s = placeholder->FirstChildElement(); s; s = s->NextSiblingElement())
                if (isNumber(s->Attribute("name"))) slots.emplace(std::stoi(s->Attribute("name")), frameOf(s));
            ASSERT_GE(static_cast<int>(slots.size()), largest) << "a place for every element of the largest group";
            // The map is sorted and its keys are distinct and not negative, so the highest key
            // plus one equals the size only without gaps: 0, 1, 3 gives 4 against 3. The assertion
            // above also ensures there is a last entry to read.
            EXPECT_EQ(slots.rbegin()->first + 1, static_cast<int>(slots.size())) << "slots numbered from 0 without gaps";
            // Starting at 1 means that a roomy slot never enlarges a card. The tightest slot
            // decides: one 0.9 of the card's width brings the scale of the whole pane to 0.9.
            float scale = 1;
            for (const auto& [index, r] : slots) {
                SCOPED_TRACE("slot " + std::to_string(index));
                EXPECT_GE(r.width, cardW);
                EXPECT_GE(r.height, cardH);
                scale = std::min({scale, r.width / cardW, r.height / cardH});
                // Slot positions are taken relative to the placeholder, so they are held against
                // its width and height and not its own x and y.
                EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= area.width && r.y + r.height <= area.height)
                    << "inside the pane's element area";
                for (const auto& [other, o] : slots) {
                    // Compares each pair once, from its lower number.
                    if (other <= index) continue;
                    // The strict comparisons let slots touch: one from 0 to 100 and the next
                    // starting at 100 do not overlap.
                    EXPECT_FALSE(r.x < o.x + o.width && o.x < r.x + r.width && r.y < o.y + o.height && o.y < r.y + r.height)
                        << "clear of slot " << other;
                }
            }
            // The name's pixel size on screen: its font, the card's scale in its slot, the window's.
            for (const Window& window : windows) {
                // Each window starts from a fresh shared scaler, so nothing set for the previous
                // size enters this one's result.
                ScreenScaler::resetInstance();
                ScreenScaler& scaler = ScreenScaler::instance();
                scaler.screenWidth = scaler.usableWidth = window.w;
                scaler.screenHeight = scaler.usableHeight = window.h;
                scaler.setDesignSize(1366, 768);
                scaler.setScaleFactor(1.0f);
                EXPECT_GE(nameFont * scale * scaler.fitScale * scaler.scaleFactor, 11.9f)
                    << "a name's letters in a " << window.w << "x" << window.h << " window";
            }
        }
    }
    // The scaler is shared by the whole process; the last window's size must not reach the tests
    // that run after this one.
    ScreenScaler::resetInstance();
}
