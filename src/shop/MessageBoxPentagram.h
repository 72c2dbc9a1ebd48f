#pragma once
// The pentagram-power shop box ("message_box/message_box_pentagram.xml"): a message box that is
// its own delegate. Least form: it tells the shop that it opened and sends the left button to the
// bank. Kept by the message-box pool under kPoolKey like any pooled box. Main thread only.

#include "core/DialogDelegate.h"
#include "ui/KMessageBox.h"

class MessageBoxPentagram : public KMessageBox, public DialogDelegate {
public:
    static constexpr const char* kLayout = "message_box/message_box_pentagram.xml";
    static constexpr const char* kPoolKey = "MessageBoxPentagram";

    MessageBoxPentagram();
    ~MessageBoxPentagram() override;

    void willAppear() override;
    void dialogDidClose(Dialog* dialog, int dialogId) override;
};
