/*
 * Builds widget trees by hand, fills them from game records in the settings and checks which
 * picture, link and visibility ends up in which slot. The games screen takes its game from
 * messages on the application's board, the tile from its own name, and both reach the
 * UniverseManager through the host. Pictures are real files of distinct widths, so a test reads
 * off which one landed in an image by measuring it. The order of calls matters: game() writes and
 * loads the records, then the widget gets its host, then the message is posted, and willAppear()
 * fills the tree.
 */
#include "promo/UniverseWidgets.h"

#include <gtest/gtest.h>

#include <map>

#include "EventRecorder.h"
#include "FakeClock.h"
#include "HeadlessApplication.h"
#include "MemoryDevice.h"
#include "TempDir.h"
#include "core/Config.h"
#include "core/EventNames.h"
#include "core/Installed.h"
#include "kit/RecordingGraphics.h"
#include "render/ImageManager.h"
#include "render/ScreenScaler.h"
#include "render/TestImages.h"
#include "ui/KButton.h"
#include "ui/KImage.h"
#include "ui/Label.h"
#include "ui/WidgetHost.h"

namespace {

// Makes a child that the parent owns and returns a plain pointer to it, valid as long as the
// parent lives.
template <class T>
T* add(Widget* parent, const std::string& name) {
    auto* w = new T();
    w->setName(name);
    w->setOwned(true);
    parent->addChild(w, 0, false);
    return w;
}

// The first command's parameter of the button, or "-" without one.
std::string link(Widget* root, const std::string& name) {
    // A missing button gives "?" and one without commands "-", so a wrong name in a test cannot
    // pass for an empty button. Several commands are listed in order with a space between, each as
    // name=first parameter.
    auto* b = dynamic_cast<KButton*>(root->findChild(name, true));
    if (!b) return "?";
    std::string out;
    for (const Command& c : b->getCommands()) out += (out.empty() ? "" : " ") + c.name + "=" + (c.params.empty() ? "" : c.params[0]);
    return out.empty() ? "-" : out;
}

// A button record: "type:id" with a picture p<id>.png whose width tells it apart.
std::string button(int type, const std::string& id) {
    // The first picture starts with "t" and the second with "p". For id 4 they are 24 and 44
    // pixels wide, so a width tells both the button and which of its two pictures was used.
    return "{\"type\": " + std::to_string(type) + ", \"id\": \"" + id + "\", \"img_uri\": \"t" + id +
           ".png\", \"img_uri2\": \"p" + id + ".png\", \"click_uri\": \"https://zs.example/" + id + "\"}";
}

// What the screens ask of the application: the cross-promotion records; layout names as given.
class UniverseHost : public WidgetHost {
public:
    explicit UniverseHost(UniverseManager* manager) : m_manager(manager) {
        // Widgets get the manager through this offer instead of a global. The function returns the
        // stored pointer, so the manager must outlive the host.
        offered().offer<UniverseManager>([this] { return m_manager; });
    }
    std::string getLayoutPath(const std::string& fileName) override { return fileName; }
    ofPoint getMousePosition() override { return {}; }
    void touchBegan(const ofPoint&) override {}
    void touchEnded(const ofPoint&) override {}

private:
    UniverseManager* m_manager;  // not owned
};

// Games from settings; pictures of the data folder, each of its own width: t<id>.png 20 + id and
// p<id>.png 40 + id pixels wide.
class UniverseScreens : public ::testing::Test {
protected:
    UniverseScreens() : scoped(&device) {
        host.setFace(&app);
        // The scaler is one shared object; it is reset here and in the destructor so that no size
        // passes from one test to another.
        ScreenScaler::resetInstance();
        ScreenScaler::instance().setDesignSize(1024, 768);
        // The window equals the design size, so widths need no conversion.
        ScreenScaler::instance().reportWindowSize(1024, 768);
        images.setDataPath(dir.file("data"));
        images.setResolution(0, {"1024x768", 1.0f});
        for (int id = 0; id <= 12; ++id) {
            // Must match the data path and the resolution name set above, or the image manager
            // would not find the files.
            const std::string folder = dir.file("data/resolution/1024x768/");
            zs::test::writeSolidPng(folder + "t" + std::to_string(id) + ".png", 20 + id, 8, 0xffffffffu);
            zs::test::writeSolidPng(folder + "p" + std::to_string(id) + ".png", 40 + id, 8, 0xffffffffu);
        }
        // A width of 70 lies outside both ranges, 20 to 32 and 40 to 52, so the logo cannot be
        // mistaken for a button picture.
        zs::test::writeSolidPng(dir.file("data/resolution/1024x768/logoA.png"), 70, 8, 0xffffffffu);
        UniverseHooks h;
        // The settings are the one hook set here: the records use data folder names, so nothing
        // has to be downloaded.
        h.settings = [this] { return &app.config(); };
        manager.setHooks(h);
    }
    ~UniverseScreens() override { ScreenScaler::resetInstance(); }

