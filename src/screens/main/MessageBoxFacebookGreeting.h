#pragma once
// The box that invites the player to connect a social network: the Facebook layout
// ("message_box/message_box_connect_facebook.xml", also for an empty path) or the Google+ one
// ("message_box/message_box_connect_googleplus.xml"). It is its own dialog delegate. Its buttons,
// each optional: "connect_facebook" queues a Facebook connect whose end dismisses the shown
// dialog; "connect_googleplus" asks the platform's game-service login ("event_gamecenter_connect",
// a SocialCallback record to call when done); "close_button" dismisses the box. The left button
// (result 1) connects the box's network as its connect button does. The outcome comes on the bus
// ("event_social_net_connection_success" / "_fail"). Main thread only.

#include <cstdint>
#include <string>

#include "core/DialogDelegate.h"
#include "online/social/SocialHandler.h"
#include "ui/KMessageBox.h"

class MessageBoxFacebookGreeting : public KMessageBox, public DialogDelegate {
public:
    static constexpr const char* kFacebookLayout = "message_box/message_box_connect_facebook.xml";

    explicit MessageBoxFacebookGreeting(const std::string& layoutPath = std::string());
    ~MessageBoxFacebookGreeting() override;

    // "googleplus" for a layout that names Google+, else "facebook".
    const std::string& getNetwork() const { return m_network; }

    void willAppear() override;
    void buttonClicked(KButton* button) override;
    void dialogDidClose(Dialog* dialog, int dialogId) override;

private:
    void connect(const std::string& network);

    std::string m_network;
    // The completion the game-service record points at: dismissShownDialog on the host's queue.
    SocialCallback m_dismissShown;
};

class DialogManager;

// Dismisses the dialog the queue (null for none) shows now, when there is one; the other arguments
// are ignored. Main thread only.
void dismissShownDialog(ShareData* request, std::int32_t result, const std::string* message, DialogManager* dialogs);
// dismissShownDialog on that queue, as the completion of a connect request.
SocialCallback dismissShownDialogOn(DialogManager* dialogs);
