// The overlays the main groups screen adds: the commodity presenter and the sale pop-up.

#include <gtest/gtest.h>

#include "core/Factory.h"
#include "shop/screens/ActionNotification.h"
#include "shop/screens/CommodityPresenter.h"

// The registry is a local Factory, so both names must come from registerShopOverlayClasses and
// cannot be found through the shared Factory::instance().
TEST(ShopOverlays, RegisteredUnderTheNamesTheGroupsScreenAsksFor) {
    Factory registry;
    registerShopOverlayClasses(registry);
    auto presenter = Factory::create<Widget>("CommodityPresenter", registry);
    auto notification = Factory::create<Widget>("ActionNotification", registry);
    ASSERT_NE(dynamic_cast<CommodityPresenter*>(presenter.get()), nullptr);
    ASSERT_NE(dynamic_cast<ActionNotification*>(notification.get()), nullptr);
    EXPECT_EQ(presenter->getName(), "CommodityPresenter");
    EXPECT_EQ(notification->getName(), "ActionNotification");
}

TEST(ShopOverlays, PresenterIsInstalledOnceAndLeavesTheBusWhenHidden) {
    Widget layout("layout");
    Widget inner("inner");
    layout.addChild(&inner, 0, true);
    CommodityPresenter::install(layout);
    CommodityPresenter::install(layout);
    auto* presenter = dynamic_cast<CommodityPresenter*>(layout.findChild("CommodityPresenter", true));
    ASSERT_NE(presenter, nullptr);
    // The two children are inner and one presenter; a second install that added another would make
    // three.
    EXPECT_EQ(layout.getChildren().size(), 2u);
    EXPECT_EQ(presenter->getZ(), 0);
    // The presenter is put on the bus by hand under a test-only name, so the empty list below
    // shows that hiding it drops this listener too.
    EventManager::instance().addListener("e_present_test", presenter);
    presenter->willAppear();
    presenter->didDisappear();
    EXPECT_TRUE(EventManager::instance().listeners("e_present_test").empty());
    // inner is a local that layout holds as a child, so it is taken out before either is
    // destroyed.
    inner.detachFromParent();
}
