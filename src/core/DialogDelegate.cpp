/*
 * Lets a holder notice that its delegate died: each DialogDelegateRef shares the delegate's heap
 * cell, which the destructor nulls, while the refs keep the cell itself alive.
 */
#include "core/DialogDelegate.h"

DialogDelegate::~DialogDelegate() { *m_alive = nullptr; }

DialogDelegateRef::DialogDelegateRef(DialogDelegate* delegate) : m_alive(delegate ? delegate->m_alive : nullptr) {}

DialogDelegate& DialogDelegate::doNothing() {
    static DialogDelegate delegate;
    return delegate;
}

bool isMessageBox(const MessageBoxQuery* query, const Dialog* dialog) {
    // Calling an empty std::function throws std::bad_function_call, so it is tested first.
    return dialog && query && query->isMessageBox && query->isMessageBox(dialog);
}

int messageBoxResult(const MessageBoxQuery* query, const Dialog* dialog) {
    if (!isMessageBox(query, dialog) || !query->result) return kMessageBoxNone;
    return query->result(dialog);
}
