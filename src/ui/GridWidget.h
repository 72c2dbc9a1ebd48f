#pragma once
// Containers that place or drive their children ("Grid", "WidgetArrange", "TabWidget").
// Main thread only.
//
// GridWidget puts its visible children into cells of a fixed size, column by column (or row by
// row), wrapping at its own frame, each time it is shown.
//
// WidgetArrange flows the children of another widget (its container, found by name from its
// parent) left to right with gaps, wrapping into rows; first it switches each child between its
// sale look ("is_action") and its ordinary look ("default") by the in-app offers, and it arranges
// again after every purchase, shown or not.
//
// TabWidget makes its button children a tab bar: the clicked tab is selected and cannot be pressed
// again, the others become pressable; every appearance clicks the first tab.

#include <string>
#include <vector>

#include "core/Event.h"
#include "ui/KButton.h"
#include "ui/Widget.h"

class GridWidget : public Widget {
public:
    GridWidget() = default;
    explicit GridWidget(const std::string& name) : Widget(name) {}
    void loadFromXml(const std::string& filePath, const TiXmlElement* element) override;
    void willAppear() override;
    void arrangeCells();

    float cellWidth = 100;
    float cellHeight = 100;
    bool vertical = true;  // columns first
};

// What the arrangement asks of the in-app offers, through the widget host (service<ArrangeOffers>). None
// answers as a program without a shop: no starter kit, no offers, nothing on sale.
class ArrangeOffers {
public:
    virtual ~ArrangeOffers() = default;
    virtual bool isStarterKitOffered() = 0;
    // The product name of the current offer for the sale of these goods; empty when there is none.
    virtual std::string offerProductForGoods(const std::string& goods) = 0;
    // Whether the product has a current offer with a running sale action.
    virtual bool isOnSale(const std::string& product) = 0;

protected:
    ArrangeOffers() = default;
};

class WidgetArrange : public Widget, public EventListener {
public:
    WidgetArrange();
    explicit WidgetArrange(const std::string& name);
    ~WidgetArrange() override;
    void loadFromXml(const std::string& filePath, const TiXmlElement* element) override;
    void willAppear() override;
    bool onEvent(Event* event) override;
    void arrange();

    const std::string& getContainerName() const { return m_containerName; }
    const ofPoint& getSpring() const { return m_spring; }

private:
    void updateItemStates(Widget& container);

    std::string m_containerName;
    Widget* m_container = nullptr;  // not owned; looked up at every arrangement
    ofPoint m_spring{0, 0, 0};
};

class TabWidget : public Widget, public KButtonDelegate {
public:
    TabWidget() = default;
    explicit TabWidget(const std::string& name) : Widget(name) {}
    void willAppear() override;
    void buttonClicked(KButton* button) override;
    const std::vector<KButton*>& tabs() const { return m_tabs; }

private:
    std::vector<KButton*> m_tabs;  // not owned: children of this widget
};
