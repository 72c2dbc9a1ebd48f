#include "core/DialogDelegate.h"

#include "core/Installed.h"

namespace {
const MessageBoxQuery* query() { return Installed<MessageBoxQuery>::get(); }
}  // namespace

DialogDelegate::~DialogDelegate() { *m_alive = nullptr; }

DialogDelegateRef::DialogDelegateRef(DialogDelegate* delegate) : m_alive(delegate ? delegate->m_alive : nullptr) {}

DialogDelegate& DialogDelegate::doNothing() {
    static DialogDelegate delegate;
    return delegate;
}

bool isMessageBox(const Dialog* dialog) {
    const MessageBoxQuery* q = query();
    return dialog && q && q->isMessageBox && q->isMessageBox(dialog);
}

int messageBoxResult(const Dialog* dialog) {
    const MessageBoxQuery* q = query();
    if (!isMessageBox(dialog) || !q->result) return kMessageBoxNone;
    return q->result(dialog);
}
