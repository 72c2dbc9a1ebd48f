// Every door of the game, pressed as a new player would: the real application on the shipped data
// (recording graphics, the in-memory device, a fixed clock), in one aspect folder, edition,
// language and save per case. Every screen of the layout index and every message box of the
// aspect's "message_box/" folder is shown afresh for each widget on it that takes a press; the
// widget is pressed and released and 120 frames pass. No crash, no error line in the log, no
// dialog left without a way out, no file written outside the save folder. Screens and boxes are
// read from the data, so screens added later are swept with no change here.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <ostream>
#include <map>
#include <set>
#include <typeinfo>
#include <string>
#include <vector>

#include "FakeClock.h"
#include "GameTestSupport.h"
#include "MemoryDevice.h"
#include "RecordingSoundFactory.h"
#include "GameFlow/GameFlow.h"
#include "ZibbleSky/TitleClasses.h"
#include "app/Application.h"
#include "core/Command.h"
#include "core/MainThreadQueue.h"
#include "core/SavePath.h"
#include "game/Game.h"
#include "game/Pentagram.h"
#include "kit/RecordingGraphics.h"
#include "kit/ofLog.h"
#include "online/social/SocialTaskQueue.h"
#include "platform/win/sound/SoundFactory.h"
#include "render/ScreenScaler.h"
#include "shop/CommodityManager.h"
#include "ui/Dialog.h"
#include "ui/KButton.h"
#include "ui/Layout.h"
#include "ui/LayoutManager.h"
#include "ui/WidgetTransform.h"

namespace {

constexpr char kSaveFolder[] = "saves";
constexpr int kFramesAfterPress = 120;
constexpr int kOpeningFrames = 24;  // a screen's opening animations, before its widgets are found
constexpr double kFrameMs = 16;
constexpr std::size_t kMostOfOneKind = 12;  // items of one long list pressed

// What the sweep leaves out, each with its reason: a screen (widget ""), or one widget of a screen
// or box ("*" for any screen). Keep this short; a fault belongs mended, not listed.
struct Skip {
    const char* screen;
    const char* widget;
    const char* reason;
};
const Skip kSkips[] = {
    {"WinSplash", "", "the window's frame shows it before the application runs; it is never switched to"},
    {"Reaction", "", "shown only with the reaction the groups screen hands over; alone it logs that none waits"},
};

const Skip* findSkip(const std::string& screen, const std::string& widget) {
    for (const Skip& skip : kSkips)
        if ((screen == skip.screen || std::string(skip.screen) == "*") && widget == skip.widget) return &skip;
    return nullptr;
}

struct SweepCase {
    int width;  // 1366 the landscape folder, 1024 the portrait one
    int edition;
    const char* language;
    bool played;
};

std::string caseName(const SweepCase& c) {
    return std::string(c.width == 1366 ? "Landscape" : "Portrait") + "_" +
           (c.edition == Pentagram::kLightGameType ? "F2p" : "Paid") + "_" + c.language + "_" +
           (c.played ? "Played" : "Fresh");
}

std::string paramName(const ::testing::TestParamInfo<SweepCase>& info) { return caseName(info.param); }
void PrintTo(const SweepCase& c, std::ostream* out) { *out << caseName(c); }

// A widget's place in its screen: the names (or the child index where a name is empty) from the
// screen down.
std::string pathOf(const Widget* widget, const Widget* top) {
    std::string path;
    for (const Widget* w = widget; w && w != top; w = w->getParent()) {
        std::string part = w->getName();
        if (part.empty() || part == "noname") {
            const Widget* parent = w->getParent();
            std::size_t index = 0;
            if (parent) {
                const auto& siblings = parent->getChildren();
                index = static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), w) - siblings.begin());
            }
            part = "#" + std::to_string(index);
        }
        path = path.empty() ? part : part + "/" + path;
    }
    return path;
}

// The shown widget under top with the path; a scroll view lists its items as its children although
// they sit in a content widget of its own, so the tree is walked as input walks it.
Widget* findByPath(Widget* top, const std::string& path) {
    std::function<Widget*(Widget*)> walk = [&](Widget* w) -> Widget* {
        for (Widget* child : w->getChildren()) {
            if (!child || !child->isVisible() || child->isMarkedForDelete()) continue;
            if (pathOf(child, top) == path) return child;
            if (Widget* found = walk(child)) return found;
        }
        return nullptr;
    };
    return walk(top);
}

bool shownChain(const Widget* widget, const Widget* top) {
    for (const Widget* w = widget; w && w != top; w = w->getParent())
        if (!w->isVisible() || w->isMarkedForDelete()) return false;
    return true;
}

