/*
 * Checks the default behaviour of the IZibbleGame interface, its creation through a Factory, and
 * the lookup of a list element by index.
 */
#include <gtest/gtest.h>

#include <list>
#include <string>

#include "core/Config.h"
#include "game/IZibbleGame.h"

namespace {

// Overrides just the three methods it has to, so the other calls in these tests reach the defaults
// of the interface.
class TitleGame : public IZibbleGame {
public:
    void start() override {}
    void stop() override {}
    void onNotificationsRescheduled() override {}
};

TEST(IZibbleGame, DefaultsTakeNoPartInTheScreens) {
    TitleGame game;
    Config settings;
    game.applySettings(settings);
    game.afterReaction();
    EXPECT_FALSE(game.handlesReactionResult());
}

TEST(IZibbleGame, MadeByTheFactoryUnderCurrentGame) {
    Factory registry;
    // Registered by the constant but created by the literal name, so changing the constant alone
    // makes this test fail.
    registry.registerClass(IZibbleGame::kFactoryName, factoryCreate<TitleGame>);
    auto game = Factory::create<IZibbleGame>("current_game", registry);
    ASSERT_NE(game, nullptr);
    EXPECT_NE(dynamic_cast<TitleGame*>(game.get()), nullptr);
}

TEST(ListElementAt, WalksFromTheFront) {
    std::list<std::string> offers{"a", "b", "c"};
    struct Case {
        std::size_t index;
        const char* element;  // null: none
    };
    // Index 3 is the first one past the end of three elements; from there on the answer is null.
    const Case cases[] = {{0, "a"}, {1, "b"}, {2, "c"}, {3, nullptr}, {100, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        std::string* found = listElementAt(offers, c.index);
        if (c.element) {
            ASSERT_NE(found, nullptr);
            EXPECT_EQ(*found, c.element);
        } else {
            EXPECT_EQ(found, nullptr);
        }
    }
    std::list<int> none;
    EXPECT_EQ(listElementAt(none, 0), nullptr);
}

}  // namespace