    // Adds one game with its buttons as {type, id} and reloads the manager. The order setting
    // repeats the ids as given, so slots fill in the order of the call. The record's own id is the
    // key plus "_id", which shows whether code passes on the key or the id. The extra text goes in
    // after the button list as it is and so has to begin with a comma.
    void game(const std::string& key, const std::vector<std::pair<int, std::string>>& buttons, const std::string& extra = "") {
        std::string list, order;
        for (const auto& [type, id] : buttons) {
            list += (list.empty() ? "" : ", ") + button(type, id);
            order += (order.empty() ? "\"" : ", \"") + id + "\"";
        }
        app.config().setString(key, "{\"id\": \"" + key + "_id\", \"banner_uri\": \"t0.png\", \"buttons\": [" + list + "]" + extra + "}");
        app.config().setString(key + "_order", "{\"banners\": [" + order + "]}");
        // Earlier games stay in the list, so a second call adds a game and does not replace the
        // first.
        games.push_back(key);
        std::string ids;
        for (const auto& g : games) ids += (ids.empty() ? "\"" : ", \"") + g + "\"";
        app.config().setString("universe_baners", "{\"ids\": [" + ids + "]}");
        manager.load();
    }
    // The width of the picture the image holds; 0 without one.
    float width(Widget* root, const std::string& name) {
        // The cast gives null both for a missing widget and for one of another kind, so 0 can also
        // mean a wrong name.
        auto* image = dynamic_cast<KImage*>(root->findChild(name, true));
        return image && image->getImage() ? image->getImage()->getWidth() : 0.0f;
    }

    // A games screen with both column sets; mainbut only when asked.
    std::unique_ptr<UniverseGameLayout> screen(bool withMain) {
        auto layout = std::make_unique<UniverseGameLayout>();
        layout->setHost(&host);
        add<KImage>(layout.get(), "logo_up");
        add<KImage>(layout.get(), "logo_bottom");
        // Both sets use the same child names. A test therefore has to search below one set, such
        // as platforms(), to reach the right slot.
        for (const char* columns : {"1col", "2col"}) {
            Widget* desc = add<Widget>(layout.get(), std::string("desc_") + columns);
            add<KImage>(desc, "icon");
            for (int i = 1; i <= 4; ++i) add<Label>(desc, "desc" + std::to_string(i));
            Widget* shots = add<Widget>(layout.get(), std::string("screenshots_") + columns);
            for (int i = 1; i <= 3; ++i) add<KImage>(shots, "screenshot" + std::to_string(i));
            Widget* platforms = add<Widget>(layout.get(), std::string("platforms_") + columns);
            Widget* left = add<Widget>(platforms, "left_platforms");
            Widget* right = add<Widget>(platforms, "right_platforms");
            for (int i = 1; i <= 10; ++i) {
                // Odd numbers go to the left column and even ones to the right; the pulse order
                // checked below follows from this.
                auto* b = add<KButton>(i % 2 ? left : right, "bpl" + std::to_string(i));
                add<KImage>(b, "pl" + std::to_string(i));
            }
        }
        if (withMain) {
            Widget* main = add<Widget>(layout.get(), "mainbut");
            auto* b = add<KButton>(main, "but_main_1");
            add<KImage>(b, "but_img_main_1");
        }
        return layout;
    }