ofPoint centreInParent(const Widget& widget) {
    const ofRectangle bounds = widget.getBounds();
    return affineTransformPoint(ofPoint(bounds.width / 2, bounds.height / 2, 0), widget.getTransform().getMatrix());
}

ofPoint centreOnScreen(const Widget& widget) {
    const ofRectangle bounds = widget.getBounds();
    return affineTransformPoint(ofPoint(bounds.width / 2, bounds.height / 2, 0), widget.getGlobalTransform());
}

std::string commandOf(Widget* widget) {
    auto* button = dynamic_cast<KButton*>(widget);
    if (!button || button->getCommands().empty()) return "-";
    std::string out;
    for (const Command& command : button->getCommands()) {
        if (!out.empty()) out += "; ";
        out += command.name;
        for (const std::string& param : command.params) out += " " + param;
        if (!command.handler.empty()) out += " @" + command.handler;
    }
    return out;
}

// The application's error lines, collected from the log while the sweep runs.
class ErrorLines {
public:
    ErrorLines() {
        ofSetLogSink([this](int level, const std::string& line) {
            if (level < OF_LOG_ERROR) return;
            std::lock_guard<std::mutex> lock(m_mutex);
            m_lines.push_back(line);
        });
    }
    ~ErrorLines() { ofSetLogSink({}); }
    ErrorLines(const ErrorLines&) = delete;
    ErrorLines& operator=(const ErrorLines&) = delete;
    std::vector<std::string> take() {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::vector<std::string> out;
        out.swap(m_lines);
        return out;
    }

private:
    std::mutex m_mutex;
    std::vector<std::string> m_lines;
};

class ScreenSweep : public ::testing::TestWithParam<SweepCase> {
protected:
    ScreenSweep() {
        // A function's static made before the application, so that its teardown still finds it.
        SocialTaskQueue::instance();
        setSaveFolder("");
        ScreenScaler::resetInstance();
        ScreenScaler::instance().reportWindowSize(GetParam().width, 768);
        zs::test::loadShippedData(device);
        device.gameType = device.initialGameType = GetParam().edition;
        device.languages = {GetParam().language};
        registerTitleClasses();
    }
    ~ScreenSweep() override {
        if (app) {
            app->stopRequests();
            MainThreadQueue::instance().runPending();
            app.reset();
        }
        setSaveFolder("");
        ScreenScaler::resetInstance();
    }

    void start() {
        app = std::make_unique<Application>();
        app->setDataFolder("");
        app->setSavePath(kSaveFolder);
        app->setup();
        app->runLoadHere();
        ofSetLogLevel(OF_LOG_ERROR);  // the load sets its own level
    }
    void stop() {
        app->stopRequests();
        MainThreadQueue::instance().runPending();
        app.reset();
    }

    // A player who has come far: every game unlocked with all but one of its elements found, and
    // mana to spend, saved and read again by a new start.
    void play() {
        start();
        GameFlow& flow = app->getGameFlow();
        std::vector<std::string> names;
        for (const auto& entry : flow.getGames()) names.push_back(entry.first);
        for (const std::string& name : names) {
            flow.unlockGame(name, true);
            flow.leaveCurrentGame(name);
            Game* game = flow.getCurrentGame();
            if (!game) continue;
            std::vector<std::string> elements;
            for (const auto& element : game->getElementTable()) elements.push_back(element.first);
            if (elements.size() > 1) elements.pop_back();
            for (const std::string& element : elements) game->openElement(element, 0, false);
            game->save();
        }
        if (ICommodity* mana = app->getCommodities().getCommodity("mana")) mana->add(5000, false);
        for (int i = 0; i < 10; ++i) frame();
        stop();
    }

