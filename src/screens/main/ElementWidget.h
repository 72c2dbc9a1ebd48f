#pragma once
// The element icon of layout files ("ElementWidget"): which element, whether its caption is drawn,
// its frame, and optionally a message-board queue from which each showing takes the element
// another screen queued for it. Main thread only.
//
//   <ElementWidget element="Fire" show_name="0" frame="ghost" queue_key="SELECT_ELEMENT" sentence="whatif"/>
//
// "sentence" names a Text of the same parent whose text (a text key with one "%s") is filled with
// the element's localized name each time the widget takes a queued element.

#include <string>

#include "screens/main/ElementImage.h"

class ElementWidget : public ElementImage {
public:
    ElementWidget();
    explicit ElementWidget(const std::string& widgetName);

    // "solid" 2, "noPair" 3, "final" 4, "ghost" 5, "transparency" 7 (case counts); 0 otherwise,
    // a style without frame.
    static int frameStyleByName(const std::string& name);

    void loadFromXml(const std::string& filePath, const TiXmlElement* element) override;
    // Builds the picture, then takes the oldest queued element name, when there is one.
    void willAppear() override;
    // Only stores the name; the picture is built when the widget is shown.
    void setElementName(const std::string& name) override { storeElementName(name); }
    void drawName() override;

    bool isShowName() const { return m_showName; }
    void setShowName(bool show) { m_showName = show; }
    const std::string& getQueueKey() const { return m_queueKey; }
    void setQueueKey(const std::string& key) { m_queueKey = key; }

private:
    void fillSentence();

    bool m_showName = true;
    std::string m_queueKey;
    std::string m_sentence;        // name of the sibling Text, may be empty
    std::string m_sentenceFormat;  // its localized text, read at the first fill
};
