#include "core/DialogDelegate.h"

#include <gtest/gtest.h>

namespace {
struct FakeBox {
    int result;
};
}  // namespace

TEST(DialogDelegate, MessageBoxResultNeedsAQuery) {
    FakeBox box{kMessageBoxLeft};
    auto* dialog = reinterpret_cast<Dialog*>(&box);
    EXPECT_FALSE(isMessageBox(nullptr, dialog));
    EXPECT_EQ(messageBoxResult(nullptr, dialog), kMessageBoxNone);
    const MessageBoxQuery unset;
    EXPECT_FALSE(isMessageBox(&unset, dialog));
    EXPECT_EQ(messageBoxResult(&unset, dialog), kMessageBoxNone);
    MessageBoxQuery query{[&](const Dialog* d) { return d == dialog; },
                          [](const Dialog* d) { return reinterpret_cast<const FakeBox*>(d)->result; }};
    EXPECT_TRUE(isMessageBox(&query, dialog));
    EXPECT_EQ(messageBoxResult(&query, dialog), kMessageBoxLeft);
    EXPECT_EQ(messageBoxResult(&query, nullptr), kMessageBoxNone);
    FakeBox other{kMessageBoxRight};
    EXPECT_EQ(messageBoxResult(&query, reinterpret_cast<Dialog*>(&other)), kMessageBoxNone) << "no box of the query";
    query.result = nullptr;
    EXPECT_EQ(messageBoxResult(&query, dialog), kMessageBoxNone) << "a box without a result function";
    DialogDelegate::doNothing().dialogDidClose(dialog, 1);  // the shared delegate ignores every box
}