    // One frame of the application; drawn unless draw is false.
    void frame(bool draw = true) {
        graphics.clearCalls();
        clock.advanceMillis(static_cast<std::int64_t>(kFrameMs));
        auto t0 = std::chrono::steady_clock::now();
        app->update(kFrameMs);
        auto t1 = std::chrono::steady_clock::now();
        if (draw) app->draw();
        auto t2 = std::chrono::steady_clock::now();
        updateS += std::chrono::duration<double>(t1 - t0).count();
        drawS += std::chrono::duration<double>(t2 - t1).count();
        ++frames;
    }
    // Every frame is updated; the drawing, most of a frame's time under the sanitizers, is done
    // on the first frames, where what changed meets it, then every tenth and at the end.
    void opening() {
        for (int i = 0; i < kOpeningFrames; ++i) frame(i == 0 || i >= kOpeningFrames - 2);
    }
    void framesAfterPress() {
        for (int i = 0; i < kFramesAfterPress; ++i) frame(i < 3 || i % 10 == 9);
    }
    double updateS = 0, drawS = 0;  // seconds spent in the frames' updates and drawing
    long frames = 0;
    bool on(const std::string& layout) {
        return app->getCurrentLayoutName() == layout && !app->getLayoutSwitcher().isSwitching() &&
               !app->getLayoutSwitcher().hasPendingRequest();
    }
    void settle() {
        for (int i = 0; i < 400 && (app->getLayoutSwitcher().isSwitching() || app->getLayoutSwitcher().hasPendingRequest()); ++i)
            frame(i % 10 == 0);
    }
    // Closes what is open and shows the screen anew; false when it does not show. The boxes the
    // screen opens as it appears (a first name asked for) stay when boxes is true, else they are
    // closed as a player would answer them.
    bool showFresh(const std::string& layout, bool boxes = false) {
        closeBoxes();
        if (app->getCurrentLayoutName() == layout) {
            app->switchLayout(m_rest == layout ? "MainMenu" : m_rest, "none");
            settle();
        }
        closeBoxes();
        app->switchLayout(layout, "none");
        settle();
        opening();
        if (!boxes) closeBoxes();
        return on(layout) && app->findCurrentLayout();
    }
    void closeBoxes() {
        for (int i = 0; i < 10 && (app->closeAllDialogs() || !app->getRootWidget().getChildren().empty()); ++i) frame(false);
        settle();
    }
    // After a press: every box closes, and nothing stays over the screens to take their input.
    void checkClosable(const std::string& where) {
        closeBoxes();
        for (Widget* left : app->getRootWidget().getChildren())
            if (left && left->isVisible())
                ADD_FAILURE() << where << ": \"" << left->getName() << "\" stays over the screens when every box is closed";
    }

    // The widgets under top that take a press at their centre themselves (not through a child):
    // each is offered a press and at once a cancellation. Of a long list's items (widgets of one
    // class and command under ancestors of the same classes: the found elements of a search page)
    // kMostOfOneKind are kept, spread from the first to the last.
    std::vector<std::string> pressables(Widget* top, std::size_t* leftOut = nullptr) {
        std::vector<std::pair<std::string, std::string>> found;  // kind, path
        std::function<void(Widget*)> walk = [&](Widget* w) {
            for (Widget* child : std::vector<Widget*>(w->getChildren())) {
                if (!child || !child->isVisible() || child->isMarkedForDelete()) continue;
                walk(child);
                const ofRectangle bounds = child->getBounds();
                if (bounds.width <= 0 || bounds.height <= 0) continue;
                const ofPoint at = centreInParent(*child);
                if (child->mousePressed(at) && !child->getCapturedChild()) found.emplace_back(kindOf(child, top), pathOf(child, top));
                child->mouseCancelled(at);
            }
        };
        walk(top);
        std::map<std::string, std::vector<std::size_t>> byKind;
        for (std::size_t i = 0; i < found.size(); ++i) byKind[found[i].first].push_back(i);
        std::vector<bool> kept(found.size(), true);
        for (const auto& [kind, members] : byKind) {
            if (members.size() <= kMostOfOneKind) continue;
            if (leftOut) *leftOut += members.size() - kMostOfOneKind;
            for (std::size_t index : members) kept[index] = false;
            for (std::size_t k = 0; k < kMostOfOneKind; ++k)
                kept[members[k * (members.size() - 1) / (kMostOfOneKind - 1)]] = true;
        }
        std::vector<std::string> out;
        for (std::size_t i = 0; i < found.size(); ++i)
            if (kept[i]) out.push_back(found[i].second);
        return out;
    }
    static std::string kindOf(Widget* widget, const Widget* top) {
        std::string kind = commandOf(widget);
        for (const Widget* w = widget; w && w != top; w = w->getParent()) kind += std::string("<") + typeid(*w).name();
        return kind;
    }

    // The widget pressed where a player would press it: through the application at its centre,
    // or straight, when something above it takes that point. True when it went through the
    // application.
    bool press(Widget* target) {
        const ofPoint at = centreOnScreen(*target);
        app->mouseMoved(at);
        app->touchBegan(at);
        Widget* top = app->getRootWidget().getChildren().empty() ? static_cast<Widget*>(app->findCurrentLayout())
                                                                  : &app->getRootWidget();
        Widget* leaf = top;
        while (leaf && leaf->getCapturedChild()) leaf = leaf->getCapturedChild();
        // The target, or what holds it and hands the gesture on (a scroll view tells a tap from a drag).
        if (leaf && leaf != top && (leaf == target || target->isInside(leaf))) {
            app->touchEnded(at);
            return true;
        }
        if (top) top->mouseCancelled(at);  // whatever took the point lets go of it unclicked
        const ofPoint local = centreInParent(*target);
        if (target->mousePressed(local)) target->mouseReleased(local);
        return false;
    }

