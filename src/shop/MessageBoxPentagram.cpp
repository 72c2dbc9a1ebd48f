/*
 * A message box that announces its opening on the event bus and, when closed by the left button,
 * dispatches the "show_bank" command.
 */
#include "shop/MessageBoxPentagram.h"

#include "core/Command.h"
#include "core/Event.h"
#include "core/EventNames.h"

MessageBoxPentagram::MessageBoxPentagram() : KMessageBox(kLayout) {}

MessageBoxPentagram::~MessageBoxPentagram() = default;

void MessageBoxPentagram::willAppear() {
    // Its buttons and their captions are the layout's.
    setButtonMode(kButtonsAsLayout);
    KMessageBox::willAppear();
    // Sent after the base class has handled the appearance, with the box as first parameter.
    sendNamedEvent(kEventMessageboxPentagramOpen, toEventParam(this), 0);
}

void MessageBoxPentagram::dialogDidClose(Dialog* dialog, int /*dialogId*/) {
    if (messageBoxResult(dialog) == kMessageBoxLeft)
        CommandRegistry::instance().dispatch(Command("show_bank", {}, ""));
}
