// The layout index, use counts and purges.
#include <gtest/gtest.h>

#include "LayoutTestSupport.h"
#include "LogCapture.h"
#include "ui/Layout.h"
#include "ui/LayoutManager.h"

using namespace zs::test;

namespace {

// Feeds index files and hand-made descriptors to a real LayoutManager and watches which objects it
// makes, how the use count of a name moves and when a purge destroys an object. Acquiring raises
// the count and releasing lowers it, but a layout at zero lives on until a purge takes it. The
// constructor registers ProbeLayout with the shared Factory before a test loads an index, so that
// entries can name it as their class. The manager also works with the fixture's host, whose
// current layout an idle purge must spare.
class Manager : public WidgetFixture {
protected:
    Manager() { Factory::instance().registerClass("ProbeLayout", factoryCreate<ProbeLayout>); }
    LayoutManager manager{&host};
};

}  // namespace

TEST_F(Manager, IndexEntriesMakeLayoutsOfTheirClassWithTheirFile) {
    addLayout("layouts.xml", R"(<Layouts aspect="portrait">
        <Layout name="Probe" class="ProbeLayout" xml="probe.xml"/>
        <Layout name="Probe" class="Layout" xml="second.xml"/>
        <Layout name="Plain" xml="plain.xml"/>
        <Layout name="NotALayout" class="Widget" xml="w.xml"/>
        <Layout name="Unknown" class="NoSuchClass"/>
        <Layout xml="nameless.xml"/>
    </Layouts>)");
    // Starts at the opposite value, so the check below proves that aspect="portrait" cleared the
    // flag.
    manager.landscape = true;
    manager.loadIndex("layouts.xml");
    EXPECT_FALSE(manager.landscape);
    struct Row {
        const char* name;
        bool probe;  // made as the registered class
        const char* file;
    };
    // The first of two entries with one name wins, so Probe keeps probe.xml. A missing, unknown or
    // non-layout class falls back to a plain Layout, and NotALayout still keeps its file w.xml.
    for (const Row& row : {Row{"Probe", true, "probe.xml"}, Row{"Plain", false, "plain.xml"},
                           Row{"NotALayout", false, "w.xml"}, Row{"Unknown", false, ""}}) {
        Layout* layout = manager.acquireLayout(row.name);
        ASSERT_NE(layout, nullptr) << row.name;
        EXPECT_EQ(dynamic_cast<ProbeLayout*>(layout) != nullptr, row.probe) << row.name;
        EXPECT_EQ(layout->getLayoutName(), row.name);
        EXPECT_EQ(layout->getName(), row.name);
        EXPECT_EQ(layout->getLayoutFile(), row.file) << row.name;
        // Acquiring does not read the file. Unknown has no xml attribute, so nothing is pending
        // for it.
        EXPECT_EQ(layout->isLayoutPending(), row.file[0] != 0) << "read only when it first appears";
    }
    EXPECT_EQ(manager.acquireLayout(""), nullptr);
    // One object for each of the four names acquired; the empty name and the repeated Probe entry
    // add none.
    EXPECT_EQ(manager.liveCount(), 4u);
}

TEST_F(Manager, AspectOfTheIndex) {
    struct Case {
        const char* text;
        bool before, after;
    };
    // A Layouts root without an aspect means landscape. A different root element leaves the flag
    // alone, which takes two cases, one from each starting value, to show.
    for (const Case& c : {Case{"<Layouts/>", false, true}, Case{R"(<Layouts aspect="portrait"/>)", true, false},
                          Case{R"(<Layouts aspect="landscape"/>)", false, true},
                          Case{"<Other/>", false, false}, Case{"<Other/>", true, true}}) {
        LayoutManager fresh;
        fresh.landscape = c.before;
        fresh.loadIndexText(c.text, "layouts.xml");
        EXPECT_EQ(fresh.landscape, c.after) << c.text;
    }
}

TEST_F(Manager, MissingIndexIsLoggedAndAcquiresNothing) {
    LogCapture log;
    manager.loadIndex("layouts.xml");
    EXPECT_EQ(manager.acquireLayout("MainMenu"), nullptr);
    EXPECT_TRUE(log.contains("aspect/layouts.xml"));
}