    // The findings after one press: the error lines, a dialog without a way out, files outside
    // the save folder.
    void check(const std::string& where) {
        for (const std::string& line : errors.take()) ADD_FAILURE() << where << ": error line: " << line;
        for (const auto& [path, text] : device.documents)
            if (path.rfind(std::string(kSaveFolder) + "/", 0) != 0 && !m_outside.count(path)) {
                m_outside.insert(path);
                ADD_FAILURE() << where << ": wrote outside the save folder: " << path;
            }
        if (Layout* layout = app->findCurrentLayout()) {
            for (Dialog* dialog : layout->openDialogs())
                if (dialog && pressables(dialog).empty())
                    ADD_FAILURE() << where << ": the dialog \"" << dialog->getName() << "\" on "
                                  << app->getCurrentLayoutName() << " takes no press: input is blocked";
        }
        // The application's dialogs and overlays sit on its root widget and take every press.
        for (Widget* overlay : std::vector<Widget*>(app->getRootWidget().getChildren()))
            if (overlay && overlay->isVisible() && pressables(overlay).empty())
                ADD_FAILURE() << where << ": \"" << overlay->getName() << "\" over the screens takes no press: input is blocked";
    }

    // One press from a freshly shown screen: of a widget of the screen, or (onRoot) of a box the
    // screen opened as it appeared, named by its path from the application's root widget.
    void pressOnScreen(const std::string& layout, const std::string& path, bool onRoot) {
        if (const Skip* skip = findSkip(layout, path)) {
            std::printf("sweep: %s %s skipped: %s\n", layout.c_str(), path.c_str(), skip->reason);
            return;
        }
        if (!showFresh(layout, onRoot)) {
            ADD_FAILURE() << layout << ": does not show again after a press";
            return;
        }
        Widget* top = onRoot ? &app->getRootWidget() : static_cast<Widget*>(app->findCurrentLayout());
        Widget* target = findByPath(top, path);
        if (!target || !shownChain(target, top)) {
            std::printf("sweep: %s %s gone\n", layout.c_str(), path.c_str());
            ++missing;
            return;
        }
        const std::string where = "layout " + layout + ", " + (onRoot ? "its box's widget " : "widget ") + path +
                                  ", command " + commandOf(target);
        std::printf("sweep: %s\n", where.c_str());
        std::fflush(stdout);
        if (press(target)) ++reached; else ++direct;
        ++pressed;
        framesAfterPress();
        check(where);
        checkClosable(where);
    }

    void sweepScreen(const std::string& layout) {
        if (!showFresh(layout, true)) {
            ADD_FAILURE() << layout << ": does not show (current " << app->getCurrentLayoutName() << ")";
            check(layout);
            return;
        }
        check(layout + " (shown)");
        const std::vector<std::string> boxWidgets = pressables(&app->getRootWidget(), &m_listed);
        checkClosable(layout + " (shown)");
        const std::vector<std::string> widgets = pressables(app->findCurrentLayout(), &m_listed);
        ++screens;
        std::printf("sweep: screen %s: %zu widgets take a press, %zu more on the boxes it opens\n", layout.c_str(),
                    widgets.size(), boxWidgets.size());
        for (const std::string& path : boxWidgets) pressOnScreen(layout, path, true);
        for (const std::string& path : widgets) pressOnScreen(layout, path, false);
    }

    // The message-box files of the aspect folder, as "message_box/<file>".
    std::vector<std::string> boxFiles() {
        std::string aspect = app->getAspectFolder();
        const std::size_t slash = aspect.find_last_of('/');
        if (slash != std::string::npos) aspect = aspect.substr(slash + 1);
        std::vector<std::string> out;
        std::vector<FolderEntry> entries;
        device.listFolder("data/aspect/" + aspect + "/message_box", entries);
        for (const FolderEntry& entry : entries)
            if (!entry.isFolder && entry.name.size() > 4 && entry.name.compare(entry.name.size() - 4, 4, ".xml") == 0)
                out.push_back("message_box/" + entry.name);
        std::sort(out.begin(), out.end());
        return out;
    }

