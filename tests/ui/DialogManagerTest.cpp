// The dialog queue traced: appearing, dismissing, the swap order, the events and closing all.
#include <gtest/gtest.h>

#include "DialogRecorder.h"
#include "EventRecorder.h"
#include "LayoutTestSupport.h"
#include "anim/EffectorClasses.h"
#include "core/Event.h"
#include "core/EventNames.h"
#include "ui/Dialog.h"
#include "ui/DialogManager.h"

using namespace zs::test;

namespace {

// Logs the appearing calls of a dialog.
class TraceDialog : public Dialog {
public:
    // Counts as loaded without a file, since the queue does not show a dialog whose layout is
    // missing; markNotLoaded takes that back.
    explicit TraceDialog(const std::string& name) : Dialog(name) { m_layoutLoaded = true; }
    void willAppear() override {
        // Noted before the base call, so the log holds this line ahead of whatever the base sets
        // off.
        note("willAppear");
        Dialog::willAppear();
    }
    void didAppear() override {
        note("didAppear");
        Dialog::didAppear();
    }
    void willDisappear() override {
        note("willDisappear");
        Dialog::willDisappear();
    }
    void didDisappear() override {
        note("didDisappear");
        Dialog::didDisappear();
    }
    void markNotLoaded() { m_layoutLoaded = false; }
    void note(const std::string& what) { probeLog().push_back(getName() + ":" + what); }
};

// Attaches to a plain widget of its own; its calls join the probes' log as "<call> <dialog> <id>".
struct TraceDelegates : DialogRecorder {
    TraceDelegates() { alsoWriteTo(probeLog()); }
};

// Each dialog's show and hide join the probes' log as "<event> <dialog>".
struct DialogEvents : EventRecorder {
    // Both events carry the dialog in param1; its name is read while the event is being sent, when
    // the dialog still exists.
    DialogEvents()
        : EventRecorder({kEDialogShow, kEDialogHide}, [](Event& event) {
              std::string line = event.name + " " + eventParamAs<Dialog>(event.param1)->getName();
              probeLog().push_back(line);
              return line;
          }) {}
};

// A queue over a host whose current layout is a bare widget. The tests' dialogs are locals and go
// before the queue, which has to let go of them by itself.
class Queue : public WidgetFixture {
protected:
    Queue() {
        registerEffectorClasses();
        host.current = &screen;  // dialogs wait for a current layout
    }
    // Moves the queue alone. A dialog's own animation goes on only when a test calls update on it.
    void frames(int n, double dt = 16) {
        for (int i = 0; i < n; ++i) queue.update(dt);
    }
    Widget screen{"screen"};
    DialogManager queue{&host};
    TraceDelegates delegates;
};

}  // namespace

TEST_F(Queue, TwoDialogsWithoutAnimationInOrder) {
    TraceDialog a("A"), b("B");
    DialogEvents events;
    queue.enqueue(&a, &delegates, &delegates, 1);
    queue.enqueue(&b, &delegates, &delegates, 2);
    frames(3);
    EXPECT_EQ(probeLog(), (std::vector<std::string>{"A:willAppear", "e_dialog_show A", "shown A 1", "attach A 1",
                                                    "A:didAppear"}));
    probeLog().clear();
    frames(3);  // A stays until it is dismissed
    EXPECT_TRUE(probeLog().empty());
    a.dismiss();
    // Closing takes a frame of its own: first A is only told that it will disappear, and the swap
    // follows in the next update.
    queue.update(16);  // A will-disappear
    EXPECT_EQ(probeLog(), (std::vector<std::string>{"A:willDisappear"}));
    probeLog().clear();
    queue.update(16);  // B attached before A is detached, in one frame
    queue.update(16);
    // B is attached before A is taken off, so no frame is left without a dialog between the two.
    EXPECT_EQ(probeLog(), (std::vector<std::string>{"B:willAppear", "e_dialog_show B", "shown B 2", "attach B 2",
                                                    "A:didDisappear", "e_dialog_hide A", "closed A 1", "detach A 1",
                                                    "B:didAppear"}));
    EXPECT_EQ(a.getManager(), nullptr);
    EXPECT_EQ(b.getManager(), &queue);
}

