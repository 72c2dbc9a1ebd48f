#pragma once
// PageController ("PageController") shows one of its direct children, the current page, and hides
// the others; an event named in the layout switches to the page whose name its text list starts
// with. ProductID ("ProductID") fills its "value" label with the build and device line: version,
// revision, game type, game id, platform, store and device id, separated by "/". Main thread only.

#include <string>

#include "core/Event.h"
#include "ui/Widget.h"

class PageController : public Widget, public EventListener {
public:
    PageController() = default;
    explicit PageController(const std::string& name) : Widget(name) {}
    void loadFromXml(const std::string& filePath, const TiXmlElement* element) override;
    void willAppear() override;
    void willDisappear() override;
    // Takes the first text of the event's text list; nothing for other payloads.
    bool onEvent(Event* event) override;
    // Nothing for an empty name, the current page or a name no direct child has.
    void switchPage(const std::string& name);

    const std::string& getCurrentPage() const { return m_currentPage; }
    const std::string& getStartPage() const { return m_startPage; }

private:
    void showPages();

    bool m_reset = false;
    std::string m_startPage;
    std::string m_currentPage;
    std::string m_eventName;
};

class ProductID : public Widget {
public:
    ProductID() = default;
    explicit ProductID(const std::string& name) : Widget(name) {}
    void willAppear() override;
    // From the host's device; "" without a device.
    std::string buildText() const;
};
