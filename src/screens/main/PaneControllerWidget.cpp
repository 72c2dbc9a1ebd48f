/*
 * Shows one named child at a time by keeping its own map of pages and letting a switch controller
 * drive the changes. Calls, commands and events all end in showPage, which hands a request to the
 * switcher; the switcher then calls back into the pane to look pages up and to report the start
 * and end of a change. Those callbacks move pages in and out of the child list, so the map is what
 * keeps a waiting page reachable. The map is built in willAppear and emptied in didDisappear, and
 * page names resolve only between the two.
 */
#include "screens/main/PaneControllerWidget.h"

#include <cstdlib>

#include "core/EventPayload.h"
#include "core/JsonDocument.h"
#include "core/JsonNode.h"
#include "core/XmlUtils.h"
#include "ui/WidgetHost.h"

namespace {

const char* const kHintPage = "hint1";
const char* const kHintsPage = "hints";
const char* const kBackPage = "back";
const char* const kOpenHintDialogEvent = "event_open_hint_dialog";

}  // namespace

PaneControllerWidget::~PaneControllerWidget() {
    if (EventManager::exists()) EventManager::instance().removeListenerFromAll(this);
    if (!m_handlerName.empty() && CommandRegistry::exists())
        CommandRegistry::instance().unregisterHandler(m_handlerName, this);
    // Pages outside the tree have no parent to delete them.
    for (auto& [name, page] : m_panes) {
        // A page still in the tree is left to its parent; deleting it here as well would free it
        // twice.
        if (page && !page->getParent() && page->isOwned()) delete page;
    }
}

void PaneControllerWidget::loadFromXml(const std::string& filePath, const TiXmlElement* element) {
    Widget::loadFromXml(filePath, element);
    // With the name cleared, the next willAppear takes the first child of the newly loaded layout
    // as the initial page.
    m_initialPage.clear();
    m_eventsName = xmlAttrString(element, "events", "");
    m_handlerName = xmlAttrString(element, "handler", "");
}

Widget* PaneControllerWidget::findPage(const std::string& name) const {
    auto it = m_panes.find(name);
    return it == m_panes.end() ? nullptr : it->second;
}

void PaneControllerWidget::detachPage(Widget* page) {
    if (!page || !page->getParent()) return;
    const bool owned = page->isOwned();
    // Ownership is switched off around removeChild so that the page survives removal, then
    // restored, because the destructor decides by isOwned whether to delete a waiting page.
    page->setOwned(false);
    page->getParent()->removeChild(page);
    page->setOwned(owned);
}

void PaneControllerWidget::willAppear() {
    if (!m_switcherBound) {
        m_switcher.setDelegate(this);
        m_switcherBound = true;
    }
    // The pages switch through this pane's tree: its board and its bus.
    m_switcher.setHost(host());
    for (Widget* child : std::vector<Widget*>(m_children)) {
        if (!child) continue;
        // Set once and kept over later appearances, since pages put back by didDisappear may no
        // longer be in their layout order.
        if (m_initialPage.empty()) m_initialPage = child->getName();
        // Children are keyed by name, so of two with the same name the later one is the page that
        // can be found.
        m_panes[child->getName()] = child;
    }
    for (auto& [name, page] : m_panes) {
        // On the first appearance m_currentPage is still empty, so the named pages all leave the
        // tree and showPage brings the first one back. On a later appearance the current page
        // stays where it is.
        if (name != m_currentPage && page && page->getParent()) detachPage(page);
    }
    Widget::willAppear();
    if (m_switcher.getCurrentName().empty()) {
        showPage(m_initialPage, "");
        // Without an animation the first page is in place at once, so that a page asked for by
        // the screen appearing around the pane is not dropped as a request during a switch.
        m_switcher.update(0);
    }
    widgetEvents().addListener(m_eventsName, this);
    if (!m_handlerName.empty()) widgetCommands().registerHandler(m_handlerName, this);
}

void PaneControllerWidget::didDisappear() {
    widgetEvents().removeListenerFromAll(this);
    if (!m_handlerName.empty()) widgetCommands().unregisterHandler(m_handlerName, this);
    Widget::didDisappear();
    for (auto& [name, page] : m_panes) {
        // Waiting pages become children again before the map is cleared; the next willAppear
        // rebuilds the map from the children and would otherwise lose them.
        if (page && !page->getParent()) addChild(page, 0, true);
    }
    m_panes.clear();
}

