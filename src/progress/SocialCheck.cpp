/*
 * Keeps a row of on/off toggles whose starting state follows the live connection of each network.
 * A toggle sets its state on appearing and flips it on a press; the selector collects the visible
 * toggles, places them, and later reads their states from that same list. The selection is
 * therefore empty until the selector has appeared.
 */
#include "progress/SocialCheck.h"

#include <tinyxml.h>

#include <memory>

#include "core/XmlUtils.h"
#include "online/social/SocialNetworks.h"

void SocialCheck::loadFromXml(const std::string& filePath, const TiXmlElement* element) {
    KButton::loadFromXml(filePath, element);
    // Without the attribute, an id set earlier through setSocialId stays.
    if (element && element->Attribute("social_id")) m_socialId = xmlAttrString(element, "social_id", "");
}

void SocialCheck::willAppear() {
    KButton::willAppear();
    // A network without a handler counts as not connected.
    std::unique_ptr<SocialHandler> handler = createSocialHandler(m_socialId);
    setState(handler && handler->isConnected() ? "ON" : "OFF");
    showStateMarks();
}

void SocialCheck::showStateMarks() {
    if (Widget* on = findChild("ON", false)) on->setVisible(getState() == "ON");
    if (Widget* off = findChild("OFF", false)) off->setVisible(getState() != "ON");
}

bool SocialCheck::mousePressed(const ofPoint& point) {
    // A press the base button refuses leaves the state and its marks alone.
    if (!KButton::mousePressed(point)) return false;
    setState(getState() == "ON" ? "OFF" : "ON");
    showStateMarks();
    return true;
}

void SocialSelector::willAppear() {
    Widget::willAppear();
    m_checks.clear();
    float widths = 0;
    for (Widget* child : getChildren())
        if (auto* check = dynamic_cast<SocialCheck*>(child); check && check->isVisible()) {
            m_checks.push_back(check);
            widths += check->getRect().width;
        }
    // one row, centred; whole units, the fraction dropped at each step
    int x = static_cast<int>((getRect().width - widths) * 0.5f);
    // In a width of 300, toggles 100 and 101 wide leave 99, so x starts at 49 (49.5 cut) and the
    // second stands at 149. The y of each toggle is kept.
    for (SocialCheck* check : m_checks) {
        check->setPosition(static_cast<float>(x), check->getPosition().y);
        x = static_cast<int>(static_cast<float>(x) + check->getRect().width);
    }
}

void SocialSelector::getSelectedNetworks(std::vector<std::string>& out) const {
    for (const SocialCheck* check : m_checks)
        if (check->getState() == "ON") out.push_back(check->getSocialId());
}
