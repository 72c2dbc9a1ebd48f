#include "promo/NotificationMng.h"

#include <gtest/gtest.h>

#include "promo/PromoOperator.h"

TEST(NotificationMng, UnlockNotificationCarriesMessageIconAndGame) {
    NotificationMng manager;
    manager.addUnlockNotification("UNLOCK_MAIN_2", "icons/main_game_2.png", "main_game_2");
    manager.addNotification(nullptr);
    ASSERT_EQ(manager.notifications().size(), 1u);
    EXPECT_EQ(manager.getNewInLogCount(), 1u);
    auto* info = dynamic_cast<const NotificationInfo2*>(manager.notifications()[0].get());
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->getText(0), "UNLOCK_MAIN_2");
    EXPECT_EQ(info->getText(1), "icons/main_game_2.png");
    EXPECT_EQ(info->getText(2), "");
    EXPECT_EQ(info->getText(3), "");
    EXPECT_EQ(info->getValue(), "main_game_2");
}

TEST(FullscreenPromoOperator, ShowsThePlaylistInTurnAndNothingWithoutOne) {
    FullscreenPromoOperator op;
    op.showPromo();
    EXPECT_TRUE(op.shown().empty());
    op.setPlaylist({"a", "b"});
    op.showPromo();
    op.showPromo();
    op.showPromo();
    EXPECT_EQ(op.shown(), (std::vector<std::string>{"a", "b", "a"}));
    EXPECT_EQ(&PromoOperator::instance(), &PromoOperator::instance());
}