void PaneControllerWidget::update(double dtMs) {
    Widget::update(dtMs);
    m_switcher.setHost(host());  // the pane may have moved to another tree
    m_switcher.update(dtMs);
}

void PaneControllerWidget::draw() {
    if (!isVisible()) return;
    pushTransform();
    m_switcher.draw();
    popTransform();
}

// A queued request counts as a switch, so a second showPage before the next update is dropped too.
bool PaneControllerWidget::isSwitching() const {
    return m_switcher.hasPendingRequest() || m_switcher.isSwitching();
}

bool PaneControllerWidget::mousePressed(const ofPoint& point) {
    if (isSwitching()) return false;
    return Widget::mousePressed(point);
}

// The hint page is tested before the same-page case because asking for it again must reload it
// rather than do nothing or toggle.
void PaneControllerWidget::showPage(const std::string& page, const std::string& animation) {
    if (isSwitching()) return;
    const std::string& current = m_switcher.getCurrentName();
    if (page == kHintPage) {
        // Shown again at once, so that the hint page refreshes.
        if (current == kHintPage)
            m_switcher.setLayoutNow(page);
        else
            m_switcher.changeLayout(page, animation);
        return;
    }
    if (page == current) {
        Widget* shown = findWidget(&m_switcher, page);
        // Asking for the page already shown closes it, by going back, if its "toggle" property is
        // a nonzero number and the switcher keeps a history; otherwise the request has no effect.
        if (shown && shown->hasProperty("toggle") && std::atoi(shown->getProperty("toggle").c_str()) != 0 &&
            m_switcher.isHistoryEnabled())
            m_switcher.changeLayout(ChangeWidgetController::kBack, animation);
        return;
    }
    if (page == kBackPage) {
        if (m_switcher.isHistoryEnabled()) m_switcher.changeLayout(ChangeWidgetController::kBack, animation);
    } else {
        m_switcher.changeLayout(page, animation);
    }
    // Reached only when a change was requested: asking for "hints" while it is already shown
    // returns earlier and sends no event.
    if (page == kHintsPage) sendNamedEvent(widgetEvents(), kOpenHintDialogEvent, toEventParam(this), 0);
}

void PaneControllerWidget::widgetWillChange(ChangeWidgetController* /*controller*/, const std::string& name) {
    // The delegate is told first, while getCurrentPage still gives the old page.
    if (m_delegate) m_delegate->paneWillChange(this, name);
    if (name != m_currentPage) {
        Widget* incoming = findPage(name);
        // The old page must be looked up before m_currentPage is overwritten. It stays a child
        // until widgetDidChange, so both pages are in the tree during the switch.
        m_outgoing = findPage(m_currentPage);
        m_currentPage = name;
        if (incoming && !incoming->getParent()) addChild(incoming, 100, true);
    }
    fitSizeToChildrenUpwards();
}

void PaneControllerWidget::widgetDidChange(ChangeWidgetController* /*controller*/, const std::string& /*name*/) {
    if (m_outgoing && m_outgoing != findPage(m_currentPage)) detachPage(m_outgoing);
    m_outgoing = nullptr;
}

Widget* PaneControllerWidget::findWidget(ChangeWidgetController* /*controller*/, const std::string& name) {
    return findPage(name);
}

Widget* PaneControllerWidget::acquireWidget(ChangeWidgetController* /*controller*/, const std::string& name) {
    return findPage(name);
}

bool PaneControllerWidget::onEvent(Event* event) {
    // The empty-name test keeps a pane without "events" from reacting to an event whose name is
    // empty as well.
    if (!event || m_eventsName.empty() || event->param2 == 0 || event->name != m_eventsName) return false;
    if (JsonDocument* document = eventDocument(event)) {
        if (!document->isEmpty()) showPage(document->child("page").getString(), "");
        return false;
    }
    if (const std::vector<std::string>* texts = eventTexts(event)) {
        if (!texts->empty()) showPage(texts->front(), texts->size() > 1 ? (*texts)[1] : std::string());
    }
    return false;
}

bool PaneControllerWidget::handleCommand(const std::string& name, const std::vector<std::string>& params) {
    if (name != "change" || params.empty()) return false;
    showPage(params[0], params.size() > 1 ? params[1] : std::string());
    // True means the command was understood; showPage may still have dropped the request because a
    // switch was running.
    return true;
}
