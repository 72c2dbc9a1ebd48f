#include "core/DialogDelegate.h"

#include <utility>

namespace {
MessageBoxQuery& query() {
    static MessageBoxQuery q;
    return q;
}
}  // namespace

DialogDelegate& DialogDelegate::doNothing() {
    static DialogDelegate delegate;
    return delegate;
}

bool isMessageBox(const Dialog* dialog) {
    return dialog && query().isMessageBox && query().isMessageBox(dialog);
}

int messageBoxResult(const Dialog* dialog) {
    if (!isMessageBox(dialog) || !query().result) return kMessageBoxNone;
    return query().result(dialog);
}

void setMessageBoxQuery(MessageBoxQuery q) { query() = std::move(q); }
