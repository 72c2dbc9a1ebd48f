#pragma once
// The portrait groups screen over the shipped main game's first episode, headless, for the screen's
// own tests and those of what runs on it (the tutorials): the services it reaches in the order
// they must live, the shipped data in memory, a recording graphics backend, pictures of fixed
// sizes. Header only: for suites that link the screens.
//
//   class MyTest : public zs::test::PortraitGroupsFixture<MyHost> {
//       void SetUp() override { makeScreen(kLayout); }
//   };

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <memory>
#include <string>
#include <vector>

#include "GameFlow/GameFlow.h"
#include "support/FakeClock.h"
#include "support/GameFlowTestSupport.h"
#include "support/HeadlessApplication.h"
#include "support/MemoryDevice.h"
#include "core/SavePath.h"
#include "kit/GraphicsBackend.h"
#include "kit/RecordingGraphics.h"
#include "render/ElementImagesManager2.h"
#include "render/ScreenScaler.h"
#include "screens/main/GroupImagesManager.h"
#include "screens/main/LayoutGroups.h"
#include "ui/BasicWidgetClasses.h"
#include "ui/ClassTables.h"
#include "core/Installed.h"
#include "ui/WidgetHost.h"

namespace zs::test {

// The test's host, answering the fixture's group pictures and game flow.
template <typename Host>
class GroupPicturesHost : public Host {
public:
    GroupPicturesHost() {
        this->offered().template offer<GroupImagesManager>([this] { return groups; });
        this->offered().template offer<GameFlow>([this] { return flow; });
    }
    GroupImagesManager* groups = nullptr;  // not owned
    GameFlow* flow = nullptr;              // not owned
};

template <typename Host, typename Device = MemoryDevice>
class PortraitGroupsFixture : public ::testing::Test {
protected:
    GroupPicturesHost<Host> host;
    Device device;
    ScopedDevice scopedDevice{&device};
    FakeClock clock{1'700'000'000'000};
    HeadlessApplication application;
    FakeCommodities goods;
    RecordingGraphics graphics;
    ScopedGraphics scopedGraphics{&graphics};
    GroupImagesManager groupImages;
    ElementImagesManager2 elementImages;
    Installed<ElementImagesManager2>::Scope installedElements{&elementImages};
    std::unique_ptr<GameFlow> flow;
    std::unique_ptr<LayoutGroups> screen;
    Game* game = nullptr;

    // A 1024x768 design, group pictures of 200 and element icons of 80 units, the basic and ui
    // widget classes, "main_game_1" current from its start, and the screen loaded from the shipped
    // "game/groups.xml" under the layout element given (its own widgets).
    void makeScreen(const char* layoutXml) {
        setSaveFolder("");
        loadShippedData(device);
        application.commodities = &goods;
        ScreenScaler::resetInstance();
        ScreenScaler::instance().setDesignSize(1024, 768);
        ScreenScaler::instance().reportWindowSize(1024, 768);
        groupImages.groupPictureSize = ofPoint(200, 200, 0);
        host.groups = &groupImages;
        elementImages.elementSize = ofPoint(80, 80, 0);
        registerBasicWidgetClasses(Factory::instance());
        registerUiWidgetClasses(Factory::instance());
        flow = std::make_unique<GameFlow>();
        host.flow = flow.get();
        flow->loadGames();
        flow->setCurrentGameName("main_game_1");
        game = flow->findGame("main_game_1");
        ASSERT_NE(game, nullptr) << "no main_game_1 in the shipped data";
        game->reset(1);
        TiXmlDocument doc;
        doc.Parse(layoutXml);
        screen = std::make_unique<LayoutGroups>();
        screen->setHost(&host);
        screen->loadFromXml("game/groups.xml", doc.RootElement());
    }

    void TearDown() override {
        screen.reset();
        ScreenScaler::resetInstance();
    }

    // Makes reactions of found elements until that many were made or none is left, so more groups
    // open: Elements, Minerals, Weather ...
    void react(int count) {
        for (int made = 0; made < count;) {
            bool any = false;
            std::vector<ReactionSource> sources;
            for (const auto& entry : game->getAvailableReactions()) sources.push_back(entry.first);
            for (const ReactionSource& source : sources) {
                bool open = true;
                for (const auto& n : source.names()) open = open && game->isElementOpen(n);
                if (!open || made >= count) continue;
                game->react(source);
                ++made;
                any = true;
            }
            if (!any) break;
        }
    }
};

}  // namespace zs::test