// A dialog loads its layout before its screen attaches it: one queued without a host shows
// through the queue's, and one with a host of its own keeps it.
TEST_F(Queue, ADialogQueuedWithoutAHostTakesTheQueuesBeforeItAppears) {
    TraceDialog plain("plain"), hosted("hosted");
    TestHost other;
    hosted.setHost(&other);
    queue.enqueue(&plain, &delegates, &delegates, 1);
    frames(3);
    EXPECT_EQ(plain.host(), &host);
    plain.dismiss();
    queue.enqueue(&hosted, &delegates, &delegates, 2);
    // Six frames take in both the end of plain and the start of hosted.
    frames(6);
    EXPECT_EQ(hosted.getManager(), &queue) << "the second dialog is shown";
    EXPECT_EQ(hosted.host(), &other);
}

TEST_F(Queue, NextDialogWaitsForTheDismissAnimation) {
    addLayout("box.xml", R"(<Dialog animate="EfxAlpha" width="100" height="50"/>)");
    TraceDialog a("A"), b("B");
    // The host must be set before loadFromFile, as the dialog reads its layout through it.
    a.setHost(&host);
    a.loadFromFile("box.xml");
    queue.enqueue(&a, &delegates, &delegates, 1);
    queue.enqueue(&b, &delegates, &delegates, 2);
    queue.update(16);
    queue.update(16);  // swapped in: A is animating for 200 ms
    // 100 of the 200 ms: the dialog is swapped in but not yet told didAppear. With the next 100
    // the animation ends, and a press outside is no longer swallowed.
    a.update(100);
    queue.update(16);
    EXPECT_EQ(std::count(probeLog().begin(), probeLog().end(), "A:didAppear"), 0);
    EXPECT_TRUE(a.mousePressed(ofPoint(-500, -500)));  // swallowed while it animates
    a.update(100);
    queue.update(16);
    EXPECT_EQ(std::count(probeLog().begin(), probeLog().end(), "A:didAppear"), 1);
    EXPECT_FALSE(a.mousePressed(ofPoint(-500, -500)));
    probeLog().clear();
    // The dismiss animation takes 150 ms: 100 leave B waiting, 160 let it in, right after A's
    // single line in the log.
    a.dismiss();
    queue.update(16);
    queue.update(16);
    a.update(100);
    queue.update(16);  // 100 of 150 ms: B still waits
    EXPECT_EQ(probeLog(), (std::vector<std::string>{"A:willDisappear"}));
    a.update(60);
    queue.update(16);
    EXPECT_EQ(probeLog()[1], "B:willAppear");
    EXPECT_EQ(a.getRect().width, 100.0f);
}

TEST_F(Queue, DialogsWaitWithoutACurrentLayout) {
    TraceDialog a("A");
    // With no current layout the request is not dropped but waits, and it shows once there is a
    // layout.
    host.current = nullptr;
    queue.enqueue(&a, &delegates, &delegates, 1);
    frames(5);
    EXPECT_TRUE(probeLog().empty());
    host.current = &screen;
    frames(2);
    EXPECT_EQ(queue.currentDialog(), &a);
}

// The close is reported exactly once although nothing was shown, and B's turn still comes.
TEST_F(Queue, DialogWithoutItsFileIsNeverShownAndReportedClosed) {
    TraceDialog a("A"), b("B");
    a.markNotLoaded();
    queue.enqueue(&a, &delegates, &delegates, 1);
    queue.enqueue(&b, &delegates, &delegates, 2);
    frames(6);
    const auto& log = probeLog();
    EXPECT_EQ(std::count(log.begin(), log.end(), "shown A 1"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "attach A 1"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "closed A 1"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "attach B 2"), 1);
}

