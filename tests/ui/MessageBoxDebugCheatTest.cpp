// The settings list box: secret values masked, the keys taken once, drag inertia, and the box
// deleting itself after it has closed.
#include <gtest/gtest.h>

#include <memory>

#include <algorithm>

#include "MessageBoxTestSupport.h"
#include "core/ConfigKeys.h"
#include "core/MainThreadQueue.h"
#include "ui/MessageBoxDebugCheat.h"

using namespace zs::test;

namespace {

// Checks the box that lists settings as rows of key and value: masking, placement, the keys it
// collects, when it counts as closed and how its list coasts after a drag. The fixture supplies
// the layout and two settings before a box is built. Where a box is shown, it is filled, enqueued
// and carried through frames until it is up. The test owns the box and the queue merely points to
// it.
TEST(MessageBoxDebugCheatRows, SecretValuesAreMasked) {
    struct Case {
        const char* key;
        const char* value;
        const char* row;
    };
    // The mask is four stars whatever the value's length, so "k" and "1234" look alike. An empty
    // secret stays empty, which shows that it is not set.
    const Case cases[] = {
        {cfg::kOptionsPinCode, "1234", "options_pin_code = ****"},
        {cfg::kSocialNetFaceBookToken, "abc", "social_net_FaceBookToken = ****"},
        {cfg::kSocialNetTwitterSecret, "s3", "social_net_TwitterSecret = ****"},
        {cfg::kConfigDecryptionKey, "k", "config_decryption_key = ****"},
        {cfg::kNetworkingSignatureKey, "k", "networking_signature_key = ****"},
        {"server_access_text", "open sesame", "server_access_text = ****"},
        {cfg::kOptionsPinCode, "", "options_pin_code = "},
        {cfg::kSessionNum, "12", "session_num = 12"},
        {"level", "3", "level = 3"},
    };
    for (const Case& c : cases) EXPECT_EQ(MessageBoxDebugCheat::rowText(c.key, c.value), c.row) << c.key;
}

class DebugCheat : public MessageBoxFixture {
protected:
    DebugCheat() {
        addLayout(MessageBoxDebugCheat::kLayout, R"(<Dialog><Button name="close" x="0" y="40" width="60" height="40"/></Dialog>)");
        app.config().setDefaultString("b_default", "1");
        app.config().setString("a_value", "2");
    }
    // Runs before the base fixture is torn down, so work still queued finds its objects alive.
    ~DebugCheat() override { app.mainThread.runPending(); }
};

TEST_F(DebugCheat, CoversTheDesignAreaWithTheCloseButtonTopRight) {
    auto owned = std::make_unique<MessageBoxDebugCheat>();
    MessageBoxDebugCheat* box = owned.get();
    box->setHost(&host);
    EXPECT_EQ(box->getRect(), ofRectangle(0, 0, 1024, 768));
    // Added after the box was built, so it must be missing from the keys taken earlier.
    app.config().setString("c_later", "3");
    const auto& keys = box->getKeys();
    EXPECT_NE(std::find(keys.begin(), keys.end(), "a_value"), keys.end());
    EXPECT_NE(std::find(keys.begin(), keys.end(), "b_default"), keys.end());
    EXPECT_EQ(std::find(keys.begin(), keys.end(), "c_later"), keys.end());
    box->fill("", "", "");
    queue.enqueue(box, &delegates, &delegates, 0);
    frames(3);
    // The box replaces the layout's position (0, 40) but keeps the button's size: 1024 - 60 = 964,
    // at the top edge.
    EXPECT_EQ(box->findChild("close", true)->getRect(), ofRectangle(964, 0, 60, 40));

    click(box, "close");
    frames(20);
    EXPECT_EQ(delegates.results, std::vector<int>{kMessageBoxClosed});
    EXPECT_EQ(box->getParent(), nullptr);
    EXPECT_TRUE(box->hasClosed()) << "the queue is done with it: its owner may delete it";
    EXPECT_EQ(app.mainThread.runPending(), 0u) << "it posts no deletion of itself";
}

// Closed before it ever appeared: it still counts as closed, so its owner can let it go.
TEST_F(DebugCheat, ClosedBeforeItAppearsItCountsAsClosed) {
    auto box = std::make_unique<MessageBoxDebugCheat>();
    box->fill("", "", "");
    queue.enqueue(box.get(), &delegates, &delegates, 0);
    EXPECT_FALSE(box->hasClosed());
    // No frame has run since the box was enqueued, so it was never attached to a parent.
    queue.closeAll(true);
    EXPECT_TRUE(box->hasClosed());
    EXPECT_EQ(box->getParent(), nullptr);
}

TEST_F(DebugCheat, AFlungListGlidesAndSlowsDown) {
    auto owned = std::make_unique<MessageBoxDebugCheat>();
    MessageBoxDebugCheat* box = owned.get();
    box->fill("", "", "");
    queue.enqueue(box, &delegates, &delegates, 0);
    frames(3);
    box->mousePressed({500, 400, 0});
    box->mouseDragged({500, 380, 0});
    box->mouseDragged({500, 340, 0});
    box->mouseReleased({500, 340, 0});
    // The offset follows the whole drag, 340 - 400 = -60, while the velocity is the last move
    // alone, 340 - 380 = -40.
    EXPECT_FLOAT_EQ(box->getScrollOffset().y, -60);
    EXPECT_FLOAT_EQ(box->getVelocity().y, -40);

    float last = box->getScrollOffset().y;
    float lastStep = 0;
    for (int frame = 0; frame < 5; ++frame) {
        box->update(16);
        // The offset keeps falling, so last minus current is the distance glided in this frame.
        // The first frame has no earlier step to compare with.
        const float step = last - box->getScrollOffset().y;
        EXPECT_GT(step, 0) << frame;
        if (frame > 0) {
            EXPECT_LT(step, lastStep) << frame;
        }
        lastStep = step;
        last = box->getScrollOffset().y;
    }
    // The box dies with this test body, before the fixture's queue, so the queue has to let go of
    // it first.
    queue.closeAll(true);
}

}  // namespace
