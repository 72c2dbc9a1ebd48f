#pragma once
// A scrolling list of element icons in the language's alphabet ("AlphabetWidget"): one group per
// letter, each opened by a header showing its letters (its layout "header_xml", the text in its
// Label "header_label"), its icons in rows as wide as the list ("AlphabetLine"). An optional
// index of buttons named 1, 2, ... carries the groups' letters and scrolls to them. A click on an
// icon sends the "Command" child's command with the element's name; presses and drags go on to
// the host's element delegate. Main thread only.
//
//   <AlphabetWidget name="search" header_xml="header.xml" header_label="letter" sound="1">
//     <Command cmd="show_element" handler="cur_layout"/>
//   </AlphabetWidget>

#include <functional>
#include <string>
#include <vector>

#include "game/Game.h"
#include "screens/main/ElementImageDelegate.h"
#include "ui/KButton.h"
#include "ui/ScrollView.h"

class AlphabetWidget;
class ElementImage;

class AlphabetLine : public Widget {
public:
    AlphabetLine() = default;
    // Places the icon when it still fits the list's width; false when the row is full.
    bool addElement(Game::ElementInfo* element, std::vector<ElementImage*>& items);
    // Left to right without gaps; as tall as the tallest.
    bool fitSizeToChildren(bool visibleOnly) override;
    void setOwner(AlphabetWidget* owner) { m_owner = owner; }

private:
    AlphabetWidget* m_owner = nullptr;  // not owned
};

class AlphabetWidget : public ScrollView, public ElementImageDelegate, public KButtonDelegate {
public:
    using ElementSource = std::function<Game::ElementMap()>;

    AlphabetWidget() = default;
    ~AlphabetWidget() override { m_items.clear(); }

    void loadFromXml(const std::string& filePath, const TiXmlElement* element) override;
    void willAppear() override;
    void didDisappear() override;
    void clearItems() override;

    virtual void sendItemCommand(const std::string& name);
    virtual void buildLines();
    virtual Game::ElementMap collectElements();

    void elementPressed(BaseElementImage* icon, const ofPoint& point) override;
    void elementDragged(BaseElementImage* icon, const ofPoint& point) override;
    void elementReleased(BaseElementImage* icon, const ofPoint& point) override;
    void buttonClicked(KButton* button) override;
    // With a host taking the icons' drags, a press on an icon whose first move goes more across
    // the list than along it drags the element out and the list stays; any other move scrolls.
    bool mousePressed(const ofPoint& point) override;
    void mouseDragged(const ofPoint& point) override;
    bool mouseReleased(const ofPoint& point) override;

    // Empties and builds the list again, then "e_alphabet_rebuild".
    void rebuild();
    // Any icon, each as likely; null for an empty list.
    ElementImage* getRandomItem() const;
    // The visible icon the widget covers most (by area); cover receives its covered share.
    ElementImage* findItemUnder(Widget* widget, float* cover);

    void setIndexWidget(Widget* index) { m_indexWidget = index; }
    void setElementDelegate(ElementImageDelegate* delegate) { m_elementDelegate = delegate; }
    void setElementSource(ElementSource source) { m_elementSource = std::move(source); }
    const std::vector<ElementImage*>& items() const { return m_items; }

private:
    void updateIndex(int counter, const std::string& letter);

    std::string m_headerClass;
    std::string m_headerXml;
    std::string m_indexLabelXml;
    std::string m_headerLabel;
    std::string m_buttonSound;
    std::string m_commandName;
    std::string m_commandHandler;
    Widget* m_indexWidget = nullptr;                // not owned
    std::vector<ElementImage*> m_items;             // owned by their rows
    ElementImageDelegate* m_elementDelegate = nullptr;  // not owned
    ElementSource m_elementSource;
    float m_pressContentY = 0;
    enum class PressMove { Undecided, Element, Scroll };
    PressMove m_pressMove = PressMove::Scroll;
    ofPoint m_pressLocal{0, 0, 0};
};

// The overlap of two rectangles; all zero when they do not meet.
ofRectangle intersectRects(const ofRectangle& a, const ofRectangle& b);
// "250ms" 250, "1.5" and "1.5s" 1500, any other unit 100, "" 0, null 100.
double parseDuration(const char* text);