// A is still animating out, B is current and D waits when everything is closed at once. Each must
// get didDisappear and detach exactly once, D too, which was never attached. Silent only
// suppresses the closed reports, from 3 down to 0.
TEST_F(Queue, CloseAllFinishesEveryDialogAlsoTheClosingOne) {
    struct Case {
        bool silent;
        int closedReports;
    };
    for (const Case c : {Case{false, 3}, Case{true, 0}}) {
        addLayout("box.xml", R"(<Dialog animate="EfxAlpha"/>)");
        TraceDialog a("A"), b("B"), d("D");
        a.setHost(&host);
        a.loadFromFile("box.xml");
        // Declared after the dialogs, so it is destroyed before them in each round.
        DialogManager own{&host};
        own.enqueue(&a, &delegates, &delegates, 1);
        own.enqueue(&b, &delegates, &delegates, 2);
        own.enqueue(&d, &delegates, &delegates, 3);
        for (int i = 0; i < 3; ++i) own.update(16);
        // More than the 200 ms of the appearance, so A has fully appeared when it is dismissed.
        a.update(300);
        own.update(16);
        a.dismiss();  // A animates out; B is current, D waits
        own.update(16);
        probeLog().clear();
        own.closeAll(c.silent);
        const auto& log = probeLog();
        for (const char* name : {"A", "B", "D"}) {
            EXPECT_EQ(std::count(log.begin(), log.end(), std::string(name) + ":didDisappear"), 1) << name;
            EXPECT_EQ(std::count_if(log.begin(), log.end(),
                                    [&](const std::string& l) { return l.rfind(std::string("detach ") + name, 0) == 0; }),
                      1)
                << name;
        }
        EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& l) { return l.rfind("closed", 0) == 0; }),
                  c.closedReports);
        EXPECT_EQ(own.closingDialog(), nullptr);
        EXPECT_EQ(own.currentDialog(), nullptr);
        EXPECT_EQ(a.getManager(), nullptr);
        probeLog().clear();
    }
}

// Nothing taken yet (no frame since the requests): the waiting ones are closed all the same,
// each told closeNow and detached, and the queue is empty after.
TEST_F(Queue, CloseAllBeforeAnythingShowsClosesTheWaitingOnes) {
    TraceDialog a("A"), b("B");
    DialogManager own{&host};
    own.enqueue(&a, &delegates, &delegates, 1);
    own.enqueue(&b, &delegates, &delegates, 2);
    probeLog().clear();
    // No update has run, so nothing is current and both dialogs are in the waiting list alone.
    own.closeAll(false);
    const auto& log = probeLog();
    for (const char* name : {"A", "B"})
        EXPECT_EQ(std::count(log.begin(), log.end(), std::string(name) + ":didDisappear"), 1) << name;
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& l) { return l.rfind("closed", 0) == 0; }), 2);
    EXPECT_EQ(own.waitingCount(), 0u);
    probeLog().clear();
}

TEST_F(Queue, DismissedTwiceClosesOnlyItself) {
    TraceDialog a("A"), b("B"), d("D");
    queue.enqueue(&a, &delegates, &delegates, 1);
    frames(3);
    queue.enqueue(&b, &delegates, &delegates, 2);
    queue.enqueue(&d, &delegates, &delegates, 3);
    a.dismiss();  // B becomes current; A closing
    // By now B is current. The second call must not be taken as a dismiss of B, or B would close
    // unseen and D would take its place.
    a.dismiss();  // a second click on its close button
    frames(6);
    const auto& log = probeLog();
    for (const char* line : {"detach A 1", "closed A 1", "attach B 2", "B:didAppear"})
        EXPECT_EQ(std::count(log.begin(), log.end(), line), 1) << line;
    EXPECT_EQ(queue.currentDialog(), &b);  // shown until it is dismissed itself
    EXPECT_EQ(queue.waitingCount(), 1u);
}

TEST_F(Queue, DestroyedDelegateOrDialogLeavesTheQueue) {
    TraceDialog a("A");
    auto gone = std::make_unique<TraceDelegates>();
    queue.enqueue(&a, &delegates, gone.get(), 1);
    // The third argument dies before any frame; the request goes with it, so A does not become
    // current.
    gone.reset();
    frames(3);
    EXPECT_EQ(queue.currentDialog(), nullptr);
    auto b = std::make_unique<TraceDialog>("B");
    queue.enqueue(b.get(), &delegates, &delegates, 2);
    frames(3);
    EXPECT_EQ(queue.currentDialog(), b.get());
    // Destroying the shown dialog empties the current place at once, without waiting for an
    // update, and its detach is still reported with the id 2.
    b.reset();
    EXPECT_EQ(queue.currentDialog(), nullptr);
    EXPECT_EQ(probeLog().back(), "detach B 2");
    frames(2);
}

