/*
 * Turns a click on a language button into a change of language, working on m_pendingLanguage and
 * m_currentLanguage. selectLanguage stores the pending code, marks it and opens the question box;
 * dialogDidClose takes the answer and either calls changeLanguage or puts the old marks back.
 * m_currentLanguage is set in willAppear alone, so it keeps naming the language the screen came up
 * with. m_waitBegun remembers a wait screen begun here until didDisappear or the destructor ends
 * it.
 */
#include "screens/menus/LayoutOptionsLandscape.h"

#include "core/Localization.h"

#include <memory>

#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "core/EventNames.h"
#include "core/Localization.h"
#include "core/SharedConstants.h"
#include "core/IAppInterface.h"
#include "screens/menus/OptionsHost.h"
#include "ui/Dialog.h"
#include "ui/KButton.h"
#include "ui/LayoutManager.h"
#include "ui/WaitScreen.h"
#include "ui/WidgetHost.h"

namespace {

// The setting as stored, "AUTO" included; empty when there is no configuration.
std::string languageSetting(Config* config) {
    return config ? config->getString(cfg::kOptionsLanguage) : std::string();
}

// The language the screens show: the setting, or while it is "AUTO" (a first start) the one the
// texts were loaded in, so that its button is marked.
std::string shownLanguage(Config* config) {
    const std::string setting = languageSetting(config);
    Localization* texts = mainLocalization();
    if (setting == "AUTO" && texts && texts->isLanguageLoaded()) return texts->currentLanguage();
    return setting;
}

}  // namespace

LayoutOptionsLandscape::~LayoutOptionsLandscape() {
    // Covers a screen destroyed before didDisappear could run; that method clears the flag, so the
    // wait is not ended twice.
    if (m_waitBegun && currentWaitScreen()) endWait();
}

void LayoutOptionsLandscape::willAppear() {
    LayoutOptions::willAppear();
    for (const char* list : kLists)
        if (Widget* field = findChild(list, true)) field->setButtonDelegate(this, false);
    m_currentLanguage = shownLanguage(widgetSettings());
    // Both codes are equal here, so this marks the button without opening the box.
    selectLanguage(m_currentLanguage);
    EventManager& bus = widgetEvents();
    bus.addListener(kEventBonusAnimationDone, this);
    bus.addListener(kEventFullscreenChanged, this);
}

void LayoutOptionsLandscape::didDisappear() {
    LayoutOptions::didDisappear();
    if (m_waitBegun) {
        // Cleared even when no wait screen is up any more, or the destructor could end one begun
        // later by another screen.
        m_waitBegun = false;
        if (currentWaitScreen()) endWait();
    }
}

void LayoutOptionsLandscape::buttonClicked(KButton* button) {
    LayoutOptions::buttonClicked(button);
    if (!button) return;
    const std::string& name = button->getName();
    const std::string prefix = kPrefixLanguageButton;
    // "language_de" selects "de"; the prefix has to stand at the very start of the name.
    if (name.rfind(prefix, 0) == 0) selectLanguage(name.substr(prefix.size()));
}

bool LayoutOptionsLandscape::onEvent(Event* event) {
    if (event && (event->name == kEventBonusAnimationDone || event->name == kEventChangeWindowMode)) {
        setNeedsRefresh();
        return false;
    }
    return LayoutOptions::onEvent(event);
}

void LayoutOptionsLandscape::markLanguage(Widget* list, const std::string& code) {
    // Whole names are compared, so a code that has no button in this list leaves all its buttons
    // on "OFF".
    const std::string wanted = kPrefixLanguageButton + code;
    for (Widget* child : list->getChildren()) {
        if (!dynamic_cast<KButton*>(child)) continue;
        const bool chosen = child->getName() == wanted;
        if (Widget* on = child->findChild("ON", false)) on->setVisible(chosen);
        if (Widget* off = child->findChild("OFF", false)) off->setVisible(!chosen);
    }
}

void LayoutOptionsLandscape::markAll(const std::string& code) {
    for (const char* list : kLists)
        if (Widget* field = findChild(list, true)) markLanguage(field, code);
}

void LayoutOptionsLandscape::selectLanguage(const std::string& code) {
    // Stored before the box opens, because the answer carries no code and dialogDidClose reads it
    // from here.
    m_pendingLanguage = code;
    markAll(code);
    if (m_pendingLanguage != m_currentLanguage)
        if (IAppInterface* ui = IAppInterface::instance())
            ui->showMessageBox(this, kLanguageBox, "MESSAGEBOX_LANG_CONFIRM", "MESSAGEBOX_YES", "MESSAGEBOX_NO");
}

void LayoutOptionsLandscape::dialogDidClose(Dialog* dialog, int dialogId) {
    if (dialogId != kLanguageBox || m_pendingLanguage == m_currentLanguage) return;
    const int result = messageBoxResult(dialog);
    if (result == kMessageBoxLeft)
        changeLanguage();
    else if (result == kMessageBoxRight)
        markAll(m_currentLanguage);
}

void LayoutOptionsLandscape::changeLanguage() {
    beginWait(std::make_unique<ChangeLangWaitScreen>(host()));
    m_waitBegun = true;
    // Read before setString below replaces the setting: going from "en" to "de" gives "en->de", on
    // a first start "AUTO->de". The event carries the address of this local, which ends with the
    // method.
    std::string change = languageSetting(widgetSettings()) + "->" + m_pendingLanguage;
    sendNamedEvent(widgetEvents(), kEventChangeLanguage, reinterpret_cast<EventParam>(this), reinterpret_cast<EventParam>(&change));
    // Stored ahead of reloadLanguage, which is not handed the new code.
    if (Config* config = widgetSettings()) config->setString(cfg::kOptionsLanguage, m_pendingLanguage);
    WidgetHost* host = this->host();
    LayoutManager* layouts = host ? host->getLayoutManager() : nullptr;
    if (layouts) layouts->forgetLayout(this);
    if (OptionsHost* options = optionsHost(this->host())) options->reloadLanguage();
    IAppInterface* ui = IAppInterface::instance();
    // The screens behind this one hold texts of the old language: they are built anew too.
    if (ui) ui->purgeIdleLayouts();
    if (ui) ui->switchLayout("back", "crossfade");
}
