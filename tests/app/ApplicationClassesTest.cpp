// The class tables: every row that exists makes its class by name, and the rest are reported.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "anim/AnimationController.h"
#include "app/ApplicationClasses.h"
#include "core/Factory.h"
#include "game/Game.h"
#include "shop/screens/PriceTag.h"
#include "ui/ClassTables.h"
#include "ui/Dialog.h"
#include "ui/EventSwitchWidget.h"
#include "ui/KButton.h"
#include "ui/Layout.h"
#include "ui/ScrollView.h"
#include "ui/EditWidget.h"
#include "ui/GridWidget.h"
#include "minigames/puzzle/PuzzleGame.h"
#include "minigames/puzzle/PuzzleLayout.h"
#include "minigames/puzzle/PuzzleUndoWidget.h"
#include "minigames/puzzle/UndoLayout.h"
#include "ui/PageController.h"
#include "ui/ParallaxController.h"
#include "ui/LayoutSwitchAnimation.h"

// The registry is a local Factory, so only what registerApplicationClasses() puts in counts. Each
// name in the tables is judged twice, by creating it and by looking it up among the classes still
// to come, and the two answers must be opposite: a row that makes nothing yet goes unreported
// fails, and so does a reported row that does make an object.
TEST(ApplicationClasses, EveryRegisteredRowMakesAnObjectAndTheRestAreReported) {
    Factory registry;
    registerApplicationClasses(registry);
    std::size_t registered = 0;
    const auto tables = classTables();
    // A different count has to end the test here, because sizes holds six entries and is indexed
    // by table number; a seventh table would read past its end.
    ASSERT_EQ(tables.size(), 6u);
    // Row counts in the order in which classTables() returns the tables, 206 rows in all. Adding
    // or removing a row means changing its table's number here too.
    const std::size_t sizes[] = {124, 4, 29, 27, 18, 4};
    for (std::size_t t = 0; t < tables.size(); ++t) {
        EXPECT_EQ(tables[t].classes.size(), sizes[t]) << tables[t].name;
        const auto toCome = classesToCome(tables[t], registry);
        for (std::string_view name : tables[t].classes) {
            const bool reported = std::find(toCome.begin(), toCome.end(), name) != toCome.end();
            EXPECT_EQ(Factory::create<im::FactoryObject>(name, registry) != nullptr, !reported) << name;
            registered += reported ? 0 : 1;
        }
    }
    // Without this lower bound the loop would also pass for an empty registry that reports every
    // one of the 206 rows as still to come.
    EXPECT_GE(registered, 40u);
    const std::string report = classesToComeReport(registry);
    // every kind of good is made, and so is the bonus handler of that table
    EXPECT_EQ(report.find("bonus_subscribe"), std::string::npos) << report;
    EXPECT_EQ(report.find(" Dialog "), std::string::npos) << report;
}

TEST(ApplicationClasses, RowsMakeTheirClasses) {
    Factory registry;
    registerApplicationClasses(registry);
    using Check = std::function<bool(im::FactoryObject*)>;
    // The null pointer passed in only carries a type: T is deduced from it and nothing is read
    // through it. The check is a dynamic_cast, so an object of a class derived from T passes as
    // well.
    auto is = [](auto* typed) {
        using T = std::remove_pointer_t<decltype(typed)>;
        return Check([](im::FactoryObject* o) { return dynamic_cast<T*>(o) != nullptr; });
    };
    struct Row {
        const char* name;
        Check check;
    };
    const Row rows[] = {
        {"Widget", is((Widget*)nullptr)},
        {"clipwidget", is((Widget*)nullptr)},  // any letter case
        {"Dialog", is((Dialog*)nullptr)},
        {"EventSwitchWidget", is((EventSwitchWidget*)nullptr)},
        {"Button", is((KButton*)nullptr)},
        {"PriceTag", is((PriceTag*)nullptr)},
        {"ScrollView", is((ScrollView*)nullptr)},
        {"Grid", is((GridWidget*)nullptr)},
        {"WidgetArrange", is((WidgetArrange*)nullptr)},
        {"TabWidget", is((TabWidget*)nullptr)},
        {"ParallaxController", is((ParallaxController*)nullptr)},
        {"PageController", is((PageController*)nullptr)},
        {"ProductID", is((ProductID*)nullptr)},
        {"EditWidget", is((EditWidget*)nullptr)},
        {"AnimController", is((AnimationController*)nullptr)},
        {"Layout", is((Layout*)nullptr)},
        {"Game", is((Game*)nullptr)},
        {"main", is((Game*)nullptr)},
        {"PuzzleGame", is((PuzzleGame*)nullptr)},
        {"puzzle", is((PuzzleGame*)nullptr)},
        {"PuzzleLayout", is((PuzzleLayout*)nullptr)},
        {"PuzzlePortraitLayout", is((PuzzlePortraitLayout*)nullptr)},
        {"UndoLayout", is((UndoLayout*)nullptr)},
        {"PuzzleUndoWidget", is((PuzzleUndoWidget*)nullptr)},
        {"none", is((LayoutSwitchAnimationInstant*)nullptr)},
        {"crossfade", is((LayoutSwitchAnimationCrossFade*)nullptr)},
        {"CrossFade2", is((LayoutSwitchAnimationCrossFade2*)nullptr)},
        {"crossfade_planet", is((LayoutSwitchAnimationCrossFadePlanet*)nullptr)},
    };
    for (const Row& row : rows) {
        std::unique_ptr<im::FactoryObject> made = Factory::create<im::FactoryObject>(row.name, registry);
        // A name that makes nothing ends the test here, so that the type check below does not
        // blame the class for a null pointer.
        ASSERT_NE(made, nullptr) << row.name;
        EXPECT_TRUE(row.check(made.get())) << row.name;
    }
    // "crossfade" is no "crossfade2"; "none" has finished before its first update
    EXPECT_EQ(Factory::create<LayoutSwitchAnimationCrossFade2>("crossfade", registry), nullptr);
    EXPECT_TRUE(Factory::create<LayoutSwitchAnimation>("none", registry)->isFinished());
}
