/*
 * Reads the victims from XML, finds their widgets when the menu first appears, and then builds one
 * effector chain per moving victim for each show or hide. m_shown holds the target state and flips
 * before a slide starts, so animate() and animateVictim() take the direction from it. With a
 * handler name set, commands arrive between willAppear() and willDisappear(); update() advances
 * the chains collected in m_animation.
 */
#include "screens/menus/ResetBtnAnimator.h"

#include <tinyxml.h>

#include "anim/base/EffectorChain.h"
#include "anim/WidgetEffectors.h"
#include "core/XmlUtils.h"
#include "screens/menus/MenuActions.h"
#include "ui/WidgetHost.h"

ResetBtnAnimator::~ResetBtnAnimator() = default;

void ResetBtnAnimator::loadFromXml(const std::string& filePath, const TiXmlElement* element) {
    Widget::loadFromXml(filePath, element);
    if (!element) return;
    for (const TiXmlElement* child = element->FirstChildElement("Victim"); child;
         child = child->NextSiblingElement("Victim")) {
        Victim victim;
        victim.name = xmlAttrString(child, "name", "");
        victim.episode = xmlAttrString(child, "name_episode", "");
        victim.showDelay = xmlAttrFloat(child, "delayShow", 1.0f);
        // The default is the show delay read just above, so the order matters: delayShow 0.5 alone
        // gives 0.5 both ways.
        victim.hideDelay = xmlAttrFloat(child, "delayHide", victim.showDelay);
        victim.duration = xmlAttrFloat(child, "duration", 1.0f);
        victim.offset = xmlAttrPointXY(child, "offset", 0.0f, 0.0f);
        m_victims.push_back(victim);
    }
    m_handlerName = xmlAttrString(element, "handler", "");
    m_showAtStart = xmlAttrInt(element, "showStartup", 0) != 0;
}

void ResetBtnAnimator::willAppear() {
    Widget::willAppear();
    if (!m_handlerName.empty()) widgetCommands().registerHandler(m_handlerName, this);
    // A slide cut short by leaving the menu is dropped here, so it cannot move the victims after
    // they are placed below.
    m_animation.clear();
    m_shown = m_showAtStart;
    if (!m_positionsCaptured) {
        // The first places stay: widgets the layout moves later keep them.
        m_positionsCaptured = true;
        Widget* root = this;
        while (root->getParent()) root = root->getParent();
        for (Victim& victim : m_victims) {
            victim.widget = root->findChild(victim.name, true);
            if (!victim.widget) continue;
            // A victim at (100, 50) with the offset (0, 80) hides at (100, 130). Reading the
            // places again on a later appearance could take a hidden place for the shown one.
            victim.shownPosition = victim.widget->getPosition();
            victim.hiddenPosition = victim.shownPosition + victim.offset;
        }
    }
    for (const Victim& victim : m_victims) {
        if (!victim.widget) continue;
        victim.widget->setPosition(m_shown ? victim.shownPosition : victim.hiddenPosition);
        victim.widget->setVisible(m_shown);
    }
}

void ResetBtnAnimator::willDisappear() {
    if (!m_handlerName.empty()) widgetCommands().unregisterHandler(m_handlerName, this);
    Widget::willDisappear();
}

void ResetBtnAnimator::update(double dtMs) {
    Widget::update(dtMs);
    m_animation.update(dtMs);
}

bool ResetBtnAnimator::handleCommand(const std::string& name, const std::vector<std::string>& /*params*/) {
    if (name != "toggle" && name != "show" && name != "hide") return false;
    // A slide starts from a fixed end position, so beginning one midway would make the victims
    // jump.
    if (!m_animation.isFinished()) return true;
    if (name == "toggle") {
        m_shown = !m_shown;
        animate();
    } else if (name == "show") {
        if (!m_shown) {
            m_shown = true;
            animate();
        }
    } else {
        hide();
    }
    return true;
}

// Unlike the command "hide", a direct call does not wait for a running slide: animate() clears it
// first.
void ResetBtnAnimator::hide() {
    if (!m_shown) return;
    m_shown = false;
    animate();
}

void ResetBtnAnimator::animate() {
    m_animation.clear();
    for (const Victim& victim : m_victims) {
        if (menus::isUnlocked(menus::findGame(host(), victim.episode))) animateVictim(victim);
    }
}

void ResetBtnAnimator::animateVictim(const Victim& victim) {
    if (!victim.widget) return;
    const double delayMs = (m_shown ? victim.showDelay : victim.hideDelay) * 1000.0;
    const double durationMs = victim.duration * 1000.0;
    auto* chain = new EffectorChain();
    if (m_shown) {
        // Hidden until the delay has passed, so the victim does not wait in view at the place it
        // starts from.
        victim.widget->setVisible(false);
        auto* appear = new EffectorWidgetSetVisible(true);
        appear->setDelay(delayMs);
        appear->setTarget(victim.widget);
        chain->add(appear);
    }
    auto* move = new EffectorWidgetMove();
    move->setTarget(victim.widget);
    move->from = m_shown ? victim.hiddenPosition : victim.shownPosition;
    move->to = m_shown ? victim.shownPosition : victim.hiddenPosition;
    move->setDelay(delayMs);
    move->setDuration(durationMs);
    move->setTimeModifier(timeBounce);
    chain->add(move);
    if (!m_shown) {
        // Added after the move and without a delay of its own, so the victim stays visible while
        // it slides out.
        auto* vanish = new EffectorWidgetSetVisible(false);
        vanish->setTarget(victim.widget);
        chain->add(vanish);
    }
    m_animation.add(chain, true);
}
