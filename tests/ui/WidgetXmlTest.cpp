/*
 * Checks how widgets are built from XML: attributes, children, conditions, included files, the
 * document cache, deferred loading, and resources around appearance. Attribute tests feed one
 * element straight to a widget, while tree tests store layout text that a widget finds through its
 * host, which must be set before the text is read. Documents are cached for all widgets together,
 * so a layout changed after its first read is not seen until the cache is cleared.
 */
#include <gtest/gtest.h>

#include <tinyxml.h>

#include <algorithm>
#include <cmath>

#include "LogCapture.h"
#include "WidgetTestSupport.h"
#include "core/Config.h"
#include "core/IApplication.h"

namespace {

using zs::test::LogCapture;
using zs::test::probeLog;
using zs::test::WidgetFixture;

class WidgetXml : public WidgetFixture {
protected:
    // One widget read from one element, on top of a widget that code set up first.
    std::unique_ptr<Widget> element(const std::string& attributes) {
        // The starting values differ from a new widget's, so a test can tell an attribute that was
        // left alone from one that was reset.
        auto widget = std::make_unique<Widget>("before");
        widget->setRect({1, 2, 3, 4});
        widget->setAnchor(0x222);
        widget->setColor(0x11223344);
        TiXmlDocument doc;
        doc.Parse(("<Widget " + attributes + "/>").c_str());
        widget->setHost(&host);
        // The path is what log messages quote. The text has a single line, hence the
        // folder/file.xml:1 that the coordinate test looks for.
        widget->loadFromXml("folder/file.xml", doc.RootElement());
        return widget;
    }
};

TEST_F(WidgetXml, AttributesOverrideWhatIsPresentAndKeepOrResetTheRest) {
    auto kept = element("");
    EXPECT_EQ(kept->getName(), "before");
    EXPECT_EQ(kept->getRect(), ofRectangle(1, 2, 3, 4));
    EXPECT_EQ(kept->getXmlRect(), ofRectangle(1, 2, 3, 4));
    EXPECT_EQ(kept->getXmlScale(), ofPoint(1, 1, 0));
    EXPECT_EQ(kept->getColor(), 0x11223344u);
    EXPECT_EQ(kept->getAnchor(), Widget::kNoAnchor);  // absent anchor resets
    EXPECT_TRUE(kept->isVisible());
    EXPECT_FALSE(kept->isIntermediate());
    EXPECT_EQ(kept->getClipMode(), Widget::kClipInherit);

    auto set = element(R"(name="w" x="10" height="7.5" scale="2" rotation="-90" intermediate="true"
                          anchor="SEs" align_direction="v" preload="a, b,,c" show_if="1 == 1")");
    EXPECT_EQ(set->getName(), "w");
    // Rectangle parts are taken one by one: x and height come from the element, y and width stay
    // at 2 and 3.
    EXPECT_EQ(set->getRect(), ofRectangle(10, 2, 3, 7.5f));
    // A single scale number sets both x and y.
    EXPECT_EQ(set->getXmlScale(), ofPoint(2, 2, 0));
    // Negative angles are brought into the positive range, so -90 reads back as 270.
    EXPECT_EQ(set->getTransform().rotation(), 270.0f);
    EXPECT_TRUE(set->isIntermediate());
    EXPECT_FALSE(set->isReplaceable());
    EXPECT_EQ(set->getAnchor(), 0x133u);
    EXPECT_FALSE(set->isAlignHorizontal());
    // The list is split at commas, with surrounding blanks trimmed and empty entries dropped.
    EXPECT_EQ(set->getPreloadList(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(set->getShowIf(), "1 == 1");
}

// A coordinate that is no finite number within reach of a screen keeps what the widget had, and
// the file, line and attribute are logged: such a layout once turned the screen black unlogged.
TEST_F(WidgetXml, CoordinatesThatAreNoSaneNumberAreRefusedAndLogged) {
    // The second column is the x expected afterwards. The value 1 is what element() set
    // beforehand, so it doubles as the mark of a refused row, and no accepted row may use it. 1e38
    // and 2147483648 are finite floats, which shows that size is limited as well as finiteness.
    const struct {
        const char* x;
        float read;
    } rows[] = {{"12.5", 12.5f}, {"nan", 1}, {"-inf", 1}, {"1e38", 1}, {"2147483648", 1}, {"-2147483648", 1}, {"1e999", 1}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.x);
        LogCapture log;
        const std::string v = r.x;
        auto w = element("x=\"" + v + "\" width=\"" + v + "\" scale=\"" + v + "\" rotation=\"" + v + "\"");
        const bool refused = r.read == 1;
        // Only x and width are in the XML. Accepted, 12.5 gives (12.5, 2, 12.5, 4); refused, the
        // rectangle stays (1, 2, 3, 4).
        EXPECT_EQ(w->getRect(), ofRectangle(r.read, 2, refused ? 3 : r.read, 4));
        EXPECT_TRUE(std::isfinite(w->getTransform().rotation()));
        EXPECT_TRUE(std::isfinite(w->getXmlScale().x));
        EXPECT_EQ(log.contains("folder/file.xml:1: Widget x"), refused);
        EXPECT_EQ(log.contains("folder/file.xml:1: Widget width"), refused);
    }
}

TEST_F(WidgetXml, FlagAndVisibilityAttributes) {
    // Visibility is a number, and anything but 0 shows the widget, yet debug="1" hides even a
    // visible one. The other flags accept 1 or true in either case, while yes and on count as
    // false.
    struct Case {
        const char* attributes;
        bool visible, intermediate, replaceable, additive;
    } cases[] = {
        {R"(visible="0")", false, false, false, false},
        {R"(visible="2")", true, false, false, false},
        {R"(visible="1" debug="1")", false, false, false, false},
        {R"(visible="0" debug="0")", false, false, false, false},
        {R"(intermediate="1" replaceable="true")", true, true, true, false},
        {R"(intermediate="TRUE" replaceable="yes")", true, false, false, false},
        {R"(additive_blending="true")", true, false, false, true},
        {R"(additive_blending="on")", true, false, false, false},
    };
    for (const auto& c : cases) {
        auto w = element(c.attributes);
        EXPECT_EQ(w->isVisible(), c.visible) << c.attributes;
        EXPECT_EQ(w->isIntermediate(), c.intermediate) << c.attributes;
        EXPECT_EQ(w->isReplaceable(), c.replaceable) << c.attributes;
        EXPECT_EQ(w->isAdditiveBlending(), c.additive) << c.attributes;
    }
}

TEST_F(WidgetXml, ColourAttributeRules) {
    // Digits are read as alpha, red, green, blue, filled from the right, so a lone 1 is almost no
    // blue and no alpha. An empty value or one bad digit gives opaque white, not the colour the
    // widget had; only an absent attribute keeps that.
    struct Case {
        const char* text;
        std::uint32_t color;
    } cases[] = {
        {"ff00ff00", 0xFF00FF00}, {"FF00FF00", 0xFF00FF00}, {"ff0000", 0x00FF0000},  // six digits: alpha 0
        {"0x80ffffff", 0x80FFFFFF}, {"", 0xFFFFFFFF},        {"red", 0xFFFFFFFF},
        {"ff00zz00", 0xFFFFFFFF}, {"1", 0x00000001},
    };
    for (const auto& c : cases)
        EXPECT_EQ(element(std::string("color=\"") + c.text + "\"")->getColor(), c.color) << c.text;
}

TEST_F(WidgetXml, ClipAttributes) {
    // clip="0" wins over any rectangle. With clip on, clip_rect chooses the mode, so 5 and 1 act
    // alike. Numbers missing from the rectangle are 0: "1,2" becomes (1, 2, 0, 0).
    struct Case {
        const char* attributes;
        std::int32_t mode;
        ofRectangle rect;
    } cases[] = {
        {"", Widget::kClipInherit, {}},
        {R"(clip="0" clip_rect="1,2,3,4")", Widget::kClipOff, {}},
        {R"(clip="1")", Widget::kClipBounds, {}},
        {R"(clip="1" clip_rect="screen")", Widget::kClipScreen, {}},
        {R"(clip="5" clip_rect="1,2,3,4")", Widget::kClipRect, {1, 2, 3, 4}},
        {R"(clip="1" clip_rect="1,2")", Widget::kClipRect, {1, 2, 0, 0}},
    };
    for (const auto& c : cases) {
        auto w = element(c.attributes);
        EXPECT_EQ(w->getClipMode(), c.mode) << c.attributes;
        EXPECT_EQ(w->getClipRect(), c.rect) << c.attributes;
    }
}

TEST_F(WidgetXml, PivotIsFixedOnlyWithBothCentreAttributes) {
    auto automatic = element(R"(width="100" height="40" center_x="0")");
    // With only center_x given, the pivot is the middle of the widget: 100 / 2 and 40 / 2.
    EXPECT_EQ(automatic->getTransform().pivot(), ofPoint(50, 20, -1));
    auto fixed = element(R"(width="100" height="40" center_x="0" center_y="0")");
    EXPECT_EQ(fixed->getTransform().pivot(), ofPoint(0, 0, 0));
    // An automatic pivot would move to x 100 with the new width; a fixed one must stay where the
    // XML put it.
    fixed->setRect({0, 0, 200, 40});
    EXPECT_EQ(fixed->getTransform().pivot(), ofPoint(0, 0, 0));
}

TEST_F(WidgetXml, ChildrenComeFromRegisteredTagsInZOrderWithTheirProperties) {
    // first and third share z 5 and keep their file order. second has no z, and its default falls
    // between 5 and fourth's 200. An unregistered tag is skipped with everything inside it, so the
    // inner Probe is not made either.
    auto top = load(R"(<Layout name="screen">
        <Properties><Property key="mode">day</Property></Properties>
        <Probe name="first" z="5"/>
        <Widget name="second"/>
        <Unknown name="skipped"><Probe name="inside"/></Unknown>
        <Properties/>
        <Probe name="third" z="5"><Probe name="nested"/></Probe>
        <Widget name="fourth" z="200"/>
    </Layout>)");
    EXPECT_EQ(top->getName(), "screen");
    EXPECT_TRUE(top->isLayoutLoaded());
    EXPECT_EQ(childNames(*top), "first,third,second,fourth");
    // The empty Properties element further down the layout does not clear what the first one set.
    EXPECT_EQ(top->getPropertyOr("mode", "-"), "day");
    EXPECT_TRUE(top->getChildren()[0]->isOwned());
    EXPECT_EQ(top->findChild("nested", true)->getParent()->getName(), "third");
    EXPECT_EQ(top->findChild("inside", true), nullptr);
}

TEST_F(WidgetXml, CreateIfDecidesBeforeAChildIsMadeAndSeesOnlyTheWidgetBeingLoaded) {
    // The condition is evaluated against the widget whose children are being read, and letter case
    // is ignored, so A matches a. While box is loading it cannot see top's kind: "inherited" is
    // dropped although the same condition would hold in top, and "own" is kept.
    auto top = load(R"(<Layout>
        <Properties><Property key="kind">a</Property></Properties>
        <Probe name="yes" create_if="$property.kind == A"/>
        <Probe name="no" create_if="$property.kind != a"><Probe name="never"/></Probe>
        <Widget name="box">
            <Properties><Property key="own">1</Property></Properties>
            <Probe name="inherited" create_if="$property.kind == a"/>
            <Probe name="own" create_if="$property.own == 1"/>
        </Widget>
    </Layout>)");
    EXPECT_EQ(childNames(*top), "yes,box");
    EXPECT_EQ(childNames(*top->findChild("box", false)), "own");
    EXPECT_TRUE(probeLog().empty());  // nothing made and deleted
}

TEST_F(WidgetXml, ShowIfIsEvaluatedAtEveryAppearanceAgainstTheAncestors) {
    // The bar in moon's condition means or. A missing property resolves to an empty string, so its
    // second half is false and moon depends on the mode alone.
    auto top = load(R"(<Layout>
        <Properties><Property key="mode">day</Property></Properties>
        <Probe name="sun" show_if="$property.mode == day"/>
        <Probe name="moon" show_if="$property.mode == night | $property.missing == x"/>
    </Layout>)");
    auto* sun = top->findChild("sun", false);
    auto* moon = top->findChild("moon", false);
    EXPECT_TRUE(sun->isVisible());  // not evaluated before appearing
    EXPECT_TRUE(moon->isVisible());
    top->willAppear();
    EXPECT_TRUE(sun->isVisible());
    EXPECT_FALSE(moon->isVisible());
    // Conditions look the property up again at the next willAppear(), so the two probes swap
    // without a reload.
    top->setProperty("mode", "night");
    top->willAppear();
    EXPECT_FALSE(sun->isVisible());
    EXPECT_TRUE(moon->isVisible());
    sun->setVisible(true);  // the condition still hides it
    EXPECT_FALSE(sun->isVisible());
}

TEST_F(WidgetXml, XmlAttributeLoadsTheNamedFileFirstRelativeToTheReferringFile) {
    addLayout("menus/part.xml", R"(<W name="from_part" x="5" y="6"><Probe name="part_child"/></W>)");
    addLayout("shared.xml", R"(<W width="30"/>)");
    // part.xml is looked up beside the referring menus/screen.xml, whereas the leading slash in
    // /shared.xml starts from the layout root.
    auto top = load(R"(<Layout xml="part.xml" y="9">
        <Widget name="abs" xml="/shared.xml"/>
    </Layout>)", "menus/screen.xml");
    EXPECT_EQ(top->getName(), "from_part");
    // The included file is applied first and the element's own attributes on top: x 5 comes from
    // the part, and its y 6 is replaced by 9. Children follow the same order, so part_child
    // precedes abs.
    EXPECT_EQ(top->getRect(), ofRectangle(5, 9, 0, 0));
    EXPECT_EQ(childNames(*top), "part_child,abs");
    EXPECT_EQ(top->findChild("abs", false)->getRect().width, 30);
}

TEST_F(WidgetXml, AChildLoadingItsOwnFileBeforeItIsAttachedFindsItThroughTheTopsHost) {
    // A host of the top's own, not the fixture's: its layouts lie in a folder the fixture's lacks.
    struct OwnFolderHost : WidgetHost {
        std::string getLayoutPath(const std::string& name) override { return "own/" + name; }
        ofPoint getMousePosition() override { return {}; }
        void touchBegan(const ofPoint&) override {}
        void touchEnded(const ofPoint&) override {}
    } own;
    device.dataFiles["own/screen.xml"] = R"(<Layout><Widget name="inner" xml="part.xml"/></Layout>)";
    device.dataFiles["own/part.xml"] = R"(<W width="30"><Probe name="part_child"/></W>)";
    Widget top("top");
    top.setHost(&own);
    // inner reads part.xml before it has a parent, so it cannot climb to a host and has to be
    // given the top's. Without that, part.xml would not be found under own/ and the width would
    // stay 0.
    top.loadFromFile("screen.xml");
    Widget* inner = top.findChild("inner", false);
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->getRect().width, 30);
    EXPECT_NE(inner->findChild("part_child", false), nullptr);
    EXPECT_EQ(inner->host(), &own) << "attached, it follows its tree";
}

TEST_F(WidgetXml, ALayoutFileThatIncludesItselfOrARingIsRefusedAndLogged) {
    LogCapture log;
    // The nested Widget is still created when its include of a.xml is refused. It has no name,
    // which explains the trailing comma in the "b,a," expected below.
    addLayout("a.xml", R"(<W xml="b.xml"><Probe name="a"/><Widget xml="a.xml"/></W>)");
    addLayout("b.xml", R"(<W xml="a.xml"><Probe name="b"/></W>)");
    auto top = load(R"(<W xml="self.xml"><Probe name="self"/></W>)", "self.xml");
    // Refusing an include drops only the included content; the element's own children are still
    // made.
    EXPECT_EQ(childNames(*top), "self");
    EXPECT_TRUE(log.contains("self.xml includes itself"));

    Widget ring;
    ring.setHost(&host);
    ring.loadFromFile("a.xml");
    // a opens b, whose "a.xml" is refused; b's child, then a's own children
    EXPECT_EQ(childNames(ring), "b,a,");
    EXPECT_TRUE(ring.isLayoutLoaded());
    EXPECT_TRUE(log.contains("a.xml includes itself"));
}

TEST_F(WidgetXml, FilesNestedBeyondTheLimitAreRefusedAndLogged) {
    LogCapture log;
    // Each file includes the next, up to n40, so the chain does end and is no ring. With n0 to n31
    // open, 32 files deep, n32 is the first one refused.
    for (int i = 0; i < 40; ++i)
        addLayout("n" + std::to_string(i) + ".xml", "<W xml=\"n" + std::to_string(i + 1) + ".xml\"/>");
    addLayout("n40.xml", "<W/>");
    Widget top;
    top.setHost(&host);
    top.loadFromFile("n0.xml");
    EXPECT_TRUE(log.contains("nested deeper than 32 at n32.xml"));
}

// One load makes at most 4,096 widgets, its included files' counted in, logged once; the next
// load counts afresh.
TEST_F(WidgetXml, ALoadMakesAtMostItsBoundOfWidgetsAndSaysSoOnce) {
    LogCapture log;
    std::string many;
    for (int i = 0; i < 3000; ++i) many += "<Probe/>";
    addLayout("many.xml", "<W>" + many + "</W>");
    addLayout("twice.xml", "<W><Widget xml=\"many.xml\"/><Widget xml=\"many.xml\"/></W>");
    // Counts children and grandchildren, which is as deep as twice.xml goes; the top itself is
    // left out.
    const auto count = [](Widget& w) {
        std::size_t n = 0;
        for (Widget* c : w.getChildren()) n += 1 + c->getChildren().size();
        return n;
    };
    Widget top;
    top.setHost(&host);
    top.loadFromFile("twice.xml");
    // The budget is spent in document order: 2 Widgets, 3000 probes from the first include, then
    // 1094 of the second's 3000. The other 1906 are refused but logged only once.
    EXPECT_EQ(count(top), 4096u);
    const auto lines = log.lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("more than 4096 widgets") != std::string::npos; }),
              1);
    Widget again;
    again.setHost(&host);
    // Had the count carried over from the load before, no widget could be made here.
    again.loadFromFile("many.xml");
    EXPECT_EQ(again.getChildren().size(), 3000u);
}

