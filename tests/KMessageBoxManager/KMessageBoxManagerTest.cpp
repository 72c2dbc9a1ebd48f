// The pool: reuse by layout path, the clean state of a reused box, purges, and boxes closed
// before they were ever shown.
#include <gtest/gtest.h>

#include <algorithm>

#include "MessageBoxTestSupport.h"

using namespace zs::test;

namespace {

TEST_F(MessageBoxFixture, BoxesAreReusedByPathLowerAddressFirst) {
    KMessageBox* a = pool.getBox("");
    KMessageBox* b = pool.getBox("");
    ASSERT_NE(a, b);
    KMessageBox* other = pool.getBox(KMessageBox::kDefaultLayout);
    pool.release(a);
    pool.release(b);
    pool.release(b);  // twice: ignored
    EXPECT_EQ(pool.freeCount(""), 2u);
    EXPECT_EQ(pool.getBox(""), std::min(a, b));
    EXPECT_EQ(pool.getBox(""), std::max(a, b));
    // The explicit default path is a pool of its own.
    pool.release(other);
    KMessageBox* fresh = pool.getBox("");
    EXPECT_NE(fresh, other);
    EXPECT_EQ(pool.getBox(KMessageBox::kDefaultLayout), other);
}

TEST_F(MessageBoxFixture, AReusedBoxStartsClean) {
    KMessageBox* box = show("old message", "yes", "no");
    box->setPrice("99");
    picture("shop/gem.png", 8, 8);
    box->setPriceIcon("shop/gem.png");
    box->setTag("old tag");
    click(box, "left");
    frames(20);
    ASSERT_EQ(pool.freeCount(""), 1u);

    KMessageBox* again = pool.getBox("");
    ASSERT_EQ(again, box);
    EXPECT_EQ(again->getTag(), "");
    EXPECT_EQ(again->getPriceText(), "");
    EXPECT_EQ(again->getPriceIcon(), "");
    EXPECT_EQ(again->getButtonMode(), KMessageBox::kButtonsAsLayout);
    for (const auto& [key, text] : again->getTexts()) EXPECT_EQ(text, "") << key;

    // Shown again with no message: nothing of the last use is left on screen.
    again->fill("", "ok", "");
    queue.enqueue(again, &delegates, &delegates, 2);
    frames(3);
    EXPECT_EQ(labelText(again, "message"), "");
    EXPECT_EQ(labelText(again, "left_text"), "");
    EXPECT_EQ(again->getResult(), kMessageBoxNone);
    EXPECT_FALSE(visible(again, "price"));
}

TEST_F(MessageBoxFixture, PurgeSparesBoxesInUseAndTheyComeBackAfter) {
    KMessageBox* spare = pool.getBox("");
    pool.release(spare);
    KMessageBox* shown = show("m", "ok");
    EXPECT_EQ(shown, spare);
    KMessageBox* idle = pool.getBox("");
    pool.release(idle);
    pool.purgeFree();
    EXPECT_EQ(pool.freeCount(""), 0u);

    click(shown, "middle");
    frames(20);
    EXPECT_EQ(pool.freeCount(""), 1u);
    EXPECT_EQ(pool.usedCount(""), 0u);
}

TEST_F(MessageBoxFixture, BoxClosedBeforeItWasShownReturnsToThePool) {
    // The second box waits behind the first; closing everything closes it unshown.
    KMessageBox* first = show("one", "ok", "", 1);
    KMessageBox* waiting = pool.getBox("");
    waiting->fill("two", "ok", "");
    queue.enqueue(waiting, &delegates, &delegates, 2);
    frames(1);
    ASSERT_EQ(queue.currentDialog(), first);

    queue.closeAll(false);
    EXPECT_EQ(pool.usedCount(""), 0u);
    EXPECT_EQ(pool.freeCount(""), 2u);
    // Only the box that was shown held the backdrop picture; both let it go.
    EXPECT_EQ(images->useCount(KMessageBox::kBackdropImage), 0u);
    EXPECT_EQ(first->getBackdrop().getParent(), nullptr);
    EXPECT_EQ(waiting->getBackdrop().getParent(), nullptr);
}

TEST_F(MessageBoxFixture, ThePoolAnswersMessageBoxQueries) {
    KMessageBox* box = pool.getBox("");
    Dialog plain("plain");
    EXPECT_TRUE(isMessageBox(box));
    EXPECT_FALSE(isMessageBox(&plain));
    box->markCancelled();
    EXPECT_EQ(messageBoxResult(box), kMessageBoxClosed);
}

}  // namespace
