#pragma once
// The hint dialog as the screens see it. The dialog and the ad-hint listener live in the
// progression layer, above the game screens; a screen makes the dialog through the class factory
// ("HintDialog"), reaches it through HintDialogControl, and hands itself to the ad-hint listener
// through the slot the dialog answers. Main thread only.

#include <string>

class AdHintReceiverSlot;

// Applies a chosen hint: n is 1, 2 or 3 (the commodity "hint" + n).
class HintDialogDelegate {
public:
    virtual ~HintDialogDelegate() = default;
    virtual void hintDialogDidClose(int hint) = 0;

protected:
    HintDialogDelegate() = default;
    HintDialogDelegate(const HintDialogDelegate&) = default;
    HintDialogDelegate& operator=(const HintDialogDelegate&) = default;
};

// Implemented by the hint dialog; a widget made as "HintDialog" casts to it.
class HintDialogControl {
public:
    virtual ~HintDialogControl() = default;
    // Not owned; may be null. Handed to the dialog's entries each time it appears.
    virtual void setHintDialogDelegate(HintDialogDelegate* delegate) = 0;
    virtual HintDialogDelegate* getHintDialogDelegate() const = 0;
    // Loads this layout file at the next appearance; "" means the default hint layout.
    virtual void setHintLayout(const std::string& layoutPath) = 0;
    // Where hints granted for watched advertisements go (the ad-hint listener); null once it is gone.
    virtual AdHintReceiverSlot* adHintReceivers() const = 0;

protected:
    HintDialogControl() = default;
    HintDialogControl(const HintDialogControl&) = default;
    HintDialogControl& operator=(const HintDialogControl&) = default;
};

// Where a hint granted for a watched advertisement goes: the ad-hint listener, which making a hint
// dialog makes; the screens reach it through their dialog (HintDialogControl::adHintReceivers).
class AdHintReceiverSlot {
public:
    virtual ~AdHintReceiverSlot() = default;
    // Not owned; may be null. A receiver that goes away sets null first.
    virtual void setPendingReceiver(HintDialogDelegate* receiver) = 0;
    virtual HintDialogDelegate* getPendingReceiver() const = 0;

protected:
    AdHintReceiverSlot() = default;
    AdHintReceiverSlot(const AdHintReceiverSlot&) = default;
    AdHintReceiverSlot& operator=(const AdHintReceiverSlot&) = default;
};
