#pragma once
// The box that offers to share a reaction on a social network, in its least form: it keeps the
// reaction and the network to offer ("facebook", "twitter", "googleplus", "ms_share"; "" for none
// chosen) and queues the share layout's box with itself as the delegate. No network is connected
// in this edition, so an answer is only logged. Main thread only.

#include <string>

#include "core/DialogDelegate.h"
#include "game/LogicReactionInfo.h"

class MessageBoxShareReaction : public DialogDelegate {
public:
    static constexpr const char* kLayout = "message_box/message_box_share_reaction.xml";

    MessageBoxShareReaction() = default;
    // Its appearing step: nothing to prepare yet.
    void willAppear() {}
    void setReaction(const LogicReactionInfo& reaction) { m_reaction = reaction; }
    void setNetwork(const std::string& network) { m_network = network; }
    // An empty message with the captions "MESSAGEBOX_YES" and "MESSAGEBOX_NO".
    void queue();
    void dialogDidClose(Dialog* dialog, int dialogId) override;

    const LogicReactionInfo& reaction() const { return m_reaction; }
    const std::string& network() const { return m_network; }

private:
    LogicReactionInfo m_reaction;
    std::string m_network;
};
