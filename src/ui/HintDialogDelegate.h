#pragma once
// The hint dialog as the screens see it. The dialog and the ad-hint listener live in the
// progression layer, above the game screens; a screen makes the dialog through the class factory
// ("HintDialog"), reaches it through HintDialogControl, and hands itself to the ad-hint listener
// through the installed AdHintReceiverSlot. Main thread only.

#include <string>

#include "core/Installed.h"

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

protected:
    HintDialogControl() = default;
    HintDialogControl(const HintDialogControl&) = default;
    HintDialogControl& operator=(const HintDialogControl&) = default;
};

// Where a hint granted for a watched advertisement goes. The ad-hint listener installs itself
// (Installed<AdHintReceiverSlot>) when it is made; making a hint dialog makes it.
class AdHintReceiverSlot {
public:
    virtual ~AdHintReceiverSlot() = default;
    // Not owned; may be null. A receiver that goes away sets null first.
    virtual void setPendingReceiver(HintDialogDelegate* receiver) = 0;
    virtual HintDialogDelegate* getPendingReceiver() const = 0;

    static AdHintReceiverSlot* installed() { return Installed<AdHintReceiverSlot>::get(); }

protected:
    AdHintReceiverSlot() = default;
    AdHintReceiverSlot(const AdHintReceiverSlot&) = default;
    AdHintReceiverSlot& operator=(const AdHintReceiverSlot&) = default;
};