TEST_F(Queue, LayoutHostsDialogsAndRoutesInputToTheTopmost) {
    Layout layout;
    layout.setRect(ofRectangle(0, 0, 400, 300));
    auto child = std::make_unique<ProbeWidget>("child");
    child->setRect(ofRectangle(0, 0, 400, 300));
    child->takesPress = true;
    // Kept to look at the presses after the layout has taken ownership.
    ProbeWidget* plain = child.get();
    layout.addOwnedChild(std::move(child));
    TraceDialog first("first"), second("second");
    auto inner = std::make_unique<ProbeWidget>("inner");
    inner->setRect(ofRectangle(0, 0, 100, 100));
    inner->takesPress = true;
    ProbeWidget* secondInner = inner.get();
    second.setRect(ofRectangle(50, 50, 100, 100));
    second.addOwnedChild(std::move(inner));
    first.setRect(ofRectangle(0, 0, 400, 300));
    // While attached the flag has to be off, as the dialog lives on the stack and the layout would
    // otherwise delete it; detaching puts it back.
    first.setOwned(true);
    layout.attachDialog(&first, 1);
    layout.attachDialog(&second, 2);
    EXPECT_EQ(second.getZ(), Layout::kDialogZ);
    EXPECT_EQ(layout.getChildren().back(), &second);
    // The dialog second starts at (50,50), so (60,70) reaches inner as (10,20).
    EXPECT_TRUE(layout.mousePressed(ofPoint(60, 70)));
    ASSERT_EQ(secondInner->points.size(), 1u);
    EXPECT_EQ(secondInner->points[0].x, 10.0f);
    // The point lies inside first and child as well, but only the topmost dialog is asked.
    EXPECT_FALSE(layout.mousePressed(ofPoint(300, 250)));  // outside the top dialog: nobody else
    EXPECT_TRUE(plain->points.empty());
    layout.detachDialog(&second, 2);
    layout.detachDialog(&first, 1);
    EXPECT_TRUE(first.isOwned());  // removed without being deleted; its flag is back
    EXPECT_EQ(first.getParent(), nullptr);
    // With no dialog left, presses reach the layout's children again.
    EXPECT_TRUE(layout.mousePressed(ofPoint(300, 250)));
    EXPECT_EQ(plain->points.size(), 1u);
    Widget parent;
    parent.addChild(&layout, 100, true);
    layout.attachDialog(&first, 1);  // a layout inside another hosts no dialogs
    EXPECT_EQ(first.getParent(), nullptr);
    // Both are locals, so the layout is taken out before parent is destroyed.
    parent.removeChild(&layout);
}

TEST_F(Queue, PlayListAndSoundsWhileShown) {
    struct MusicHost : TestHost {
        void playInterfaceSound(const std::string& name) override { calls.push_back("sound " + name); }
        // Gives what was last set, so the list in use before a dialog can be read and set again
        // after it: menu, tense, then menu.
        std::string getPlayListName() override { return playing; }
        void setPlayList(const std::string& name) override {
            calls.push_back("music " + name);
            playing = name;
        }
        std::string playing = "menu";
        std::vector<std::string> calls;
    } music;
    music.current = &screen;
    addLayout("music.xml", R"(<Dialog play_list="tense"/>)");
    TraceDialog withMusic("M"), silent("S");
    // The queue's own host is not this one, so each dialog is given the recording host, which it
    // keeps when queued.
    withMusic.setHost(&music);
    silent.setHost(&music);
    withMusic.loadFromFile("music.xml");
    withMusic.addProperty("sfx_dlg_appear", "pop");
    withMusic.addProperty("sfx_dlg_dismiss", "whoosh");
    queue.enqueue(&withMusic, &delegates, &delegates, 1);
    queue.enqueue(&silent, &delegates, &delegates, 2);
    frames(3);
    EXPECT_EQ(music.calls, (std::vector<std::string>{"sound pop", "music tense"}));
    withMusic.dismiss();
    frames(4);
    // S names no sounds, so the final calls hold pop and whoosh from M only, and the play list is
    // back to menu.
    silent.dismiss();
    frames(4);
    EXPECT_EQ(music.calls, (std::vector<std::string>{"sound pop", "music tense", "sound whoosh", "music menu"}));
}
