#include "core/DialogDelegate.h"

#include <gtest/gtest.h>

namespace {
struct FakeBox {
    int result;
};
}  // namespace

TEST(DialogDelegate, MessageBoxResultNeedsTheInstalledQuery) {
    FakeBox box{kMessageBoxLeft};
    auto* dialog = reinterpret_cast<Dialog*>(&box);
    EXPECT_FALSE(isMessageBox(dialog));
    EXPECT_EQ(messageBoxResult(dialog), kMessageBoxNone);
    setMessageBoxQuery({[&](const Dialog* d) { return d == dialog; },
                        [](const Dialog* d) { return reinterpret_cast<const FakeBox*>(d)->result; }});
    EXPECT_TRUE(isMessageBox(dialog));
    EXPECT_EQ(messageBoxResult(dialog), kMessageBoxLeft);
    EXPECT_EQ(messageBoxResult(nullptr), kMessageBoxNone);
    setMessageBoxQuery({});
    EXPECT_EQ(messageBoxResult(dialog), kMessageBoxNone);
    DialogDelegate::doNothing().dialogDidClose(dialog, 1);  // the shared delegate ignores every box
}
