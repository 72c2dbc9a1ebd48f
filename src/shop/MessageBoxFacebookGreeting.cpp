/*
 * A message box that reacts to its own closing: the left button starts the connection through the
 * given function, or through socialConnect when none was given.
 */
#include "shop/MessageBoxFacebookGreeting.h"

#include <utility>

#include "online/social/SocialNetworks.h"
#include "online/social/SocialTaskQueue.h"

MessageBoxFacebookGreeting::MessageBoxFacebookGreeting(const std::string& layoutPath, std::string network,
                                                       std::function<void(const std::string&)> connect)
    : KMessageBox(layoutPath), m_network(std::move(network)), m_connect(std::move(connect)) {}

MessageBoxFacebookGreeting::~MessageBoxFacebookGreeting() = default;

void MessageBoxFacebookGreeting::willAppear() {
    // Its captions are the layout's.
    setButtonMode(kButtonsAsLayout);
    KMessageBox::willAppear();
}

void MessageBoxFacebookGreeting::dialogDidClose(Dialog* dialog, int /*dialogId*/) {
    // The delegate can be told of other dialogs too; only this box closed by its left button goes
    // on.
    if (dialog != this || getResult() != kMessageBoxLeft) return;
    // Counts attempts, whatever their outcome.
    ++m_connects;
    if (m_connect)
        m_connect(m_network);
    else
        socialConnect(m_network, SocialTaskQueue::instance(), {});
}
