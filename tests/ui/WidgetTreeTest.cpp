/*
 * Exercises a widget tree's ownership and traversal: z order, refused re-parenting, lookup by name
 * and path, removal during an update, destruction and press capture. ProbeWidget writes what
 * happens to it into a shared log, so several tests compare the entire log, order included.
 * Scripted runs a callback inside its own update, which lets a test change the tree while it is
 * being walked.
 */
#include <gtest/gtest.h>

#include "WidgetTestSupport.h"

namespace {

using zs::test::ProbeWidget;
using zs::test::probeLog;
using zs::test::WidgetFixture;

class WidgetTree : public WidgetFixture {};

TEST_F(WidgetTree, ChildrenSortStablyByZOnlyWhenAskedTo) {
    Widget parent;
    // The last argument asks for a sort on insertion. a, b and c are simply appended; adding d
    // sorts z values 5, 100, 5, 200 into a, c, b, d, with a before c because equal values keep
    // their insertion order.
    auto* a = parent.addOwnedChild(std::make_unique<Widget>("a"), 5, false);
    parent.addOwnedChild(std::make_unique<Widget>("b"), 100, false);
    parent.addOwnedChild(std::make_unique<Widget>("c"), 5, false);
    parent.addOwnedChild(std::make_unique<Widget>("d"), 200, true);
    EXPECT_EQ(childNames(parent), "a,c,b,d");

    parent.addOwnedChild(std::make_unique<Widget>("late"), 50, false);
    EXPECT_EQ(childNames(parent), "a,c,b,d,late");
    // A null child adds nothing, but the sort request still counts: late, with z 50, moves from
    // the end to between c (5) and b (100).
    parent.addChild(nullptr, 0, true);
    EXPECT_EQ(childNames(parent), "a,c,late,b,d");

    // A child that already has a parent is left where it is.
    Widget other;
    other.addChild(a, 1, true);
    EXPECT_EQ(a->getParent(), &parent);
    EXPECT_TRUE(other.getChildren().empty());
    EXPECT_EQ(parent.getChildren().size(), 5u);

    // The top of a tree cannot become a child inside it, nor a widget its own child.
    a->addChild(&parent, 1, true);
    parent.addChild(&parent, 1, true);
    EXPECT_EQ(parent.getParent(), nullptr);
    EXPECT_TRUE(a->getChildren().empty());
    EXPECT_EQ(parent.getChildren().size(), 5u);
}

TEST_F(WidgetTree, RemovalDeletesOnlyOwnedOrMarkedChildrenAfterTellingThem) {
    Widget parent;
    // Lives on the stack, so the tree must never delete it; addChild() takes no ownership.
    ProbeWidget loose("loose");
    parent.addChild(&loose, 100, true);
    parent.addOwnedChild(std::make_unique<ProbeWidget>("owned"));
    // Also added without ownership. The mark alone hands its deletion to the tree, which is why
    // the test has no delete of its own.
    auto* marked = new ProbeWidget("marked");
    parent.addChild(marked, 100, true);
    marked->markForDelete();

    parent.removeChild(&loose);
    EXPECT_EQ(loose.getParent(), nullptr);
    // A child that is not owned is detached silently, without the disappearance calls that owned
    // and marked children get.
    EXPECT_TRUE(probeLog().empty());

    parent.update(16);  // the marked child goes at the update
    parent.removeChild(parent.findChild("owned", false));
    EXPECT_EQ(probeLog(), (std::vector<std::string>{"marked:willDisappear", "marked:didDisappear", "marked:deleted",
                                                    "owned:willDisappear", "owned:didDisappear", "owned:deleted"}));
    EXPECT_TRUE(parent.getChildren().empty());
}

TEST_F(WidgetTree, RecursiveFindPrefersDirectChildrenThenDepthFirst) {
    Widget top("top");
    auto* first = top.addOwnedChild(std::make_unique<Widget>("first"));
    auto* deep = first->addOwnedChild(std::make_unique<Widget>("x"));
    auto* second = top.addOwnedChild(std::make_unique<Widget>("x"));
    // A plain depth-first walk would meet the x below first before this one; direct children are
    // checked ahead of any descent.
    EXPECT_EQ(top.findChild("x", true), second);
    EXPECT_EQ(top.findChild("X", true), nullptr);  // case matters
    second->setName("y");
    EXPECT_EQ(top.findChild("x", false), nullptr);
    EXPECT_EQ(top.findChild("x", true), deep);
    // Each name in the path is followed by a dot, the last one included.
    EXPECT_EQ(deep->getPathName(), "top.first.x.");
}

TEST_F(WidgetTree, PathsWalkRootParentAndAnyDepth) {
    Widget top("top");
    auto* menu = top.addOwnedChild(std::make_unique<Widget>("menu"));
    auto* panel = menu->addOwnedChild(std::make_unique<Widget>("panel"));
    auto* ok = panel->addOwnedChild(std::make_unique<Widget>("ok"));
    // A plain name matches direct children only, while * stands for any depth. From ok, four steps
    // of .. pass panel, menu and top, and the fourth stays at top. The word root means the top
    // widget whatever its name, and empty segments are ignored, though an entirely empty path
    // finds nothing.
    struct Case {
        const char* path;
        Widget* start;
        Widget* expected;
    } cases[] = {
        {"menu/panel/ok", &top, ok},   {"*/ok", &top, ok},          {"ok", &top, nullptr},
        {"root/menu", ok, menu},       {"../..", ok, menu},         {"../../../..", ok, &top},
        {"root/*/panel/ok", ok, ok},   {"", &top, nullptr},         {"//menu//", &top, menu},
        {"menu/missing/ok", &top, nullptr},
    };
    for (const auto& c : cases) EXPECT_EQ(findWidgetByPath(c.path, c.start), c.expected) << c.path;
    EXPECT_EQ(findWidgetByPath("menu", nullptr), nullptr);
}

// A widget whose update runs a script against its tree.
class Scripted : public ProbeWidget {
public:
    using ProbeWidget::ProbeWidget;
    // May be left empty. It runs before the base update, so whatever it does to the tree happens
    // with this widget's update still on the call stack.
    std::function<void()> onUpdate;
    void update(double dt) override {
        note("update");
        if (onUpdate) onUpdate();
        ProbeWidget::update(dt);
    }
};

TEST_F(WidgetTree, AWidgetRemovedDuringAnUpdateIsToldAtOnceAndDeletedAfterTheWalk) {
    Widget top("top");
    // Added first and therefore updated first, which leaves the victim still ahead in the walk
    // when it is removed.
    auto* remover = new Scripted("remover");
    auto* victim = new Scripted("victim");
    top.addOwnedChild(std::unique_ptr<Widget>(remover));
    top.addOwnedChild(std::unique_ptr<Widget>(victim));
    remover->onUpdate = [&] {
        top.removeChild(victim);
        top.removeChild(remover);  // itself, while its own update runs
        EXPECT_EQ(victim->getParent(), nullptr);
        // Deletion has to wait: the running callback is stored inside remover, and its base update
        // follows. Freeing it here would destroy code and data in use.
        EXPECT_EQ(Widget::pendingDeletionCount(), 2u);
        probeLog().push_back("script done");
    };
    top.update(16);
    EXPECT_EQ(probeLog(), (std::vector<std::string>{
                              "remover:update", "victim:willDisappear", "victim:didDisappear",
                              "remover:willDisappear", "remover:didDisappear", "script done",
                              // the victim is not updated any more; both go when the walk is over
                              "victim:deleted", "remover:deleted"}));
    EXPECT_TRUE(top.getChildren().empty());
    EXPECT_EQ(Widget::pendingDeletionCount(), 0u);
}

TEST_F(WidgetTree, AWidgetDestroyedByItsOwnerDuringAWalkIsSkipped) {
    Widget top("top");
    auto* killer = new Scripted("killer");
    auto loose = std::make_unique<Scripted>("loose");  // not owned by the tree
    top.addOwnedChild(std::unique_ptr<Widget>(killer));
    top.addChild(loose.get(), 100, true);
    // Destroys a child the walk has yet to reach. It must take itself out of top's children, or
    // the walk would go on to a dangling pointer.
    killer->onUpdate = [&] { loose.reset(); };
    top.update(16);
    EXPECT_EQ(probeLog(), (std::vector<std::string>{"killer:update", "loose:deleted"}));
    EXPECT_EQ(childNames(top), "killer");
}

TEST_F(WidgetTree, DestroyingAParentTellsAndDeletesItsOwnedChildrenAndDetachesTheRest) {
    ProbeWidget loose("loose");
    {
        auto parent = std::make_unique<Widget>("parent");
        // Holds parent without owning it, so parent's destructor must also remove it from grand's
        // children.
        Widget grand;
        grand.addChild(parent.get(), 100, true);
        parent->addOwnedChild(std::make_unique<ProbeWidget>("owned"));
        parent->addChild(&loose, 100, true);
        parent.reset();
        EXPECT_TRUE(grand.getChildren().empty());
    }
    EXPECT_EQ(loose.getParent(), nullptr);
    // loose is absent from the log: it is detached without being told and, declared outside the
    // block, outlives its parent.
    EXPECT_EQ(probeLog(), (std::vector<std::string>{"owned:willDisappear", "owned:didDisappear", "owned:deleted"}));
}

TEST_F(WidgetTree, RemovingTheCapturingChildDropsTheCapture) {
    Widget top;
    top.setRect({0, 0, 100, 100});
    auto* child = new ProbeWidget("c");
    child->setRect({0, 0, 50, 50});
    child->takesPress = true;
    top.addOwnedChild(std::unique_ptr<Widget>(child));
    // The point lies in both the 100 by 100 parent and the 50 by 50 child, and the child accepts
    // the press, so top captures it.
    ASSERT_TRUE(top.mousePressed({10, 10}));
    EXPECT_EQ(top.getCapturedChild(), child);
    top.removeChild(child);
    EXPECT_EQ(top.getCapturedChild(), nullptr);
    // The child is deleted by now. With the capture gone the release reaches nobody; a stale
    // capture would send it to freed memory.
    EXPECT_FALSE(top.mouseReleased({10, 10}));
}

}  // namespace
