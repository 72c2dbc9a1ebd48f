#pragma once
// The box that invites the player to connect a social network (its layout names the network's
// texts). It is its own dialog delegate: its left button (the confirming one) starts the
// connection; the outcome comes on the bus ("event_social_net_connection_success" / "_fail").
// Main thread only.

#include <functional>
#include <string>

#include "core/DialogDelegate.h"
#include "ui/KMessageBox.h"

class MessageBoxFacebookGreeting : public KMessageBox, public DialogDelegate {
public:
    // network: "facebook" or "googleplus". connect (may be empty) replaces socialConnect for tests.
    MessageBoxFacebookGreeting(const std::string& layoutPath, std::string network,
                               std::function<void(const std::string&)> connect = {});
    ~MessageBoxFacebookGreeting() override;

    const std::string& getNetwork() const { return m_network; }
    int connectCount() const { return m_connects; }

    void willAppear() override;
    void dialogDidClose(Dialog* dialog, int dialogId) override;

private:
    std::string m_network;
    std::function<void(const std::string&)> m_connect;
    int m_connects = 0;
};
