#include "core/DialogDelegate.h"

#include <gtest/gtest.h>

#include "core/Installed.h"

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
    {
        MessageBoxQuery query{[&](const Dialog* d) { return d == dialog; },
                              [](const Dialog* d) { return reinterpret_cast<const FakeBox*>(d)->result; }};
        Installed<MessageBoxQuery>::Scope installed(&query);
        EXPECT_TRUE(isMessageBox(dialog));
        EXPECT_EQ(messageBoxResult(dialog), kMessageBoxLeft);
        EXPECT_EQ(messageBoxResult(nullptr), kMessageBoxNone);
    }
    EXPECT_EQ(messageBoxResult(dialog), kMessageBoxNone);
    DialogDelegate::doNothing().dialogDidClose(dialog, 1);  // the shared delegate ignores every box
}
