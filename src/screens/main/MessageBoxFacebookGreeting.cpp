/*
 * Starts a social connect by one of two routes. The connect buttons call connect at once, while
 * the left button first closes the box and dialogDidClose then connects the network read from the
 * layout path. Both routes pass a completion that dismisses whatever dialog the host's queue shows
 * at that moment, which need not be this box.
 */
#include "screens/main/MessageBoxFacebookGreeting.h"

#include "core/EventNames.h"
#include "core/EventPayload.h"
#include "online/social/SocialNetworks.h"
#include "online/social/SocialTaskQueue.h"
#include "ui/Dialog.h"
#include "ui/DialogManager.h"
#include "ui/WidgetHost.h"

void dismissShownDialog(ShareData* /*request*/, std::int32_t /*result*/, const std::string* /*message*/,
                        DialogManager* dialogs) {
    if (Dialog* shown = dialogs ? dialogs->currentDialog() : nullptr) shown->dismiss();
}

// Captures just the manager's pointer and looks up the dialog when called, so the manager must
// outlive the request.
SocialCallback dismissShownDialogOn(DialogManager* dialogs) {
    return [dialogs](ShareData* request, std::int32_t result, const std::string* message) {
        dismissShownDialog(request, result, message, dialogs);
    };
}

MessageBoxFacebookGreeting::MessageBoxFacebookGreeting(const std::string& layoutPath)
    : KMessageBox(layoutPath.empty() ? kFacebookLayout : layoutPath),
      m_network(layoutPath.find("googleplus") != std::string::npos ? "googleplus" : "facebook") {}

MessageBoxFacebookGreeting::~MessageBoxFacebookGreeting() = default;

void MessageBoxFacebookGreeting::willAppear() {
    // Its captions are the layout's.
    setButtonMode(kButtonsAsLayout);
    KMessageBox::willAppear();
    for (const char* name : {"connect_facebook", "connect_googleplus", "close_button"})
        if (auto* button = dynamic_cast<KButton*>(findChild(name, true))) button->setDelegate(this);
}

void MessageBoxFacebookGreeting::connect(const std::string& network) {
    WidgetHost* tree = host();
    // Kept in a member because the game-service event carries its address; a local would be gone
    // once this call returns.
    m_dismissShown = dismissShownDialogOn(tree ? tree->getDialogManager() : nullptr);
    if (network == "googleplus")
        sendRecordEvent<SocialCallback>(widgetEvents(), kEventGamecenterConnect, 0, &m_dismissShown);
    else
        socialConnect("facebook", SocialTaskQueue::instance(), m_dismissShown);
}

void MessageBoxFacebookGreeting::buttonClicked(KButton* button) {
    // Once the box is closing, its three own buttons do nothing more, so a second press can't
    // queue another connect; the base class still gets the click.
    if (button && !isDismissing()) {
        const std::string& name = button->getName();
        if (name == "connect_facebook")
            connect("facebook");
        else if (name == "connect_googleplus")
            connect("googleplus");
        else if (name == "close_button")
            dismiss();
    }
    KMessageBox::buttonClicked(button);
}

void MessageBoxFacebookGreeting::dialogDidClose(Dialog* dialog, int /*dialogId*/) {
    if (dialog == this && getResult() == kMessageBoxLeft) connect(m_network);
}
