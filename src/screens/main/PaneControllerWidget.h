#pragma once
// A container that shows one of its named children (its pages) at a time and switches between
// them through a switch controller of its own, with the same switch animations as whole layouts.
// Pages change by a call, by the command "change" to its registered handler name, or by the event
// its XML names ("events"): a KEvent's {"page": ...} or a text list [page, animation]. While it is
// shown only the current page (and, during a switch, the outgoing one) is a child; the other
// pages wait outside the tree and come back as children when it disappears. Layout tag
// "PaneController". Main thread only.

#include <map>
#include <string>
#include <vector>

#include "core/Command.h"
#include "core/Event.h"
#include "ui/ChangeWidgetController.h"
#include "ui/Widget.h"

class PaneControllerWidget;

class PaneControllerWidgetDelegate {
public:
    virtual ~PaneControllerWidgetDelegate() = default;
    // Before every page change.
    virtual void paneWillChange(PaneControllerWidget* controller, const std::string& page) = 0;
};

class PaneControllerWidget : public Widget,
                             public ChangeWidgetControllerDelegate,
                             public EventListener,
                             public CommandHandler {
public:
    PaneControllerWidget() = default;
    explicit PaneControllerWidget(const std::string& name) : Widget(name) {}
    // Pages waiting outside the tree go with it (those it owns are deleted).
    ~PaneControllerWidget() override;

    // "events" and "handler" (both "" by default).
    void loadFromXml(const std::string& filePath, const TiXmlElement* element) override;
    void willAppear() override;
    void didDisappear() override;
    void update(double dtMs) override;
    // The outgoing page, then the current one, inside the own transform; the children are not
    // drawn otherwise.
    void draw() override;
    // Takes nothing while a switch is queued or running.
    bool mousePressed(const ofPoint& point) override;

    // A request made while a switch runs is dropped, not queued.
    virtual void showPage(const std::string& page, const std::string& animation);
    bool isSwitching() const;

    void widgetWillChange(ChangeWidgetController* controller, const std::string& name) override;
    void widgetDidChange(ChangeWidgetController* controller, const std::string& name) override;
    Widget* findWidget(ChangeWidgetController* controller, const std::string& name) override;
    Widget* acquireWidget(ChangeWidgetController* controller, const std::string& name) override;
    void releaseWidget(ChangeWidgetController* /*controller*/, const std::string& /*name*/) override {}

    // Never consumes the event.
    bool onEvent(Event* event) override;
    // "change" page [animation]; true when it had a page.
    bool handleCommand(const std::string& name, const std::vector<std::string>& params) override;

    void setDelegate(PaneControllerWidgetDelegate* delegate) { m_delegate = delegate; }
    const std::string& getCurrentPage() const { return m_currentPage; }
    const std::string& getEventsName() const { return m_eventsName; }
    const std::string& getHandlerName() const { return m_handlerName; }
    Widget* findPage(const std::string& name) const;
    ChangeWidgetController& switcher() { return m_switcher; }

private:
    // Takes the child out without deleting it.
    void detachPage(Widget* page);

    std::map<std::string, Widget*> m_panes;  // not owned: the pages, in or out of the tree
    std::string m_currentPage;
    Widget* m_outgoing = nullptr;  // not owned; a page being replaced
    ChangeWidgetController m_switcher;
    std::string m_initialPage;
    std::string m_eventsName;
    std::string m_handlerName;
    PaneControllerWidgetDelegate* m_delegate = nullptr;  // not owned
    bool m_switcherBound = false;
};