    RecordingGraphics graphics;
    ScopedGraphics scopedGraphics{&graphics};
    // Members are built from top to bottom: each scope comes after the object whose address it
    // takes, and the host after the manager it points to.
    zs::test::TempDir dir;
    ImageManager images;
    Installed<ImageManager>::Scope imageScope{&images};
    zs::test::MemoryDevice device;
    zs::test::ScopedDevice scoped;
    zs::test::FakeClock clock;
    zs::test::HeadlessApplication app;
    UniverseManager manager;
    UniverseHost host{&manager};
    std::vector<std::string> games;
};

TEST_F(UniverseScreens, SixButtonsOneMainFillTwoColumnsAndPulseInTheirOrder) {
    // Button 3 has type 2 and goes to the main button. The other five, of type 1, fill the
    // platform slots.
    game("uni_game3", {{1, "1"}, {1, "2"}, {2, "3"}, {1, "4"}, {1, "5"}, {1, "6"}});
    auto layout = screen(true);
    zs::test::EventRecorder events({kEventOpenGameUniverse}, [](Event& e) {
        // The event's second parameter is a pointer to a string, the record's id and not its
        // settings key.
        return *reinterpret_cast<const std::string*>(e.param2);
    });
    // Posted before willAppear(), which picks the game from it.
    app.board.addMessage("game_id", "uni_game3");
    layout->willAppear();
    EXPECT_EQ(events.lines, std::vector<std::string>{"uni_game3_id"});
    EXPECT_EQ(layout->platforms(), layout->findChild("platforms_2col", true));
    EXPECT_FALSE(layout->findChild("platforms_1col", true)->isVisible());
    EXPECT_FALSE(layout->findChild("desc_1col", true)->isVisible());
    EXPECT_TRUE(layout->findChild("screenshots_2col", true)->isVisible());
    EXPECT_EQ(link(layout.get(), "but_main_1"), "url=https://zs.example/3") << "no statistics on the main button";
    EXPECT_EQ(width(layout.get(), "but_img_main_1"), 43.0f);
    Widget* two = layout->platforms();
    // Slot to button id. The main button's id 3 takes no slot, so those after it move up one: slot
    // 3 shows p4.png, 44 pixels wide.
    const std::map<int, int> slots = {{1, 1}, {2, 2}, {3, 4}, {4, 5}, {5, 6}};
    for (const auto& [slot, id] : slots) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(width(two, "pl" + std::to_string(slot)), 40.0f + id);
        EXPECT_EQ(link(two, "bpl" + std::to_string(slot)),
                  "url=https://zs.example/" + std::to_string(id) + " send_univers_banner_stat=" + std::to_string(id));
    }
    // Five platforms leave the sixth slot without a command, yet it still takes part in the pulses
    // below.
    EXPECT_EQ(link(two, "bpl6"), "-");

    // No pulse before 5 s; then the main button and bpl1, 3, 5, 2, 4, 6 a tenth of a second apart.
    layout->update(10);
    EXPECT_TRUE(layout->pulses().empty());
    // The five seconds are measured on the clock, while the gaps between pulses run on the time
    // given to update(): the clock stands still during the loop.
    clock.advanceMillis(5001);
    std::map<std::string, int> started;
    for (int t = 10; t <= 1200; t += 10) {
        layout->update(10);
        for (const char* name : {"but_main_1", "bpl1", "bpl2", "bpl3", "bpl4", "bpl5", "bpl6"}) {
            Widget* w = std::string(name) == "but_main_1" ? layout->findChild(name, true) : two->findChild(name, true);
            // Keeps the first frame in which a widget is larger than normal; later frames of the
            // same pulse do not overwrite it.
            if (!started.count(name) && w->getTransform().scale().x > 1.0f) started[name] = t;
        }
    }
    // The main button and bpl1 start together, then the rest of the left column, then the right
    // one, each 100 ms after the last.
    const std::map<std::string, int> expected = {{"but_main_1", 110}, {"bpl1", 110}, {"bpl3", 210}, {"bpl5", 310},
                                                 {"bpl2", 410},       {"bpl4", 510}, {"bpl6", 610}};
    EXPECT_EQ(started, expected);
    EXPECT_FLOAT_EQ(two->findChild("bpl6", true)->getTransform().scale().x, 1.0f) << "each pulse ends at scale 1";
}

