// Message boxes shown through the dialog queue: the result of each way out, the captions, the
// price block, the backdrop's fades and image references.
#include <gtest/gtest.h>

#include "MessageBoxTestSupport.h"

using namespace zs::test;

namespace {

// Left and right need two captions and the middle button one, so each case fills the box to show
// the button it clicks. Going back by cancel() reports the same result as the close button, while
// dismiss reports kMessageBoxNone.
TEST_F(MessageBoxFixture, EachWayOutGivesTheDelegateItsResult) {
    struct Case {
        const char* what;
        int captions;
        int expected;
    };
    const Case cases[] = {
        {"left", 2, kMessageBoxLeft},     {"middle", 1, kMessageBoxMiddle}, {"right", 2, kMessageBoxRight},
        {"close", 1, kMessageBoxClosed},  {"dismiss", 1, kMessageBoxNone},  {"back", 1, kMessageBoxClosed},
    };
    for (const Case& c : cases) {
        // The recording delegates are shared by the cases, so old entries would spoil the
        // comparison with a single one.
        delegates.closed.clear();
        delegates.results.clear();
        KMessageBox* box = show("msg", "yes", c.captions == 2 ? "no" : "", 7);
        ASSERT_EQ(queue.currentDialog(), box) << c.what;
        if (std::string(c.what) == "back") {
            box->cancel();
        } else {
            click(box, c.what);
        }
        // The result is read after enough frames for the box to finish closing and leave its
        // parent. Comparing the whole list with {7} also catches a delegate told twice.
        frames(20);
        ASSERT_EQ(delegates.closed, std::vector<int>{7}) << c.what;
        EXPECT_EQ(delegates.results, std::vector<int>{c.expected}) << c.what;
        EXPECT_EQ(box->getParent(), nullptr) << c.what;
    }
}

TEST_F(MessageBoxFixture, CaptionsChooseTheButtonsShown) {
    KMessageBox* one = show("m1", "ok");
    EXPECT_TRUE(visible(one, "middle"));
    EXPECT_FALSE(visible(one, "left"));
    EXPECT_FALSE(visible(one, "right"));
    EXPECT_EQ(labelText(one, "middle_text"), "ok");
    EXPECT_EQ(labelText(one, "message"), "m1");
    // Empties the queue, so that the second box does not have to wait for the first.
    queue.closeAll(true);

    KMessageBox* two = show("m2", "yes", "no");
    EXPECT_FALSE(visible(two, "middle"));
    EXPECT_TRUE(visible(two, "left"));
    EXPECT_TRUE(visible(two, "right"));
    EXPECT_EQ(labelText(two, "left_text"), "yes");
    EXPECT_EQ(labelText(two, "right_text"), "no");
}

TEST_F(MessageBoxFixture, PriceShowsUnderTheMessageOnlyWhenGiven) {
    KMessageBox* box = pool.getBox("");
    box->fill("buy", "ok", "");
    // The price has to be set between filling and queueing, hence the box is taken from the pool
    // by hand.
    box->setPrice("25");
    queue.enqueue(box, &delegates, &delegates, 1);
    frames(3);
    auto* tag = dynamic_cast<PriceTag*>(box->findChild("price", true));
    ASSERT_NE(tag, nullptr);
    EXPECT_TRUE(tag->isVisible());
    EXPECT_EQ(tag->getText(), "25");
    EXPECT_EQ(tag->getIconPath(), PriceTag::kDefaultIcon);
    Widget* message = box->findChild("message", true);
    EXPECT_GE(tag->getRect().y, message->getRect().y + message->getRect().height);
    // Centred across the field.
    EXPECT_FLOAT_EQ(tag->getRect().x, (360 - tag->getRect().width) * 0.5f);

    // Clearing the price while the box is up must hide the tag and move the message, which takes
    // one frame.
    box->setPrice("");
    frames(1);
    EXPECT_FALSE(tag->isVisible());
    // Alone, the message is centred in the field with no gap.
    EXPECT_FLOAT_EQ(message->getRect().y, (160 - message->getRect().height) * 0.5f);
}

TEST_F(MessageBoxFixture, BackdropFadesInAndOutOnTheCurrentLayout) {
    KMessageBox* box = pool.getBox("");
    box->fill("m", "ok", "");
    queue.enqueue(box, &delegates, &delegates, 1);
    // Updates of zero length move the queue on without advancing the fade, so alpha is still 0
    // when the box is attached.
    queue.update(0);
    queue.update(0);  // attached
    BkgImage& backdrop = box->getBackdrop();
    ASSERT_EQ(backdrop.getParent(), &screen);
    EXPECT_EQ(backdrop.getZ(), KMessageBox::kBackdropZ);
    EXPECT_NEAR(backdrop.getAlpha(), 0.0f, 0.01f);
    EXPECT_EQ(images->useCount(KMessageBox::kBackdropImage), 1u);
    EXPECT_EQ(backdrop.getRect(), ofRectangle(0, 0, 1024, 768));

    // Half alpha after 100 and full after 200 fixes the length of the fade in. The fade out is
    // twice as fast, at half after 50.
    box->update(100);
    EXPECT_NEAR(backdrop.getAlpha(), 0.5f, 0.01f);
    box->update(100);
    EXPECT_NEAR(backdrop.getAlpha(), 1.0f, 0.01f);

    // The box must have appeared before the click, or the press would be ignored.
    frames(1, 0);  // appeared
    click(box, "middle");
    box->update(50);
    EXPECT_NEAR(backdrop.getAlpha(), 0.5f, 0.01f);
    frames(20);
    EXPECT_EQ(backdrop.getParent(), nullptr);
    EXPECT_EQ(images->useCount(KMessageBox::kBackdropImage), 0u);
}

TEST_F(MessageBoxFixture, PressesWaitForTheAppearEffect) {
    // replace() with a length of 0 inserts the attribute at offset 7 and removes nothing, so the
    // layout text must keep a place for an attribute there.
    addLayout("message_box/animated.xml", std::string(kMessageBoxXml).replace(7, 0, " animate=\"EfxAlpha\""));
    KMessageBox* box = pool.getBox("message_box/animated.xml");
    box->fill("m", "ok", "");
    queue.enqueue(box, &delegates, &delegates, 1);
    queue.update(0);
    queue.update(0);
    ASSERT_FALSE(box->isAnimationDone());
    // Dropped, not stored: the box is still not dismissing afterwards, and a second click is
    // needed once the effect has run out.
    click(box, "middle");
    EXPECT_FALSE(box->isDismissing());
    frames(30);
    click(box, "middle");
    EXPECT_TRUE(box->isDismissing());
}

}  // namespace
