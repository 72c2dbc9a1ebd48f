/*
 * Adds layout attributes and a queue of element names to the element icon. Loading only stores the
 * values; the base class builds the picture in willAppear, after which one queued name may replace
 * the stored one, rebuild the picture and fill the sibling sentence.
 */
#include "screens/main/ElementWidget.h"

#include <tinyxml.h>

#include "core/Localization.h"
#include "core/MessageBoard.h"
#include "core/SafeFormat.h"
#include "core/StringUtils.h"
#include "core/XmlUtils.h"
#include "ui/Label.h"
#include "ui/WidgetHost.h"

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
        // Both the word "true" and whatever parseBool accepts switch the caption on; without the
        // attribute the present setting stays.
        const std::string text = show;
        m_showName = text == "true" || parseBool(text);
    }
    m_queueKey = xmlAttrString(element, "queue_key", m_queueKey);
    m_sentence = xmlAttrString(element, "sentence", m_sentence);
    if (const char* frame = element->Attribute("frame")) setFrameStyle(frameStyleByName(frame));
}

void ElementWidget::willAppear() {
    ElementImage::willAppear();
    if (m_queueKey.empty()) return;
    MessageBoard* board = widgetBoard();
    if (!board) return;
    // Popping consumes the message, so each showing uses up one queued name. An empty queue keeps
    // the present element.
    const std::string queued = board->popMessage(m_queueKey);
    if (queued.empty()) return;
    storeElementName(queued);
    updateImage();
    fillSentence();
}

void ElementWidget::fillSentence() {
    Widget* parent = getParent();
    auto* label = parent && !m_sentence.empty() ? dynamic_cast<Label*>(parent->findChild(m_sentence, true)) : nullptr;
    if (!label) return;
    // Read once, because setText below overwrites the label: a second fill would find the finished
    // sentence there instead of the pattern with its "%s".
    if (m_sentenceFormat.empty()) m_sentenceFormat = localizeOrKey(label->getText());
    std::string name = localizeOrKey(getElementName());
    if (name.empty()) name = getElementName();
    label->setText(false, safeFormat(m_sentenceFormat, {name}));
}

void ElementWidget::drawName() {
    if (m_showName) ElementImage::drawName();
}