TEST_F(UniverseScreens, WithoutAMainButtonEveryButtonIsAPlatformAndTwoMainsKeepTheLater) {
    game("g", {{1, "1"}, {1, "2"}, {2, "3"}, {1, "4"}, {1, "5"}, {1, "6"}});
    auto plain = screen(false);
    app.board.addMessage("game_id", "g");
    plain->willAppear();
    // Without a main button in the tree, button 3 is placed like the others, so slot and id agree
    // all the way: slot 3 is 43 pixels wide.
    for (int slot = 1; slot <= 6; ++slot) EXPECT_EQ(width(plain->platforms(), "pl" + std::to_string(slot)), 40.0f + slot) << slot;

    // Ids 1 and 3 both have type 2. The main button ends up with 3, and 2 alone remains for the
    // platforms, in slot 1.
    game("two", {{2, "1"}, {1, "2"}, {2, "3"}});
    auto layout = screen(true);
    app.board.addMessage("game_id", "two");
    layout->willAppear();
    EXPECT_EQ(layout->platforms(), layout->findChild("platforms_1col", true)) << "3 buttons: one column";
    EXPECT_EQ(link(layout.get(), "but_main_1"), "url=https://zs.example/3");
    EXPECT_EQ(width(layout->platforms(), "pl1"), 42.0f);
    EXPECT_EQ(width(layout->platforms(), "pl2"), 0.0f) << "both type-2 buttons are left out of the platforms";
}

TEST_F(UniverseScreens, AKnownBannerShowsItsGameAndAnUnknownOneOpensItsWebLinkOnly) {
    game("uni_game3", {{2, "1"}});
    game("other", {{2, "2"}});
    auto layout = screen(true);
    app.board.addMessage("game_id", "other");
    // A banner name with "ZibbleFiend" in it leads to uni_game3 and wins over the game_id posted
    // before it. Its web link is then left unopened.
    app.board.addMessage("baner_id", "promo_ZibbleFiend_winter");
    app.board.addMessage("baner_url", "https://zs.example/fiend");
    layout->willAppear();
    EXPECT_EQ(layout->banner().id, "uni_game3_id");
    EXPECT_TRUE(device.openedUrls.empty());

    struct Case {
        const char* url;
        std::vector<std::string> opened;
    };
    // For an unknown banner the game_id decides what is shown. The https link is opened, the file
    // link is not.
    const Case cases[] = {{"https://zs.example/other", {"https://zs.example/other"}}, {"file:///etc/passwd", {}}};
    for (const Case& c : cases) {
        device.openedUrls.clear();
        app.board.addMessage("game_id", "other");
        app.board.addMessage("baner_id", "summer_sale");
        app.board.addMessage("baner_url", c.url);
        layout->willAppear();
        EXPECT_EQ(layout->banner().id, "other_id");
        EXPECT_EQ(device.openedUrls, c.opened) << c.url;
    }
    layout->onAppPause();
    // Filled by takeResumeTarget(), which hands back its result through the parameter.
    std::string target;
    layout->takeResumeTarget(target);
    EXPECT_EQ(target, "back");
}

TEST_F(UniverseScreens, ALaterGameLeavesWhatItDoesNotFill) {
    game("a", {{2, "1"}}, ", \"game_img2\": \"logoA.png\"");
    game("b", {{1, "2"}});
    auto layout = screen(true);
    app.board.addMessage("game_id", "a");
    layout->willAppear();
    app.board.addMessage("game_id", "b");
    // The same layout is filled a second time. Game b has no lower logo and no type 2 button, so
    // the parts that a filled keep their picture and link.
    layout->willAppear();
    EXPECT_EQ(width(layout.get(), "logo_bottom"), 70.0f) << "b has no lower logo";
    EXPECT_EQ(link(layout.get(), "but_main_1"), "url=https://zs.example/1") << "b has no main button";
    EXPECT_EQ(width(layout.get(), "but_img_main_1"), 41.0f);
}

