#include <gtest/gtest.h>

#include "WidgetTestSupport.h"
#include "ui/Layout.h"
#include "ui/LayoutManager.h"

namespace {

using zs::test::WidgetFixture;

// A host of its own, not the fixture's: its layouts lie in a folder the fixture's host lacks, so a
// widget that asks the wrong host (or none) finds no file.
struct OwnFolderHost : WidgetHost {
    std::string getLayoutPath(const std::string& name) override { return "own/" + name; }
    ofPoint getMousePosition() override { return {}; }
    void touchBegan(const ofPoint&) override {}
    void touchEnded(const ofPoint&) override {}
};

// Where a widget's own host lookups landed: in its constructor, its disappear hooks, its destructor.
struct HostSightings {
    WidgetHost* constructed = nullptr;
    WidgetHost* disappeared = nullptr;
    WidgetHost* destroyed = nullptr;
};

HostSightings*& sightings() {
    static HostSightings* current = nullptr;
    return current;
}

class HostWatcher : public Widget {
public:
    HostWatcher() {
        if (sightings()) sightings()->constructed = host();
    }
    ~HostWatcher() override {
        if (sightings()) sightings()->destroyed = host();
    }
    void didDisappear() override {
        if (sightings()) sightings()->disappeared = host();
        Widget::didDisappear();
    }
};

class WidgetHostLoan : public WidgetFixture {
protected:
    WidgetHostLoan() {
        Factory::instance().registerClass("HostWatcher", factoryCreate<HostWatcher>);
        Factory::instance().registerClass("Layout", factoryCreate<Layout>);
        sightings() = &seen;
        screen.setHost(&own);
    }
    ~WidgetHostLoan() override { sightings() = nullptr; }

    OwnFolderHost own;
    HostSightings seen;
    Widget screen{"screen"};
};

TEST_F(WidgetHostLoan, AWidgetMadeForATreeLoadsAndShowsThroughItsHostBeforeItJoinsIt) {
    device.dataFiles["own/part.xml"] = R"(<W width="30"><Probe name="inner"/></W>)";
    std::unique_ptr<HostWatcher> made = screen.makeForTree<HostWatcher>();
    EXPECT_EQ(seen.constructed, &own) << "its constructor already reads the tree's services";
    made->setLayoutFile("part.xml");
    made->willAppear();
    EXPECT_TRUE(made->isLayoutLoaded());
    EXPECT_NE(made->findChild("inner", false), nullptr);
    EXPECT_EQ(made->findChild("inner", false)->host(), &own);

    // Attached elsewhere, it follows that tree; one made outside any loan has none.
    Widget other("other");
    other.setHost(&host);
    other.addChild(made.get(), 0, true);
    EXPECT_EQ(made->host(), &host);
    other.removeChild(made.get());
    Widget alone;
    EXPECT_EQ(alone.host(), nullptr);
}

TEST_F(WidgetHostLoan, ChildrenMadeFromXmlReadTheTreesHostInTheirConstructors) {
    device.dataFiles["own/screen.xml"] = R"(<Layout><Widget name="box"><HostWatcher name="watcher"/></Widget></Layout>)";
    screen.loadFromFile("screen.xml");
    ASSERT_NE(screen.findChild("watcher", true), nullptr);
    EXPECT_EQ(seen.constructed, &own);
}

TEST_F(WidgetHostLoan, AWidgetLeavingItsTreeUnsubscribesThroughItsHostInItsLastHooksAndDestructor) {
    // Removed and deleted by its parent, and deleted with its subtree: both still reach the host.
    for (bool nested : {false, true}) {
        seen = {};
        auto* holder = screen.addOwnedChild(std::make_unique<Widget>("holder"));
        Widget* parent = nested ? holder->addOwnedChild(std::make_unique<Widget>("inner")) : holder;
        parent->addOwnedChild(std::make_unique<HostWatcher>());
        screen.removeChild(holder);
        EXPECT_EQ(seen.disappeared, &own) << nested;
        EXPECT_EQ(seen.destroyed, &own) << nested;
    }
}

TEST_F(WidgetHostLoan, ALayoutsConstructorReadsItsManagersHost) {
    struct WatchedLayout : Layout {
        WatchedLayout() {
            if (sightings()) sightings()->constructed = host();
        }
    };
    Factory::instance().registerClass("WatchedLayout", factoryCreate<WatchedLayout>);
    LayoutManager layouts(&own);
    layouts.addDescriptor("screen", "WatchedLayout", "screen.xml");
    ASSERT_NE(layouts.acquireLayout("screen"), nullptr);
    EXPECT_EQ(seen.constructed, &own);
    layouts.releaseLayout("screen");
}

}  // namespace