TEST_F(WidgetXml, AMissingOrBrokenFileLogsAndKeepsWhatTheWidgetHad) {
    LogCapture log;
    Widget top("keep");
    // No host is set yet; the name is tried all the same and the failure logged.
    top.loadFromFile("missing.xml");
    EXPECT_FALSE(top.isLayoutLoaded());
    EXPECT_TRUE(log.contains("file: missing.xml is empty or there is no such file"));
    // Probe is never closed, so parsing fails. Such a file is reported with the same message as a
    // missing one.
    addLayout("broken.xml", "<W><Probe></W>");
    top.setHost(&host);
    top.loadFromFile("broken.xml");
    EXPECT_FALSE(top.isLayoutLoaded());
    EXPECT_EQ(top.getName(), "keep");
    top.loadFromFile("");  // nothing
    EXPECT_TRUE(log.contains("file: broken.xml is empty or there is no such file"));
}

TEST_F(WidgetXml, ALayoutDocumentIsReadOnceUntilTheCacheIsCleared) {
    addLayout("once.xml", R"(<W><Probe name="v1"/></W>)");
    Widget a, b;
    a.setHost(&host);
    a.loadFromFile("once.xml");
    // The same layout under the path the fixture's host gives it, written directly to replace the
    // text that a has already read.
    device.dataFiles["aspect/once.xml"] = R"(<W><Probe name="v2"/></W>)";
    b.setHost(&host);
    b.loadFromFile("once.xml");
    EXPECT_EQ(childNames(b), "v1");  // served from the cache
    EXPECT_EQ(Widget::cachedDocumentCount(), 1u);

    // A missing file stays cached as missing until the cache is cleared.
    Widget c;
    c.setHost(&host);
    c.loadFromFile("late.xml");
    addLayout("late.xml", R"(<W><Probe name="late"/></W>)");
    c.loadFromFile("late.xml");
    EXPECT_EQ(childNames(c), "");

    Widget::clearXmlCache();
    EXPECT_EQ(Widget::cachedDocumentCount(), 0u);
    // Fresh widgets are needed, because loading into a or c again would add to the children they
    // hold.
    Widget d, e;
    d.setHost(&host);
    d.loadFromFile("once.xml");
    e.setHost(&host);
    e.loadFromFile("late.xml");
    EXPECT_EQ(childNames(d), "v2");
    EXPECT_EQ(childNames(e), "late");
}