// A tile with but0..but2 and their pictures, the platform box and pl0..pl10.
std::unique_ptr<UniverseGameWidget> tile(const std::string& game, WidgetHost* host) {
    auto w = std::make_unique<UniverseGameWidget>();
    w->setHost(host);
    // The tile finds its record by its own name, so this has to be the settings key of the game.
    w->setName(game);
    add<KImage>(w.get(), "baner_img");
    for (int k = 0; k <= 2; ++k) {
        auto* b = add<KButton>(w.get(), "but" + std::to_string(k));
        add<KImage>(b, "but" + std::to_string(k) + "_img");
    }
    Widget* platforms = add<Widget>(w.get(), "platforms");
    for (int j = 0; j <= 10; ++j) add<KImage>(platforms, "pl" + std::to_string(j));
    return w;
}

TEST_F(UniverseScreens, TileButtonsFillFromTheLastBackwardsAndPlatformIconsStopAfterEleven) {
    game("three", {{0, "1"}, {0, "2"}, {0, "3"}});
    auto t = tile("three", &host);
    t->willAppear();
    EXPECT_TRUE(t->isVisible());
    EXPECT_EQ(width(t.get(), "baner_img"), 20.0f);
    // Type 0 buttons go to the tile's three buttons. Three of them fill but0 to but2, with the
    // last id in but2.
    EXPECT_EQ(link(t.get(), "but2"), "url=https://zs.example/3 send_univers_banner_stat=3");
    EXPECT_EQ(link(t.get(), "but1"), "url=https://zs.example/2 send_univers_banner_stat=2");
    EXPECT_EQ(link(t.get(), "but0"), "url=https://zs.example/1 send_univers_banner_stat=1");
    EXPECT_EQ(width(t.get(), "but0_img"), 21.0f);

    std::vector<std::pair<int, std::string>> twelve;
    for (int id = 1; id <= 12; ++id) twelve.push_back({1, std::to_string(id)});
    game("twelve", twelve);
    auto p = tile("twelve", &host);
    p->willAppear();
    // Type 1 buttons become icons with their "t" picture, also from the last one backwards: pl0
    // shows id 12 at 32 pixels and pl10 shows id 2 at 22. Id 1 finds no slot left.
    for (int j = 0; j <= 10; ++j) EXPECT_EQ(width(p.get(), "pl" + std::to_string(j)), 20.0f + 12 - j) << j;
    // Type 1 buttons leave the tile's own buttons alone, so there is no command here.
    EXPECT_EQ(link(p.get(), "but2"), "-");
    p->didDisappear();
}

TEST_F(UniverseScreens, AnInvalidTileHidesAndATileKeepsWhatALaterRefillLeavesOut) {
    app.config().setString("bad", "{\"banner_uri\": \"\"}");
    game("a", {{0, "1"}, {1, "2"}});
    // game() lists just the games it was given, so the list is written again with "bad" in it and
    // loaded once more.
    app.config().setString("universe_baners", "{\"ids\": [\"a\", \"bad\"]}");
    manager.load();
    auto bad = tile("bad", &host);
    bad->willAppear();
    EXPECT_FALSE(bad->isVisible());

    auto t = tile("a", &host);
    t->willAppear();
    EXPECT_EQ(width(t.get(), "pl0"), 22.0f);
    // The record changes; the refill comes with the next stored picture.
    app.config().setString("a", "{\"id\": \"a\", \"banner_uri\": \"t5.png\", \"buttons\": []}");
    manager.load();
    manager.downloadFinished("nothing", "");  // not a picture it asked for: no refill
    // Loading a new record does not touch a tile already on screen; it still shows t0.png, 20
    // pixels wide.
    EXPECT_EQ(width(t.get(), "baner_img"), 20.0f);
    // Called directly in place of the manager's notice. The tile now reads the new record, and its
    // banner becomes t5.png, 25 pixels wide.
    t->universeDataUpdated();
    EXPECT_EQ(width(t.get(), "baner_img"), 25.0f);
    EXPECT_EQ(width(t.get(), "pl0"), 22.0f) << "leftovers stay";
    // The new record has no buttons, so the link from the first fill is still there.
    EXPECT_EQ(link(t.get(), "but2"), "url=https://zs.example/1 send_univers_banner_stat=1");
}

}  // namespace
