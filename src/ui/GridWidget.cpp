/*
 * Places child widgets by three schemes, each run on appearance. GridWidget steps through cells of
 * fixed size, WidgetArrange flows the children of a named container into rows by their own sizes
 * and does so again after a purchase event, and TabWidget turns its button children into a group
 * with one chosen.
 */
#include "ui/GridWidget.h"

#include <tinyxml.h>

#include "core/EventNames.h"
#include "core/StringUtils.h"
#include "core/XmlUtils.h"
#include "ui/WidgetHost.h"

// --- GridWidget --------------------------------------------------------------------------------

void GridWidget::loadFromXml(const std::string& filePath, const TiXmlElement* element) {
    Widget::loadFromXml(filePath, element);
    if (!element) return;
    cellWidth = xmlAttrFloat(element, "cell_width", cellWidth);
    cellHeight = xmlAttrFloat(element, "cell_height", cellHeight);
    const std::string type = xmlAttrString(element, "grid_type", "");
    // Only a type starting with "h" fills rows; a missing or different one fills columns.
    vertical = type.empty() || type[0] != 'h';
}

void GridWidget::willAppear() {
    Widget::willAppear();
    arrangeCells();
}

void GridWidget::arrangeCells() {
    const std::vector<Widget*> children = m_children;
    ofPoint p(0, 0, 0);
    const float stepX = vertical ? 0.0f : 1.0f;
    const float stepY = vertical ? 1.0f : 0.0f;
    for (Widget* child : children) {
        // A hidden child takes no cell, so the next visible one moves up into its place.
        if (child->isVisible()) {
            child->setPosition(p);
            p.x += cellWidth * stepX;
            p.y += cellHeight * stepY;
        }
        // Tests where the next cell starts, not where it ends: in rows 250 wide with cells of 100,
        // x runs 0, 100, 200, and 300 wraps.
        if (m_frame.width <= p.x) {
            p.x = 0;
            p.y += cellHeight;
        }
        if (m_frame.height <= p.y) {
            p.x += cellWidth;
            p.y = 0;
        }
    }
}

// --- WidgetArrange -----------------------------------------------------------------------------

WidgetArrange::WidgetArrange() { widgetEvents().addListener(kEventInappBuy, this); }

WidgetArrange::WidgetArrange(const std::string& name) : Widget(name) {
    widgetEvents().addListener(kEventInappBuy, this);
}

WidgetArrange::~WidgetArrange() = default;

void WidgetArrange::loadFromXml(const std::string& filePath, const TiXmlElement* element) {
    Widget::loadFromXml(filePath, element);
    if (!element) return;
    m_containerName = xmlAttrString(element, "container", m_containerName);
    if (const char* spring = element->Attribute("spring")) m_spring = parsePoint2(spring);
}

void WidgetArrange::willAppear() {
    Widget::willAppear();
    arrange();
}

bool WidgetArrange::onEvent(Event* event) {
    if (event && event->name == kEventInappBuy) arrange();
    // Not consumed, so other listeners still hear of the purchase.
    return false;
}

void WidgetArrange::updateItemStates(Widget& container) {
    WidgetHost* host = this->host();
    // Without this service nothing counts as on sale and the plain look is shown.
    ArrangeOffers* offers = widgetService<ArrangeOffers>(host);
    for (Widget* item : container.getChildren()) {
        std::string key = item->getName();
        Widget* target = item;
        if (key == "inappStarterKit" && !(offers && offers->isStarterKitOffered())) {
            // Without the kit the item stands in for the goods it would have held.
            const std::string product = offers ? offers->offerProductForGoods("mana200") : std::string();
            // With no product found, the item is treated under its own name.
            if (!product.empty()) {
                key = product;
                target = item->findChild(product, false);
            }
            if (!target) continue;
        }
        const bool onSale = offers && offers->isOnSale(key);
        // The two children are alternatives: exactly one is made visible when both exist.
        if (Widget* sale = target->findChild("is_action", false)) sale->setVisible(onSale);
        if (Widget* plain = target->findChild("default", false)) plain->setVisible(!onSale);
    }
}

void WidgetArrange::arrange() {
    // Looked up again each time, through the parent, so the container can be a sibling.
    m_container = m_parent ? m_parent->findChild(m_containerName, true) : nullptr;
    if (!m_container) return;
    updateItemStates(*m_container);
    const float width = m_container->getRect().width;
    float x = 0, y = 0;
    for (Widget* child : m_container->getChildren()) {
        child->fitSizeToChildren(true);
        const ofRectangle r = child->getRect();
        // Wraps a child that would cross the right edge. With width 300, gap 10 and children 140
        // wide, x runs 0, 150 (ending at 290), and the third starts a row. The step down uses the
        // height of the child that wraps, so rows are expected to be equally high.
        if (width < x + r.width) {
            x = 0;
            y += r.height + m_spring.y;
        }
        child->setPosition(x, y);
        x += r.width + m_spring.x;
    }
    m_container->fitSizeToChildren(false);
}

// --- TabWidget ---------------------------------------------------------------------------------

void TabWidget::willAppear() {
    Widget::willAppear();
    // Rebuilt at each appearance, so no button is listed twice.
    m_tabs.clear();
    for (Widget* child : m_children)
        if (auto* button = dynamic_cast<KButton*>(child)) {
            button->setDelegate(this);
            m_tabs.push_back(button);
        }
    if (m_tabs.empty()) return;
    KButton* first = m_tabs.front();
    const ofRectangle r = first->getRect();
    const ofPoint centre(r.x + r.width / 2, r.y + r.height / 2, 0);
    // Clicks the first tab through its own mouse handling, so it is chosen the way a user would do
    // it. The delegate must be set by then for buttonClicked to be reached.
    first->mousePressed(centre);
    first->mouseReleased(centre);
}

void TabWidget::buttonClicked(KButton* button) {
    if (!button) return;
    for (KButton* tab : m_tabs) {
        const bool chosen = tab == button;
        // The chosen tab is disabled so that it cannot be clicked again until another one is
        // chosen.
        tab->setEnabled(!chosen);
        tab->setState(chosen ? "selected" : "");
    }
}