TEST_F(Manager, UseCountsAndPurges) {
    for (const char* name : {"A", "B", "C"}) manager.addDescriptor(name, "Layout", "");
    // This first acquire happens before the table starts, so the first step already brings A to 2.
    Layout* a = manager.acquireLayout("A");
    struct Step {
        const char* op;  // "acquire X", "release X", "idle", "allExceptA"
        long long countA, countB, countC;  // -1: no live layout
    };
    // Releasing B a second time leaves it at 0 instead of going negative. The idle purge then
    // drops B to -1 but keeps A, which is in use, while allExceptA removes B and C although both
    // still have a count of 1.
    const Step steps[] = {
        {"acquire A", 2, -1, -1},   {"release A", 1, -1, -1}, {"acquire B", 1, 1, -1},
        {"release B", 1, 0, -1},    {"release B", 1, 0, -1},  {"idle", 1, -1, -1},
        {"acquire B", 1, 1, -1},    {"acquire C", 1, 1, 1},   {"allExceptA", 1, -1, -1},
        {"release A", 0, -1, -1},   {"idle", -1, -1, -1},
    };
    for (const Step& step : steps) {
        const std::string op = step.op;
        // Both "acquire " and "release " are eight characters long, so substr(8) leaves the name.
        if (op.rfind("acquire ", 0) == 0) manager.acquireLayout(op.substr(8));
        if (op.rfind("release ", 0) == 0) manager.releaseLayout(op.substr(8));
        if (op == "idle") manager.purgeIdleLayouts();
        if (op == "allExceptA") manager.purgeAllExcept(a);
        EXPECT_EQ(manager.useCount("A"), step.countA) << op;
        EXPECT_EQ(manager.useCount("B"), step.countB) << op;
        EXPECT_EQ(manager.useCount("C"), step.countC) << op;
        // A layout at count 0 still exists, yet findLayout does not return it; only useCount tells
        // 0 from -1.
        EXPECT_EQ(manager.findLayout("B") != nullptr, step.countB > 0) << op;
    }
}

TEST_F(Manager, IdleLayoutKeepsItsObjectUntilAPurge) {
    manager.addDescriptor("A", "Layout", "");
    Layout* first = manager.acquireLayout("A");
    // Marks this object, so that a later one under the same name can be told apart.
    first->setResumeTarget("kept");
    manager.releaseLayout("A");
    EXPECT_EQ(manager.findLayout("A"), nullptr);
    EXPECT_EQ(manager.acquireLayout("A"), first);
    manager.releaseLayout("A");
    manager.purgeIdleLayouts();
    // The new object may land at the old address, so the lost mark is checked and not the pointer.
    Layout* second = manager.acquireLayout("A");
    std::string target;
    second->takeResumeTarget(target);
    EXPECT_EQ(target, "");  // a fresh object
}

TEST_F(Manager, PurgedLayoutLeavesTheCommandRegistry) {
    manager.addDescriptor("A", "Layout", "");
    Layout* a = manager.acquireLayout("A");
    CommandRegistry::instance().registerHandler("cur_layout", a);
    // A null argument spares no layout, so A goes while its count is still 1. A handler left in
    // the registry would then point to a destroyed object.
    manager.purgeAllExcept(nullptr);
    EXPECT_EQ(CommandRegistry::instance().find("cur_layout"), nullptr);
}

TEST_F(Manager, ShippedIndexesDeclareTheirAspect) {
    device.addDataTree(sourceDir() + "/data/aspect", "aspect");
    struct Case {
        const char* folder;
        bool landscape;
    };
    for (const Case& c : {Case{"1366x768", true}, Case{"1024x768", false}}) {
        LogCapture log;
        LayoutManager shipped{&host};
        // Begins with the wrong orientation, so an index that failed to load could not pass.
        shipped.landscape = !c.landscape;
        shipped.loadIndex(std::string(c.folder) + "/layouts.xml");
        EXPECT_EQ(shipped.landscape, c.landscape) << c.folder;
        EXPECT_FALSE(log.contains("layout index")) << c.folder;
    }
}

TEST_F(Manager, AForgottenLayoutIsBuiltAnewAndGoesAtAPurgeOnceItIsNoLongerCurrent) {
    struct Doomed : LayoutPurgeListener {
        void layoutsWillBePurged(const std::vector<Widget*>& layouts) override {
            for (Widget* w : layouts) names.push_back(w->getName());
        }
        std::vector<std::string> names;
    } doomed;
    manager.addPurgeListener(&doomed);
    manager.addDescriptor("A", "ProbeLayout", "");
    Layout* old = manager.acquireLayout("A");
    // Both objects would otherwise be called A in the listener's list; the new name shows which
    // one was purged.
    old->setName("old");
    host.current = old;
    manager.forgetLayout(old);
    manager.releaseLayout("A");  // the switcher letting go of the name finds nothing to count down
    Layout* fresh = manager.acquireLayout("A");
    EXPECT_NE(fresh, old);
    EXPECT_EQ(manager.useCount("A"), 1);
    manager.purgeIdleLayouts();
    EXPECT_TRUE(doomed.names.empty()) << "the current layout stays, forgotten or not";
    // Once the host points to the new layout, nothing protects the forgotten one from the next
    // idle purge.
    host.current = fresh;
    manager.purgeIdleLayouts();
    EXPECT_EQ(doomed.names, std::vector<std::string>{"old"});
    EXPECT_EQ(manager.findLayout("A"), fresh);
    manager.forgetLayout(nullptr);
    host.current = nullptr;
    // The listener is a local and the manager outlives it, so it must be taken off before the test
    // body ends.
    manager.removePurgeListener(&doomed);
}
