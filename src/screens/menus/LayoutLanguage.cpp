/*
 * Lets the player mark a language and stores it only after a yes. Each show loads the stored code
 * into both m_current and m_chosen; presses move m_chosen alone, and the command compares the two
 * to decide whether to ask. The answer is handled in dialogDidClose, where the setting is written
 * before the texts are reloaded.
 */
#include "screens/menus/LayoutLanguage.h"

#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "core/EventNames.h"
#include "core/IAppInterface.h"
#include "screens/menus/OptionsHost.h"
#include "ui/Dialog.h"
#include "ui/WidgetHost.h"

namespace {

Config* settings(WidgetHost* host) {
    return ::widgetSettings(host);
}

void goBack() {
    if (IAppInterface* ui = IAppInterface::instance()) ui->switchLayout("back", "crossfade");
}

}  // namespace

void LayoutLanguage::willAppear() {
    Layout::willAppear();
    if (Widget* field = findChild("field", false)) field->setButtonDelegate(this, false);
    Config* config = settings(host());
    m_current = config ? config->getString(cfg::kOptionsLanguage) : std::string();
    selectLanguage(m_current);
}

// Exactly the buttons named by the code show "ON"; a code without a button leaves all of them on
// "OFF". The choice is remembered even when "field" is missing.
void LayoutLanguage::selectLanguage(const std::string& code) {
    m_chosen = code;
    Widget* field = findChild("field", false);
    if (!field) return;
    for (Widget* child : field->getChildren()) {
        if (!dynamic_cast<KButton*>(child)) continue;
        const bool chosen = child->getName() == code;
        if (Widget* on = child->findChild("ON", false)) on->setVisible(chosen);
        if (Widget* off = child->findChild("OFF", false)) off->setVisible(!chosen);
    }
}

void LayoutLanguage::buttonClicked(KButton* button) {
    if (button) selectLanguage(button->getName());
}

bool LayoutLanguage::handleCommand(const std::string& name, const std::vector<std::string>& /*params*/) {
    if (name != "language_change") return false;
    if (m_chosen != m_current) {
        if (IAppInterface* ui = IAppInterface::instance())
            ui->showMessageBox(this, kConfirmBox, "MESSAGEBOX_LANG_CONFIRM", "MESSAGEBOX_YES", "MESSAGEBOX_NO");
    } else {
        goBack();
    }
    return true;
}

void LayoutLanguage::dialogDidClose(Dialog* dialog, int /*dialogId*/) {
    if (isMessageBox(dialog) && messageBoxResult(dialog) == kMessageBoxLeft) {
        Config* config = settings(host());
        // Built before the setting is overwritten, since it needs the old code: from "en" to "de"
        // it reads "en->de". Listeners get a pointer to this local string, which is valid just
        // until the block ends.
        std::string change = (config ? config->getString(cfg::kOptionsLanguage) : std::string()) + "->" + m_chosen;
        sendNamedEvent(widgetEvents(), kEventChangeLanguage, reinterpret_cast<EventParam>(this), reinterpret_cast<EventParam>(&change));
        if (config) config->setString(cfg::kOptionsLanguage, m_chosen);
        if (OptionsHost* host = optionsHost(this->host())) host->reloadLanguage();
        if (IAppInterface* ui = IAppInterface::instance()) ui->purgeIdleLayouts();
    }
    goBack();
}
