#include "screens/main/MessageBoxShareReaction.h"

#include "core/IAppInterface.h"
#include "kit/ofLog.h"

void MessageBoxShareReaction::queue() {
    if (IAppInterface* ui = IAppInterface::instance())
        ui->showLayoutMessageBox(kLayout, this, 0, "", "MESSAGEBOX_YES", "MESSAGEBOX_NO");
}

void MessageBoxShareReaction::dialogDidClose(Dialog* /*dialog*/, int /*dialogId*/) {
    ofLogNotice("Share") << "no social network to share \"" << m_reaction.toString() << "\" on"
                         << (m_network.empty() ? std::string() : " (" + m_network + ")");
}
