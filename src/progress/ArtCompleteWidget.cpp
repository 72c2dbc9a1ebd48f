/*
 * Runs two boxes for artifacts, completion and share, and the way from one to the other. Events
 * and a command arrive between willAppear and willDisappear; showCompletion and showShare store
 * their artifact first and then ask for a layout box, which comes back through dialogDidShow to be
 * filled and dialogDidClose to be answered, told apart by dialog id. Two open flags decide who
 * leaves the screen: a completion box dismissed for sharing leaves that to the closing share box.
 */
#include "progress/ArtCompleteWidget.h"

#include <memory>

#include "core/EventNames.h"
#include "core/EventPayload.h"
#include "core/Localization.h"
#include "core/MessageBoard.h"
#include "core/IAppInterface.h"
#include "kit/ofLog.h"
#include "online/social/SocialNetworks.h"
#include "online/social/SocialTaskQueue.h"
#include "progress/ArtifactMng.h"
#include "ui/KImage.h"
#include "ui/KMessageBox.h"
#include "ui/Label.h"
#include "ui/WidgetHost.h"

namespace {

struct ShareButton {
    const char* button;
    const char* network;
};
// Filling and answering the share box both walk this table. The network text is the key for the
// social handler, the preselection and the share call alike; a row whose button is not in the
// layout is skipped.
constexpr ShareButton kShareButtons[] = {
    {"facebook_button", "facebook"},
    {"twitter_button", "twitter"},
    {"googleplus_button", "googleplus"},
    {"winshare_button", "ms_share"},
};

MessageBoard* board(WidgetHost* host) {
    return ::widgetBoard(host);
}

}  // namespace

ArtCompleteWidget::ArtCompleteWidget() : Widget("ArtCompleteWidget") {}

ArtCompleteWidget::~ArtCompleteWidget() {
    if (EventManager::exists()) EventManager::instance().removeListenerFromAll(this);
}

void ArtCompleteWidget::willAppear() {
    Widget::willAppear();
    widgetEvents().addListener(kEventArtifactCreation, this);
    widgetEvents().addListener("e_art_show_share_dlg", this);
    widgetCommands().registerHandler("art_complete", this);
    m_completionOpen = false;
    m_shareOpen = false;
    m_shownCompletion = nullptr;
}

void ArtCompleteWidget::willDisappear() {
    widgetCommands().unregisterHandler("art_complete", this);
    widgetEvents().removeListenerFromAll(this);
    Widget::willDisappear();
}

bool ArtCompleteWidget::handleCommand(const std::string& name, const std::vector<std::string>& params) {
    if (name == "share") showShare(params);
    return false;
}

bool ArtCompleteWidget::onEvent(Event* event) {
    if (!event) return false;
    if (event->name == kEventArtifactCreation) {
        m_completionOpen = true;
        showCompletion(eventArtifact(event));
    } else if (event->name == "e_art_show_share_dlg") {
        const std::vector<std::string>* texts = eventTexts(event);
        showShare(texts ? *texts : std::vector<std::string>());
    }
    return false;
}

void ArtCompleteWidget::showCompletion(Artifact* artifact) {
    m_completionArtifact = artifact;
    if (IAppInterface* ui = IAppInterface::instance()) {
        ui->showLayoutMessageBox(kArtCompleteBoxLayout, this, kDialogCompletion, "", "CONTINUE", "");
        ui->playSound("new_element");
    }
}

void ArtCompleteWidget::showShare(const std::vector<std::string>& params) {
    m_shareParams = params;
    ArtifactMng* manager = ArtifactMng::instance();
    m_shareArtifact = manager && params.size() >= 2 ? manager->getArtifact(params[1]) : nullptr;
    // Set before the dismissal below: the completion's dialogDidClose tests this flag, and finding
    // it false would post the messages and switch the layout under the new share box.
    m_shareOpen = true;
    if (m_completionOpen && m_shownCompletion) m_shownCompletion->dismiss();
    if (IAppInterface* ui = IAppInterface::instance())
        ui->showLayoutMessageBox(kArtShareBoxLayout, this, kDialogShare, "", "MESSAGEBOX_YES", "MESSAGEBOX_NO");
}

