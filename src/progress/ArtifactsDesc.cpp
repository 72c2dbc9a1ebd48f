/*
 * Fills a page with one crafted artifact's text, picture and recipe, and handles its buttons. Each
 * showing takes an artifact id from the message board, looks it up in the live ArtifactMng and
 * keeps the pointer, so a showing without a message repeats the previous artifact. Commands then
 * work on that same pointer: sharing is passed on as an event, the wiki goes to the widget host,
 * and going back depends on whether the page is the current layout.
 */
#include "progress/ArtifactsDesc.h"

#include <cstdlib>
#include <memory>

#include "core/Config.h"
#include "core/Device.h"
#include "core/EventPayload.h"
#include "core/MessageBoard.h"
#include "core/SharedConstants.h"
#include "core/IAppInterface.h"
#include "progress/ArtCompleteWidget.h"
#include "progress/ArtifactMng.h"
#include "screens/main/ElementImage.h"
#include "screens/main/ElementSlot.h"
#include "screens/main/StatusBar.h"
#include "ui/KImage.h"
#include "ui/Label.h"
#include "ui/WidgetHost.h"

ArtifactsDesc::ArtifactsDesc() = default;
ArtifactsDesc::~ArtifactsDesc() = default;

void ArtifactsDesc::loadFromXml(const std::string& filePath, const TiXmlElement* element) {
    Layout::loadFromXml(filePath, element);
    // The search covers direct children only, so a completion widget nested deeper does not stop
    // this one from being added.
    if (!findChild("ArtCompleteWidget", false)) addOwnedChild(std::make_unique<ArtCompleteWidget>(), 0, true);
}

bool ArtifactsDesc::kidsSafe(const std::string& setting) {
    if (setting.empty()) return false;
    char* end = nullptr;
    const long value = std::strtol(setting.c_str(), &end, 10);
    // The end check demands that the number fills the text: "1" is on, while "0", "1x" and "yes"
    // are off.
    return end && *end == '\0' && value != 0;
}

void ArtifactsDesc::willAppear() {
    Widget::willAppear();
    if (Device* device = widgetDevice()) {
        if (Widget* b = findChild("twitter_button", true)) b->setVisible(device->hasTwitterSupport());
        if (Widget* b = findChild("googleplus_button", true)) b->setVisible(device->hasGooglePlusSupport());
        if (Widget* b = findChild("winshare_button", true)) b->setVisible(device->hasWinShareSupport());
    }
    if (Widget* wiki = findChild("wiki", true)) {
        const Config* config = widgetSettings();
        // Without settings the text is empty, which counts as off, so the wiki link shows.
        wiki->setVisible(!kidsSafe(config ? config->getString("options_kids_safe") : std::string()));
    }
    // Collected on the first showing and reused later; the slots belong to the widget tree, and
    // their order in the row is the order of the recipe.
    if (m_slots.empty())
        if (Widget* row = findChild("slots", true))
            for (Widget* child : row->getChildren())
                if (auto* slot = dynamic_cast<ElementSlot*>(child)) m_slots.push_back(slot);

    MessageBoard* board = widgetBoard();
    const std::string id = board ? board->popMessage(kKeyArtifactId) : std::string();
    // An empty id keeps the artifact of the last showing. An id that is not found clears it, and
    // the block below is then skipped.
    if (!id.empty()) {
        ArtifactMng* manager = ArtifactMng::instance();
        m_artifact = manager ? manager->getArtifact(id) : nullptr;
    }
    if (m_artifact) {
        if (auto* desc = dynamic_cast<Label*>(findChild("desc", true))) desc->setText(true, m_artifact->Desc);
        if (auto* icon = dynamic_cast<KImage*>(findChild("icon", true))) icon->setImage(m_artifact->getImage());
        BaseInfoEvent header("set_art_desc_header", toEventParam(this), m_artifact);
        widgetEvents().sendEvent(&header);
        // Stops at the shorter of the two lists: five elements with four slots show the first
        // four.
        for (std::size_t i = 0; i < m_artifact->elements.size() && i < m_slots.size(); ++i)
            m_slots[i]->setElement(new ElementImage(m_artifact->elements[i], ""));
    }
    if (Widget* share = findChild("share_widget", true)) share->setNeedsArrange();
}

void ArtifactsDesc::didDisappear() {
    // Only the picture is let go; m_artifact stays for the next showing.
    if (auto* icon = dynamic_cast<KImage*>(findChild("icon", true))) icon->setImage(nullptr);
    Widget::didDisappear();
}

bool ArtifactsDesc::handleCommand(const std::string& name, const std::vector<std::string>& params) {
    if (name == "back") {
        // Inside the menu the menu closes its page; as a full layout nobody takes the command
        // (this page is "cur_layout" then) and the page goes back itself.
        if (widgetCommands().find("cur_layout") != this &&
            widgetCommands().dispatch(Command("on_right", {"ArtifactsMenu"}, "cur_layout")))
            return true;
        // Also reached when the menu's "on_right" command found no taker.
        if (IAppInterface* ui = IAppInterface::instance()) ui->switchLayout("back", "");
        return true;
    }
    if (name == "share") {
        if (m_artifact && !params.empty()) {
            std::vector<std::string> texts = params;
            // The id goes last, after the network and whatever else the button passed.
            texts.push_back(m_artifact->id);
            sendTextListEvent(widgetEvents(), "e_art_show_share_dlg", toEventParam(this), texts);
        }
        return true;
    }
    if (name == "wiki") {
        // The article is the application's named link of the artifact's id; an id without one
        // opens nothing.
        if (m_artifact)
            if (WidgetHost* host = this->host()) host->openNamedLink(m_artifact->id);
        return true;
    }
    return Layout::handleCommand(name, params);
}