TEST_F(WidgetXml, ADeferredFileLoadsAtTheNextAppearanceOrPreloadOnce) {
    addLayout("screen.xml", R"(<W><Probe name="p"/></W>)");
    Widget top("top");
    // Only records the name, so no host is needed yet. The result tells whether the name was new:
    // repeating it returns false.
    EXPECT_TRUE(top.setLayoutFile("screen.xml"));
    EXPECT_FALSE(top.setLayoutFile("screen.xml"));
    EXPECT_TRUE(top.isLayoutPending());
    EXPECT_TRUE(top.getChildren().empty());
    top.setHost(&host);
    top.willAppear();
    EXPECT_FALSE(top.isLayoutPending());
    EXPECT_TRUE(top.isLayoutLoaded());
    EXPECT_EQ(childNames(top), "p");
    top.willAppear();  // appearing again loads nothing new
    EXPECT_EQ(childNames(top), "p");

    // A new file is added on top of what the widget holds.
    top.setLayoutFile("other.xml");
    // Storing the text after setLayoutFile() works because nothing is read until the preload.
    addLayout("other.xml", R"(<W><Probe name="q"/></W>)");
    Widget::PreloadQueue queue;
    // The pending file is loaded before the children are queued, so q is in the queue too. They go
    // in last to first, since the queue is emptied from the back.
    top.preload(queue, true);
    EXPECT_EQ(childNames(top), "p,q");
    ASSERT_EQ(queue.size(), 2u);
    EXPECT_EQ(queue.back()->getName(), "p");  // the first child is taken next

    Widget empty;
    empty.setHost(&host);
    empty.setLayoutFile("x.xml");
    empty.setLayoutFile("");
    empty.willAppear();
    // After an empty name the widget still counts as pending, even once it has appeared.
    EXPECT_TRUE(empty.isLayoutPending());
}