    // The box shown anew over the plain screen, with a text and two captions; the box, or null.
    Dialog* showBoxFresh(const std::string& file) {
        if (!showFresh(m_rest)) return nullptr;
        app->showLayoutMessageBox(file, nullptr, 0, "MESSAGEBOX_CONTINUE", "MESSAGEBOX_YES", "MESSAGEBOX_NO");
        opening();
        const auto& shown = app->getRootWidget().getChildren();
        for (auto it = shown.rbegin(); it != shown.rend(); ++it)
            if (auto* dialog = dynamic_cast<Dialog*>(*it); dialog && dialog->isVisible()) return dialog;
        return nullptr;
    }

    void sweepBox(const std::string& file) {
        Dialog* box = showBoxFresh(file);
        if (!box) {
            ADD_FAILURE() << file << ": the box does not show";
            check(file);
            return;
        }
        check(file + " (shown)");
        const std::vector<std::string> widgets = pressables(box, &m_listed);
        ++boxes;
        std::printf("sweep: box %s: %zu widgets take a press\n", file.c_str(), widgets.size());
        if (widgets.empty()) ADD_FAILURE() << file << ": the box takes no press: input is blocked";
        for (const std::string& path : widgets) {
            if (const Skip* skip = findSkip(file, path)) {
                std::printf("sweep: %s %s skipped: %s\n", file.c_str(), path.c_str(), skip->reason);
                continue;
            }
            box = showBoxFresh(file);
            Widget* target = box ? findByPath(box, path) : nullptr;
            if (!target || !shownChain(target, box)) {
                std::printf("sweep: %s %s gone\n", file.c_str(), path.c_str());
                ++missing;
                continue;
            }
            const std::string where = "box " + file + ", widget " + path + ", command " + commandOf(target);
            std::printf("sweep: %s\n", where.c_str());
            std::fflush(stdout);
            const bool through = press(target);
            if (through) ++reached; else ++direct;
            ++pressed;
            framesAfterPress();
            check(where);
            checkClosable(where);
        }
    }

    zs::test::MemoryDevice device;
    zs::test::ScopedDevice scopedDevice{&device};
    zs::test::FakeClock clock{1'700'000'000'000};
    RecordingGraphics graphics{GetParam().width, 768};
    ScopedGraphics scopedGraphics{&graphics};
    ScopedSoundFactory scopedSounds{std::make_unique<zs::test::RecordingSoundFactory>()};
    ErrorLines errors;
    std::unique_ptr<Application> app;
    std::string m_rest = "GameOver";  // a plain screen between two showings
    std::set<std::string> m_outside;
    std::size_t m_listed = 0;  // list items left unpressed beyond kMostOfOneKind
    int screens = 0, boxes = 0, pressed = 0, reached = 0, direct = 0, missing = 0;
};

TEST_P(ScreenSweep, EveryWidgetOfEveryScreen) {
    if (GetParam().played) play();
    start();
    check("the start");
    settle();
    LayoutManager* layouts = app->getLayoutManager();
    ASSERT_NE(layouts, nullptr);
    const auto began = std::chrono::steady_clock::now();
    const char* only = std::getenv("ZS_SWEEP_SCREENS");  // a comma list, while mending one screen
    for (const std::string& name : layouts->names()) {
        if (only && ("," + std::string(only) + ",").find("," + name + ",") == std::string::npos) continue;
        if (const Skip* skip = findSkip(name, "")) {
            std::printf("sweep: %s skipped: %s\n", name.c_str(), skip->reason);
            continue;
        }
        sweepScreen(name);
    }
    for (const std::string& file : boxFiles()) {
        if (only && ("," + std::string(only) + ",").find("," + file + ",") == std::string::npos) continue;
        if (const Skip* skip = findSkip(file, "")) {
            std::printf("sweep: %s skipped: %s\n", file.c_str(), skip->reason);
            continue;
        }
        sweepBox(file);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf("sweep: %d screens, %d boxes, %d presses (%d through the application, %d straight), %d gone before "
                "pressed, %zu more items of long lists, %.1f s\n",
                screens, boxes, pressed, reached, direct, missing, m_listed, seconds);
    std::printf("sweep: %ld frames, %.1f s in their updates, %.1f s in their drawing\n", frames, updateS, drawS);
    EXPECT_GT(pressed, screens) << "presses found on the shipped screens";
}

std::vector<SweepCase> allCases() {
    std::vector<SweepCase> out;
    for (int width : {1366, 1024})
        for (int edition : {4, Pentagram::kLightGameType})
            for (const char* language : {"EN", "RU"})
                for (bool played : {false, true}) out.push_back({width, edition, language, played});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Doors, ScreenSweep, ::testing::ValuesIn(allCases()), paramName);

}  // namespace
