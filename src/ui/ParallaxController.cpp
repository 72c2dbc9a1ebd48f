/*
 * Moves widgets in step with a scrolling source: loading collects the items and the source's path,
 * and each update reads the source's offset and places the items' widgets from it.
 */
#include "ui/ParallaxController.h"

#include <tinyxml.h>

#include "core/XmlUtils.h"

void ParallaxController::loadFromXml(const std::string& filePath, const TiXmlElement* element) {
    Widget::loadFromXml(filePath, element);
    if (!element) return;
    // Items are replaced on a second load, not added to.
    m_items.clear();
    for (const TiXmlElement* e = element->FirstChildElement("Item"); e; e = e->NextSiblingElement("Item")) {
        ParallaxItem item;
        item.path = xmlAttrString(e, "path", "");
        if (item.path.empty()) continue;
        item.from = ofPoint(xmlAttrFloat(e, "from_x", 0), xmlAttrFloat(e, "from_y", 0), 0);
        item.to = ofPoint(xmlAttrFloat(e, "to_x", 0), xmlAttrFloat(e, "to_y", 0), 0);
        item.mode = xmlAttrString(e, "mode", "xy");
        m_items.push_back(item);
    }
    for (const TiXmlElement* e = element->FirstChildElement("Source"); e; e = e->NextSiblingElement("Source")) {
        const std::string path = xmlAttrString(e, "path", "");
        // With several Source elements the last non-empty path wins.
        if (!path.empty()) m_sourcePath = path;
    }
}

IParallaxSource* ParallaxController::findSource() {
    if (m_sourcePath.empty()) return nullptr;
    // Null also when the widget is found but does not implement IParallaxSource.
    return dynamic_cast<IParallaxSource*>(findWidgetByPath(m_sourcePath, this));
}

void ParallaxController::update(double dtMs) {
    Widget::update(dtMs);
    IParallaxSource* source = findSource();
    if (!source) return;
    const ofPoint o = source->getParallaxOffset();
    for (const ParallaxItem& item : m_items) {
        Widget* widget = findWidgetByPath(item.path, this);
        if (!widget) continue;
        ofPoint p = widget->getPosition();
        // A straight line between both ends: from 0 to -200 at offset 0.25 gives -50. The offset
        // is not clamped here, so one below 0 or above 1 carries the widget past its ends. An axis
        // the mode leaves out keeps the widget's present coordinate.
        if (item.mode.find('x') != std::string::npos) p.x = item.from.x + (item.to.x - item.from.x) * o.x;
        if (item.mode.find('y') != std::string::npos) p.y = item.from.y + (item.to.y - item.from.y) * o.y;
        widget->setPosition(p);
    }
}