TEST_F(WidgetXml, ResourcesLoadOnAppearanceAndPreloadAndGoAtDisappearance) {
    zs::test::ProbeWidget w("w");
    Widget::PreloadQueue queue;
    w.preload(queue, true);   // asynchronous: still counts as not loaded
    w.setHost(&host);
    w.willAppear();           // so appearing loads once more
    w.willAppear();           // and not again
    w.didDisappear();
    w.didDisappear();
    // A synchronous preload does count as loaded, so the appearance after it logs no second load.
    // Likewise the second didDisappear() above releases nothing, as the resources were already
    // gone.
    w.preload(queue, false);
    w.willAppear();
    EXPECT_EQ(probeLog(), (std::vector<std::string>{"w:loadAsync", "w:willAppear", "w:load", "w:willAppear",
                                                    "w:didDisappear", "w:release", "w:didDisappear", "w:load",
                                                    "w:willAppear"}));
}

TEST_F(WidgetXml, AWidgetWithoutSizeTakesItsChildrensAtAppearance) {
    auto top = load(R"(<W><Widget x="-10" width="20" height="20"/><Widget x="5" y="5" width="10" height="10" visible="0"/></W>)");
    EXPECT_EQ(top->getRect().width, 0);
    top->willAppear();
    // The size reaches from the widget's origin to the farthest child edges: right is max(-10 +
    // 20, 5 + 10) = 15, bottom is max(20, 15) = 20. The hidden child counts, and the part left of
    // 0 moves nothing.
    EXPECT_EQ(top->getRect(), ofRectangle(0, 0, 15, 20));
}

}  // namespace