void ArtCompleteWidget::dialogDidShow(Dialog* dialog, int dialogId) {
    KMessageBox* box = asMessageBox(dialog);
    if (!box) return;
    if (Widget* element = box->findChild("element", true)) element->setVisible(false);
    if (Widget* artifactPart = box->findChild("artifact", true)) artifactPart->setVisible(true);
    Artifact* artifact = dialogId == kDialogCompletion ? m_completionArtifact : m_shareArtifact;
    if (dialogId == kDialogCompletion) m_shownCompletion = box;
    if (artifact)
        if (auto* icon = dynamic_cast<KImage*>(box->findChild("icon", true))) icon->setImage(artifact->getImage());
    if (dialogId == kDialogCompletion && artifact) {
        if (auto* msg = dynamic_cast<Label*>(box->findChild("msg", true)))
            msg->setText(false, localizeFormat("ART_COMPLETE_MSG", {localizeOrKey(artifact->Name)}));
        sendTextListEvent(widgetEvents(), "EFF_ART_RIGHT_HIDE", toEventParam(this), {"play"});
    }
    if (dialogId == kDialogShare) {
        const std::string preselect = m_shareParams.empty() ? std::string() : m_shareParams[0];
        for (const ShareButton& entry : kShareButtons) {
            auto* button = dynamic_cast<KButton*>(box->findChild(entry.button, true));
            if (!button) continue;
            button->setDelegate(this);
            std::unique_ptr<SocialHandler> handler = createSocialHandler(entry.network);
            const bool loggedIn = handler && handler->isConnected();
            // The network asked for starts on even when it is not connected. With "twitter"
            // preselected and just "facebook" connected, these two start "ON" and the others
            // "OFF".
            button->setState(preselect == entry.network || loggedIn ? "ON" : "OFF");
        }
    }
}

void ArtCompleteWidget::buttonClicked(KButton* button) {
    if (button) button->setState(button->getState() == "ON" ? "OFF" : "ON");
}

void ArtCompleteWidget::dialogDidClose(Dialog* dialog, int dialogId) {
    KMessageBox* box = asMessageBox(dialog);
    if (!box) return;
    if (dialogId == kDialogShare) {
        // Cleared first, so a declined box or a missing artifact leaves the list empty, not filled
        // with the networks of the box before.
        m_lastShared.clear();
        if (box->getResult() == kMessageBoxLeft && m_shareArtifact) {
            for (const ShareButton& entry : kShareButtons) {
                auto* button = dynamic_cast<KButton*>(box->findChild(entry.button, true));
                if (button && button->getState() == "ON") m_lastShared.push_back(entry.network);
            }
            for (const std::string& network : m_lastShared)
                m_shareArtifact->share(network, m_shareArtifact->Name, SocialTaskQueue::instance());
        }
        m_shareOpen = false;
        // A completion still open here means the share box took its place, so this close finishes
        // the completion too. A share box opened on its own stays on the current layout.
        if (m_completionOpen) {
            m_completionOpen = false;
            leaveCompletion(box);
        }
        return;
    }
    if (dialogId == kDialogCompletion) {
        // Another completion box may already be recorded; its pointer must survive the closing of
        // an older one.
        if (box == m_shownCompletion) m_shownCompletion = nullptr;
        if (m_shareOpen) return;  // dismissed for the share box, which leads on
        box->setVisible(false);
        m_completionOpen = false;
        leaveCompletion(box);
    }
}

// Posts the messages before switching, so that they are on the board when the previous layout
// comes back. The box may be the share box, whose own "show_right" property then counts; without
// the property or the box the value is "1". The id posted is that of the completed artifact, not
// the shared one.
void ArtCompleteWidget::leaveCompletion(Dialog* box) {
    if (MessageBoard* messages = board(host())) {
        if (m_completionArtifact) messages->addMessage("opened_artifact", m_completionArtifact->id);
        messages->addMessage("show_right", box ? box->getPropertyOr("show_right", "1") : "1");
    }
    if (IAppInterface* ui = IAppInterface::instance()) ui->switchLayout("back", "");
}
