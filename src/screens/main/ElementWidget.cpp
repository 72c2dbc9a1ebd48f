#include "screens/main/ElementWidget.h"

#include <tinyxml.h>

#include "core/MessageBoard.h"
#include "core/StringUtils.h"
#include "core/XmlUtils.h"
#include "game/IApplication.h"

namespace {

struct FrameName {
    const char* name;
    int style;
};

const FrameName kFrameNames[] = {
    {"solid", 2}, {"noPair", 3}, {"final", 4}, {"ghost", 5}, {"transparency", 7},
};

}  // namespace

ElementWidget::ElementWidget() : ElementImage(static_cast<Game::ElementInfo*>(nullptr)) {}

ElementWidget::ElementWidget(const std::string& widgetName)
    : ElementImage(static_cast<Game::ElementInfo*>(nullptr), widgetName) {}

int ElementWidget::frameStyleByName(const std::string& name) {
    for (const FrameName& frame : kFrameNames)
        if (name == frame.name) return frame.style;
    return 0;
}

void ElementWidget::loadFromXml(const std::string& filePath, const TiXmlElement* element) {
    Widget::loadFromXml(filePath, element);
    if (!element) return;
    storeElementName(xmlAttrString(element, "element", getElementName()));
    if (const char* show = element->Attribute("show_name")) {
        const std::string text = show;
        m_showName = text == "true" || parseBool(text);
    }
    m_queueKey = xmlAttrString(element, "queue_key", m_queueKey);
    if (const char* frame = element->Attribute("frame")) setFrameStyle(frameStyleByName(frame));
}

void ElementWidget::willAppear() {
    ElementImage::willAppear();
    if (m_queueKey.empty()) return;
    IApplication* app = IApplication::instance();
    MessageBoard* board = app ? app->getMessageBoard() : nullptr;
    if (!board) return;
    const std::string queued = board->popMessage(m_queueKey);
    if (queued.empty()) return;
    storeElementName(queued);
    updateImage();
}

void ElementWidget::drawName() {
    if (m_showName) ElementImage::drawName();
}
