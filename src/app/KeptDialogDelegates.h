#pragma once
// Delegates the application makes for one box each (the reset and the purchase confirmations):
// kept until their box has closed and freed at the frame's next sweep, never from inside their
// own call. Main thread only.

#include <cstddef>
#include <memory>
#include <vector>

#include "core/DialogDelegate.h"

class KeptDialogDelegates {
public:
    KeptDialogDelegates() = default;
    KeptDialogDelegates(const KeptDialogDelegates&) = delete;
    KeptDialogDelegates& operator=(const KeptDialogDelegates&) = delete;

    // Takes the delegate; the box is shown with the returned one, which forwards to it. Null for null.
    DialogDelegate* keep(std::unique_ptr<DialogDelegate> delegate);
    // Frees the delegates whose box has closed.
    void sweep();
    std::size_t size() const { return m_holders.size(); }

private:
    class Holder : public DialogDelegate {
    public:
        explicit Holder(std::unique_ptr<DialogDelegate> inner) : m_inner(std::move(inner)) {}
        void dialogDidShow(Dialog* dialog, int dialogId) override { m_inner->dialogDidShow(dialog, dialogId); }
        void dialogDidClose(Dialog* dialog, int dialogId) override {
            m_closed = true;
            m_inner->dialogDidClose(dialog, dialogId);
        }
        bool closed() const { return m_closed; }

    private:
        std::unique_ptr<DialogDelegate> m_inner;
        bool m_closed = false;
    };
    std::vector<std::unique_ptr<Holder>> m_holders;
};
