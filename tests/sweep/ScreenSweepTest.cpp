// Every door of the game, pressed as a new player would: the real application on the shipped data
// (recording graphics, the in-memory device, a fixed clock), in one aspect folder, edition,
// language and save per case. Every screen of the layout index and every message box of the
// aspect's "message_box/" folder is shown afresh for each widget on it that takes a press; the
// widget is pressed and released and 120 frames pass. A box the press opened (a message box, a
// dialog, an overlay) has its buttons pressed in turn, each from a box freshly opened by the same
// press. No crash, no error line in the log, no dialog left without a way out, no file written
// outside the save folder. Screens and boxes are read from the data, so screens added later are
// swept with no change here. The reaction screen is reached as a player reaches it: two elements
// combined on the groups screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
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
#include "GameFlow/ReactionRules.h"
#include "ZibbleSky/TitleClasses.h"
#include "app/Application.h"
#include "app/ShopFeature.h"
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
#include "screens/main/BaseElementImage.h"
#include "screens/main/BaseGroupLandscapeGameWidget.h"
#include "screens/main/ElementImage.h"
#include "screens/main/GroupLandscapeWidgetElements.h"
#include "screens/main/GroupPanel.h"
#include "screens/main/LayoutGroups.h"
#include "screens/main/LayoutGroupsLandscape.h"
#include "shop/model/CommodityManager.h"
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
    // The splash is drawn by the window's frame while the load runs, before the application takes
    // its first frame and input; no switch ever shows it, and switched to it would wait for a load
    // that has long finished.
    {"WinSplash", "", "the window's frame shows it before the application runs; it is never switched to"},
};

// The reaction screen shows only the reaction the groups screen hands over; the sweep reaches it
// by combining two found elements there.
constexpr char kReactionScreen[] = "Reaction";
constexpr char kGroupsScreen[] = "Groups";
// Paths of the inputs that are no widget: the back key, and none at all while the screen plays.
constexpr char kBackKey[] = "<back key>";
constexpr char kNoInput[] = "<no input>";

const Skip* findSkip(const std::string& screen, const std::string& widget) {
    for (const Skip& skip : kSkips)
        if ((screen == skip.screen || std::string(skip.screen) == "*") && widget == skip.widget) return &skip;
    return nullptr;
}

// A case sweeps every kParts-th screen and box from its part on: a whole sweep of one form runs for
// minutes under the sanitizers, a part of it well within a long test's budget.
constexpr int kParts = 8;

struct SweepCase {
    int width;  // 1366 the landscape folder, 1024 the portrait one
    int edition;
    const char* language;
    bool played;
    int part;  // 0 .. kParts - 1
};

