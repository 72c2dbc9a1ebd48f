#pragma once
// The modal panel from which the player picks a hint. Its entries "1", "2" and "3" (direct
// children, StaticHintItem) show the hint commodities "hint1" to "hint3"; the dialog hands them
// its delegate each time it appears, routes the ad provider's answers to them, closes on
// "event_kill_hint_dialog" and when the player presses outside it. Made by the class factory as
// "HintDialog" or by its owner, who keeps it and shows it many times. Main thread only.

#include <string>

#include "core/Event.h"
#include "ui/Dialog.h"
#include "ui/HintDialogDelegate.h"

class HintDialog : public Dialog, public EventListener, public HintDialogControl {
public:
    static constexpr const char* kDefaultLayout = "hint/hint.xml";
    static constexpr const char* kDialogName = "hint_dialog";

    HintDialog();
    // An empty path means the default layout.
    explicit HintDialog(const std::string& layoutPath);
    ~HintDialog() override;

    void setHintDialogDelegate(HintDialogDelegate* delegate) override { m_delegate = delegate; }
    HintDialogDelegate* getHintDialogDelegate() const override { return m_delegate; }
    void setHintLayout(const std::string& layoutPath) override;
    AdHintReceiverSlot* adHintReceivers() const override;

    // Subscribes, loads the pending layout, hands the delegate to the entries, announces itself
    // ("event_open_hint_dialog").
    void willAppear() override;
    // Only unsubscribes: the entries are not told and no "e_dialog_hide" is sent.
    void didDisappear() override;
    // Always taken: nothing under the dialog gets a press. Outside the dialog, once its appear
    // effect has run, the press dismisses it.
    bool mousePressed(const ofPoint& point) override;
    void dismiss() override;
    // Without a dialog queue, a finished dismiss takes the dialog off its parent.
    void update(double dtMs) override;
    bool onEvent(Event* event) override;

private:
    void takeOffScreen();

    HintDialogDelegate* m_delegate = nullptr;  // not owned
};
