/*
 * Keeps a child label's greeting in step with the active profile. The widget listens for profile
 * changes only between willAppear and didDisappear, and both willAppear and the event lead to
 * updateText, which passes the active name through greeting.
 */
#include "screens/menus/UserName.h"

#include <tinyxml.h>

#include "core/EventNames.h"
#include "core/Localization.h"
#include "core/SafeFormat.h"
#include "core/XmlUtils.h"
#include "game/ProfileManager.h"
#include "screens/menus/OptionsHost.h"
#include "ui/Label.h"
#include "ui/WidgetHost.h"

UserName::~UserName() {
    // Covers a widget destroyed while still listening; the exists check allows for the event
    // manager having gone first.
    if (EventManager::exists()) EventManager::instance().removeListenerFromAll(this);
}

void UserName::loadFromXml(const std::string& filePath, const TiXmlElement* element) {
    Widget::loadFromXml(filePath, element);
    // The current target is the fallback, so a missing attribute keeps "txt".
    if (element) m_target = xmlAttrString(element, "widget", m_target);
}

void UserName::willAppear() {
    Widget::willAppear();
    widgetEvents().addListener(kEChangeActiveUser, this);
    // Changes made while hidden were not heard, so the text is refreshed here.
    updateText();
}

void UserName::didDisappear() {
    widgetEvents().removeListenerFromAll(this);
    Widget::didDisappear();
}

bool UserName::onEvent(Event* event) {
    if (event && event->name == kEChangeActiveUser) updateText();
    return false;
}

std::string UserName::greeting(const std::string& profileName) {
    if (profileName.empty() || profileName == ProfileManager::kDefaultName) return localizeOrKey("USER_DEF_NAME");
    // The format is the translators' text: filled only where its placeholders fit one name.
    return safeFormat(localizeOrKey("HELLO_USERNAME"), {localizeOrKey(profileName)});
}

void UserName::updateText() {
    auto* label = dynamic_cast<Label*>(findChild(m_target, true));
    if (!label) return;
    OptionsHost* host = optionsHost(this->host());
    ProfileManager* list = host ? host->getProfiles() : nullptr;
    Profile* active = list ? list->getActive() : nullptr;
    // No host, profile list or active profile all end as an empty name, which gives the default
    // greeting.
    label->setText(false, greeting(active ? active->getName() : std::string()));
}