std::string caseName(const SweepCase& c) {
    return std::string(c.width == 1366 ? "Landscape" : "Portrait") + "_" +
           (c.edition == Pentagram::kLightGameType ? "F2p" : "Paid") + "_" + c.language + "_" +
           (c.played ? "Played" : "Fresh") + "_" + std::to_string(c.part + 1) + "of" + std::to_string(kParts);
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
            app->mainThreadQueue().runPending();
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
        app->mainThreadQueue().runPending();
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
        if (ICommodity* mana = app->feature<ShopFeature>()->commodities().getCommodity("mana")) mana->add(5000, false);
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
        if (layout == kReactionScreen) return showReaction(boxes);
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
    // The reaction screen as a player reaches it: the game to play picked, the groups screen shown
    // afresh, the groups of two found elements that react opened one on each side, and the two
    // tapped one after the other through the application.
    bool showReaction(bool boxes) {
        // The game to play, as the play button picks it.
        CommandRegistry::instance().dispatch(Command("select_episode", {"main_game"}, ""));
        if (!showFresh(kGroupsScreen)) {
            ADD_FAILURE() << "the groups screen does not show (current " << app->getCurrentLayoutName() << ")";
            return false;
        }
        // A free-to-play reaction takes light: the player has it.
        if (Pentagram::isLightSystemOn()) Pentagram::setPower(Pentagram::getMaxPower());
        const std::optional<std::pair<ofPoint, ofPoint>> icons = openReactingPair();
        if (!icons) return false;
        tap(icons->first);
        frame();
        tap(icons->second);
        for (int i = 0; i < 400 && !on(kReactionScreen); ++i) frame(i % 10 == 0);
        if (!on(kReactionScreen)) {
            std::string shown;
            for (const OpenBox& box : openBoxes()) shown += " \"" + box.name + "\"";
            ADD_FAILURE() << "two elements that react (" << m_pair << "), tapped on the groups screen, do not show the "
                          << "reaction (current " << app->getCurrentLayoutName() << ", boxes:" << shown << ")";
            return false;
        }
        opening();
        if (!boxes) closeBoxes();
        return on(kReactionScreen) && app->findCurrentLayout();
    }

    // Two found elements of the current game that the game's rules let react now (a pair made
    // before is refused once the player holds the repetition guard), sources of nothing consumed;
    // a pair made before first, so that the presses meet the same game.
    std::vector<std::pair<const Game::ElementInfo*, const Game::ElementInfo*>> reactingPairs(Game& game) {
        std::vector<std::pair<const Game::ElementInfo*, const Game::ElementInfo*>> made, fresh;
        ReactionRules rules(app->getGameFlow(), app->getCommodityManager());
        for (const auto& [source, reaction] : game.getAvailableReactions()) {
            if (reaction.sourceElements.size() != 2 || reaction.result.empty()) continue;
            const Game::ElementInfo* a = reaction.sourceElements[0];
            const Game::ElementInfo* b = reaction.sourceElements[1];
            if (!a || !b || a == b || a->ghostTime || b->ghostTime || a->Consumable || b->Consumable) continue;
            if (!rules.check(a->name, b->name).accepted()) continue;
            (game.isReactionMade(reaction) ? made : fresh).emplace_back(a, b);
        }
        made.insert(made.end(), fresh.begin(), fresh.end());
        return made;
    }
    bool onScreen(const ofPoint& at) const {
        return at.x > 0 && at.y > 0 && at.x < static_cast<float>(GetParam().width) && at.y < 768.0f;
    }
    void runUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 200 && !done(); ++i) frame(i % 10 == 0);
        for (int i = 0; i < 3; ++i) frame(false);
    }

    // The groups of a reacting pair opened on the groups screen, in either form; where its two icons
    // are on the screen, or nothing (with a failure).
    std::optional<std::pair<ofPoint, ofPoint>> openReactingPair() {
        Game* game = app->getGameFlow().getCurrentGame();
        Layout* layout = app->findCurrentLayout();
        if (!game || !layout) {
            ADD_FAILURE() << "the groups screen shows no game";
            return std::nullopt;
        }
        int tried = 0;
        for (const auto& [a, b] : reactingPairs(*game)) {
            if (++tried > 8) break;
            if (auto* landscape = dynamic_cast<LayoutGroupsLandscape*>(layout)) {
                BaseGroupLandscapeGameWidget* widget = landscape->getGameWidget();
                if (!widget) break;
                runUntil([&] { return !widget->isAnimating(); });
                widget->showInBothPanes(a->group, b->group, true);
                runUntil([&] { return !widget->isAnimating(); });
                auto panes = widget->getPaneWidgets();
                BaseElementImage* icons[] = {panes[0].second ? panes[0].second->findElementIcon(a->name) : nullptr,
                                             panes[1].second ? panes[1].second->findElementIcon(b->name) : nullptr};
                if (!icons[0] || !icons[1] || !shownChain(icons[0], layout) || !shownChain(icons[1], layout)) continue;
                const ofPoint at[] = {centreOnScreen(*icons[0]), centreOnScreen(*icons[1])};
                m_pair = a->name + " and " + b->name;
                if (onScreen(at[0]) && onScreen(at[1])) return std::make_pair(at[0], at[1]);
            } else if (auto* portrait = dynamic_cast<LayoutGroups*>(layout)) {
                // One element's group on the left; the other's on the right, or both on the left.
                const bool oneGroup = a->group == b->group;
                for (int step = 0; step < 6; ++step) {
                    runUntil([&] { return portrait->panelState() != 0 && !portrait->isTransitionRunning(); });
                    const std::string left = portrait->leftPanel().group(), right = portrait->rightPanel().group();
                    if (left != a->group && !left.empty()) portrait->closeLeftGroup();
                    else if (left.empty()) portrait->openGroup(a->group, true);
                    else if (!oneGroup && right != b->group && !right.empty()) portrait->closeRightGroup();
                    else if (!oneGroup && right.empty()) portrait->openGroup(b->group, false);
                    else break;
                }
                runUntil([&] { return !portrait->isTransitionRunning(); });
                GroupPanel& second = oneGroup ? portrait->leftPanel() : portrait->rightPanel();
                ElementImage* icons[] = {portrait->leftPanel().findElementWidget(a->name), second.findElementWidget(b->name)};
                if (!icons[0] || !icons[1]) continue;
                m_pair = a->name + " and " + b->name;
                ofPoint at[2];
                for (int i = 0; i < 2; ++i) {
                    const ofRectangle r = icons[i]->getRect();
                    at[i] = affineTransformPoint(ofPoint(r.x + r.width / 2, r.y + r.height / 2, 0), layout->getGlobalTransform());
                }
                if (onScreen(at[0]) && onScreen(at[1])) return std::make_pair(at[0], at[1]);
            } else {
                break;
            }
        }
        ADD_FAILURE() << "the groups screen (" << typeid(*layout).name() << ") shows no pair of found elements that react, of "
                      << reactingPairs(*game).size() << " in the game \"" << app->getGameFlow().getCurrentGameName() << "\"";
        return std::nullopt;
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

    // A widget that takes a press: its path under the top it was found in, and its kind (the
    // command and the classes above it). Items of one kind form a list; index and count place the
    // item in it.
    struct Pressable {
        std::string path;
        std::string kind;
        std::size_t index = 0;  // among the kept items of its kind
        std::size_t count = 1;  // kept items of its kind
    };

    // The widgets under top that take a press at their centre themselves (not through a child):
    // each is offered a press and at once a cancellation. Of a long list's items (widgets of one
    // class and command under ancestors of the same classes: the found elements of a search page)
    // kMostOfOneKind are kept, spread from the first to the last.
    std::vector<Pressable> pressables(Widget* top, std::size_t* leftOut = nullptr) {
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
        std::map<std::string, std::size_t> keptOfKind;
        for (std::size_t i = 0; i < found.size(); ++i)
            if (kept[i]) ++keptOfKind[found[i].first];
        std::map<std::string, std::size_t> seen;
        std::vector<Pressable> out;
        for (std::size_t i = 0; i < found.size(); ++i)
            if (kept[i]) out.push_back({found[i].second, found[i].first, seen[found[i].first]++, keptOfKind[found[i].first]});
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
    // A tap of the player's through the application at a point of the screen.
    void tap(const ofPoint& at) {
        app->mouseMoved(at);
        app->touchBegan(at);
        app->touchEnded(at);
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

    // How a first press is reached afresh: a widget of a screen, of a box the screen opened as it
    // appeared (onRoot: its path runs from the application's root widget), or of a message-box file
    // shown over the plain screen. An empty path is the screen itself, tapped at its middle.
    struct Route {
        std::string screen;   // the layout, or "" for a box file
        std::string boxFile;  // "message_box/<file>", or ""
        bool onRoot = false;
        std::string path;
        Pressable item;
        std::string label() const { return boxFile.empty() ? "layout " + screen : "box " + boxFile; }
    };

    // The route's widget shown afresh; null (and a line printed) when it is not there this time.
    // top is set to what the path runs from.
    Widget* arrive(const Route& route, Widget*& top) {
        top = nullptr;
        if (!route.boxFile.empty()) {
            top = showBoxFresh(route.boxFile);
        } else if (showFresh(route.screen, route.onRoot)) {
            top = route.onRoot ? &app->getRootWidget() : static_cast<Widget*>(app->findCurrentLayout());
        } else {
            ADD_FAILURE() << route.label() << ": does not show again after a press";
            return nullptr;
        }
        if (!top) {
            ADD_FAILURE() << route.label() << ": the box does not show again after a press";
            return nullptr;
        }
        if (route.path.empty() || route.path == kBackKey || route.path == kNoInput) return top;
        Widget* target = findByPath(top, route.path);
        if (!target || !shownChain(target, top)) {
            std::printf("sweep: %s %s gone\n", route.label().c_str(), route.path.c_str());
            ++missing;
            return nullptr;
        }
        return target;
    }
    // The route's press: through press(), or for the screen itself a tap at its middle, the back
    // key, or no input until the screen leaves by itself.
    void pressRouteTarget(const Route& route, Widget* target) {
        if (route.path.empty()) {
            tap(ofPoint(static_cast<float>(GetParam().width) / 2, 768.0f / 2, 0));
            ++reached;
        } else if (route.path == kBackKey) {
            app->backPressed();
            ++reached;
        } else if (route.path == kNoInput) {
            const std::string screen = app->getCurrentLayoutName();
            for (int i = 0; i < 600 && app->getCurrentLayoutName() == screen; ++i) frame(i % 10 == 0);
            ++reached;
        } else if (press(target)) {
            ++reached;
        } else {
            ++direct;
        }
    }
    std::string describe(const Route& route, Widget* target) {
        if (route.path.empty()) return route.label() + ", widget (the screen), command -";
        if (route.path == kBackKey) return route.label() + ", widget (the back key), command -";
        if (route.path == kNoInput) return route.label() + ", widget (none: no input until it leaves), command -";
        return route.label() + ", " + (route.onRoot ? "its box's widget " : "widget ") + route.path + ", command " +
               commandOf(target);
    }

    // A box open over the screens: on the application's root widget or a dialog of the current
    // screen, with its path from there.
    struct OpenBox {
        bool onRoot = false;
        std::string layout;  // the screen it is open on
        std::string path;
        std::string name;
    };
    std::vector<OpenBox> openBoxes() {
        std::vector<OpenBox> out;
        for (Widget* overlay : app->getRootWidget().getChildren())
            if (overlay && overlay->isVisible() && !overlay->isMarkedForDelete())
                out.push_back({true, app->getCurrentLayoutName(), pathOf(overlay, &app->getRootWidget()), overlay->getName()});
        if (Layout* layout = app->findCurrentLayout())
            for (Dialog* dialog : layout->openDialogs())
                if (dialog && dialog->isVisible() && !dialog->isMarkedForDelete())
                    out.push_back({false, app->getCurrentLayoutName(), pathOf(dialog, layout), dialog->getName()});
        return out;
    }
    static std::string boxKey(const OpenBox& box) { return (box.onRoot ? "root:" : "screen:") + box.path; }
    Widget* findBox(const OpenBox& box) {
        if (app->getCurrentLayoutName() != box.layout) return nullptr;
        Widget* top = box.onRoot ? &app->getRootWidget() : static_cast<Widget*>(app->findCurrentLayout());
        Widget* found = top ? findByPath(top, box.path) : nullptr;
        if (!found || found->getParent() != top || !found->isVisible() || found->isMarkedForDelete()) return nullptr;
        return found;
    }
    static bool settledBox(Widget* box) {
        auto* dialog = dynamic_cast<Dialog*>(box);
        return !dialog || (dialog->isAnimationDone() && !dialog->isDismissing());
    }

    // The buttons of a box a press opened that are pressed. A button of a box opened by a single
    // widget is pressed in turn; the items of a list (one kind) share the box's buttons: each item
    // presses one, the next not yet pressed from the list, and the list's last item what is left,
    // so a list of twelve shop goods each asking "buy?" costs twelve presses, not twenty-four.
    std::vector<std::string> boxButtonsFor(const Route& route, const OpenBox& box, const std::vector<Pressable>& buttons) {
        std::vector<std::string> out;
        if (route.item.count <= 1) {
            for (const Pressable& button : buttons) out.push_back(button.path);
            return out;
        }
        std::set<std::string>& done = m_boxButtonsDone[route.label() + "|" + route.item.kind + "|" + box.name];
        std::vector<std::string> left;
        for (const Pressable& button : buttons)
            if (!done.count(button.path)) left.push_back(button.path);
        if (left.empty()) {
            out.push_back(buttons[route.item.index % buttons.size()].path);
        } else if (route.item.index + 1 >= route.item.count) {
            out = left;
        } else {
            out.push_back(left.front());
        }
        for (const std::string& path : out) done.insert(path);
        return out;
    }

    // One press from a freshly shown route; then the buttons of the boxes it opened, each from a
    // box freshly opened by the same press.
    void pressRoute(const Route& route) {
        const std::string& skipOn = route.boxFile.empty() ? route.screen : route.boxFile;
        if (const Skip* skip = findSkip(skipOn, route.path)) {
            std::printf("sweep: %s %s skipped: %s\n", skipOn.c_str(), route.path.c_str(), skip->reason);
            return;
        }
        Widget* top = nullptr;
        Widget* target = arrive(route, top);
        if (!target) return;
        const std::string where = describe(route, target);
        std::printf("sweep: %s\n", where.c_str());
        std::fflush(stdout);
        std::set<std::pair<std::string, Widget*>> before;
        for (const OpenBox& box : openBoxes()) before.insert({boxKey(box), findBox(box)});
        pressRouteTarget(route, target);
        ++pressed;
        framesAfterPress();
        check(where);
        // The boxes the press opened over the screen it was made on (a press that goes to another
        // screen meets that screen's own boxes, which are swept with it).
        std::vector<std::pair<OpenBox, std::vector<std::string>>> opened;
        const std::string& screenNow = app->getCurrentLayoutName();
        if (route.boxFile.empty() ? screenNow == route.screen : screenNow == m_rest)
            for (const OpenBox& box : openBoxes()) {
                Widget* widget = findBox(box);
                if (!widget || before.count({boxKey(box), widget})) continue;
                const std::vector<Pressable> buttons = pressables(widget, &m_listed);
                if (!buttons.empty()) opened.emplace_back(box, boxButtonsFor(route, box, buttons));
            }
        checkClosable(where);
        if (opened.empty()) return;
        // Each button from the game as the first press left it: a button that changed the save
        // folder (bought, switched the language, reset) is undone by a new start on the files as
        // they were, so that the next button, and the rest of the sweep, meet the same game.
        const std::map<std::string, std::string> files = savedFiles();
        for (const auto& [box, buttons] : opened)
            for (const std::string& button : buttons) {
                pressInOpenedBox(route, where, box, button);
                if (savedFiles() != files) restartOn(files, where + ", box \"" + box.name + "\", widget " + button);
            }
    }

    std::map<std::string, std::string> savedFiles() const {
        std::map<std::string, std::string> out;
        for (const auto& [path, text] : device.documents)
            if (path.rfind(std::string(kSaveFolder) + "/", 0) == 0) out.emplace(path, text);
        return out;
    }
    // A new start of the application on the save folder's files.
    void restartOn(const std::map<std::string, std::string>& files, const std::string& after) {
        const auto began = std::chrono::steady_clock::now();
        stop();
        for (auto it = device.documents.begin(); it != device.documents.end();)
            it = it->first.rfind(std::string(kSaveFolder) + "/", 0) == 0 ? device.documents.erase(it) : std::next(it);
        device.documents.insert(files.begin(), files.end());
        start();
        settle();
        check("a new start after " + after);
        ++restarts;
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        restartS += took;
        std::printf("sweep: a new start after %s, %.1f s\n", after.c_str(), took);
    }

    // The route's press again, then a button of the box it opens.
    void pressInOpenedBox(const Route& route, const std::string& first, const OpenBox& box, const std::string& button) {
        const auto began = std::chrono::steady_clock::now();
        Widget* top = nullptr;
        Widget* target = arrive(route, top);
        if (!target) return;
        const int counted[] = {reached, direct};
        pressRouteTarget(route, target);
        reached = counted[0], direct = counted[1];  // counted with the first press
        Widget* shown = nullptr;
        for (int i = 0; i < kFramesAfterPress && !((shown = findBox(box)) && settledBox(shown)); ++i) frame(i < 3 || i % 10 == 9);
        Widget* widget = shown && settledBox(shown) ? findByPath(shown, button) : nullptr;
        const std::string opened = first + ", box \"" + box.name + "\"";
        if (!widget || !shownChain(widget, shown)) {
            std::printf("sweep: %s, widget %s gone\n", opened.c_str(), button.c_str());
            ++missing;
            errors.take();  // the first press's findings are its own case's
            closeBoxes();
            return;
        }
        check(first);
        const std::string where = opened + ", widget " + button + ", command " + commandOf(widget);
        std::printf("sweep: %s\n", where.c_str());
        std::fflush(stdout);
        if (press(widget)) ++reached; else ++direct;
        ++pressed;
        ++inBoxes;
        framesAfterPress();
        check(where);
        checkClosable(where);
        inBoxesS += std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    }

    void sweepScreen(const std::string& layout) {
        if (!showFresh(layout, true)) {
            ADD_FAILURE() << layout << ": does not show (current " << app->getCurrentLayoutName() << ")";
            check(layout);
            return;
        }
        check(layout + " (shown)");
        const std::vector<Pressable> boxWidgets = pressables(&app->getRootWidget(), &m_listed);
        checkClosable(layout + " (shown)");
        std::vector<Pressable> widgets = pressables(app->findCurrentLayout(), &m_listed);
        // The reaction screen takes a tap anywhere and the back key, the player's ways past the
        // flight, or ends by itself.
        if (layout == kReactionScreen)
            widgets.insert(widgets.begin(), {Pressable{"", "the screen"}, Pressable{kBackKey, "the back key"},
                                             Pressable{kNoInput, "no input"}});
        ++screens;
        std::printf("sweep: screen %s: %zu widgets take a press, %zu more on the boxes it opens\n", layout.c_str(),
                    widgets.size(), boxWidgets.size());
        for (const Pressable& item : boxWidgets) pressRoute({layout, "", true, item.path, item});
        for (const Pressable& item : widgets) pressRoute({layout, "", false, item.path, item});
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
        const std::vector<Pressable> widgets = pressables(box, &m_listed);
        ++boxes;
        std::printf("sweep: box %s: %zu widgets take a press\n", file.c_str(), widgets.size());
        if (widgets.empty()) ADD_FAILURE() << file << ": the box takes no press: input is blocked";
        for (const Pressable& item : widgets) pressRoute({"", file, false, item.path, item});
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
    std::string m_pair;  // the elements of the last reaction asked for on the groups screen
    std::map<std::string, std::set<std::string>> m_boxButtonsDone;  // a list's box buttons pressed, by list and box
    int screens = 0, boxes = 0, pressed = 0, reached = 0, direct = 0, missing = 0;
    int inBoxes = 0;       // presses of a button of a box a press opened
    double inBoxesS = 0;   // seconds those took, with their way there
    int restarts = 0;      // new starts after a button of such a box changed the save folder
    double restartS = 0;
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
    // The case's part: every kParts-th of the screens, then of the boxes.
    std::size_t index = 0;
    const auto ours = [&index] { return static_cast<int>(index++ % kParts) == GetParam().part; };
    for (const std::string& name : layouts->names()) {
        if (!ours()) continue;
        if (only && ("," + std::string(only) + ",").find("," + name + ",") == std::string::npos) continue;
        if (const Skip* skip = findSkip(name, "")) {
            std::printf("sweep: %s skipped: %s\n", name.c_str(), skip->reason);
            continue;
        }
        sweepScreen(name);
    }
    index = 0;
    for (const std::string& file : boxFiles()) {
        if (!ours()) continue;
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
    std::printf("sweep: %d of the presses on boxes a press opened, %.1f s with their way there; %d new starts after "
                "them, %.1f s\n", inBoxes, inBoxesS, restarts, restartS);
    std::printf("sweep: %ld frames, %.1f s in their updates, %.1f s in their drawing\n", frames, updateS, drawS);
    // (a part ZS_SWEEP_SCREENS leaves nothing to sweeps nothing)
    if (screens + boxes > 0) {
        EXPECT_GT(pressed, screens) << "presses found on the shipped screens";
    }
}

std::vector<SweepCase> allCases() {
    std::vector<SweepCase> out;
    for (int width : {1366, 1024})
        for (int edition : {4, Pentagram::kLightGameType})
            for (const char* language : {"EN", "RU"})
                for (bool played : {false, true})
                    for (int part = 0; part < kParts; ++part) out.push_back({width, edition, language, played, part});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Doors, ScreenSweep, ::testing::ValuesIn(allCases()), paramName);

}  // namespace
