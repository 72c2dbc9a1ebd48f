/*
 * Shows one page of a layout at a time by switching the visibility of direct children, and builds
 * a line of text that identifies the running build. Loading stores the start page and event name,
 * appearing picks the page and starts listening, and a matching event then goes through switchPage
 * to showPages. Disappearing ends the listening, so events sent while the widget is off screen
 * change nothing.
 */
#include "ui/PageController.h"

#include <tinyxml.h>

#include "core/Device.h"
#include "core/EventPayload.h"
#include "core/XmlUtils.h"
#include "ui/Label.h"
#include "ui/WidgetHost.h"

void PageController::loadFromXml(const std::string& filePath, const TiXmlElement* element) {
    Widget::loadFromXml(filePath, element);
    if (!element) return;
    m_startPage = xmlAttrString(element, "start", "");
    m_eventName = xmlAttrString(element, "event", "");
    m_reset = xmlAttrInt(element, "reset", 0) != 0;
}

void PageController::willAppear() {
    Widget::willAppear();
    // Without a start page from the layout, the first child that has a name becomes it; unnamed
    // children are passed over because an empty name means no page.
    if (m_startPage.empty()) {
        for (const Widget* child : m_children)
            if (!child->getName().empty()) {
                m_startPage = child->getName();
                break;
            }
        m_currentPage = m_startPage;
    }
    if (m_reset) m_currentPage = m_startPage;
    showPages();
    widgetEvents().addListener(m_eventName, this);
}

void PageController::willDisappear() {
    widgetEvents().removeListenerFromAll(this);
    Widget::willDisappear();
}

bool PageController::onEvent(Event* event) {
    if (!event || event->name != m_eventName) return false;
    const std::vector<std::string>* texts = eventTexts(event);
    if (texts && !texts->empty()) switchPage(texts->front());
    return false;
}

void PageController::switchPage(const std::string& name) {
    // The search covers direct children only, and an unknown name leaves the present page showing
    // instead of hiding them all.
    if (name.empty() || name == m_currentPage || !Widget::findChild(name, false)) return;
    m_currentPage = name;
    showPages();
}

void PageController::showPages() {
    for (Widget* child : m_children) child->setVisible(!m_currentPage.empty() && child->getName() == m_currentPage);
}

void ProductID::willAppear() {
    Widget::willAppear();
    if (auto* value = dynamic_cast<Label*>(findChild("value", true))) value->setText(false, buildText());
}

std::string ProductID::buildText() const {
    Device* d = widgetDevice();
    if (!d) return {};
    return d->getVersion() + "/" + d->getRevision() + "/" + d->getGameTypeText() + "/" + d->getShortGameID() +
           d->getGameIdSuffix() + "/" + d->getPlatform() + "/" + d->getStore() + "/" + d->getUDID();
}
