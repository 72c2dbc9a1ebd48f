/*
 * Shows one page at a time inside a host layout. A command names the page, the switcher calls back
 * into findWidget, acquireWidget and releaseWidget to get it from the layout manager by name, and
 * widgetWillChange keeps the registered command handler in step with it. The members m_currentPage
 * and m_pageContainer tie these calls together, and kNoPage stands for the closed state, so
 * closing is a switch like any other.
 */
#include "screens/menus/LayoutCustomChangeWidget.h"

#include "core/MessageBoard.h"
#include "core/IAppInterface.h"
#include "ui/LayoutManager.h"
#include "ui/WidgetHost.h"

LayoutCustomChangeWidget::LayoutCustomChangeWidget() {
    // Made by the layout manager, it already has the manager's host to switch its first page with.
    m_pageSwitcher.setHost(host());
    m_pageSwitcher.setDelegate(this);
    m_pageSwitcher.setHistoryEnabled(true);
    // The switcher starts in the closed state. The explicit widgetWillChange call may repeat a
    // name already reported, which does nothing, because an unchanged name returns at once.
    m_pageSwitcher.setLayoutNow(kNoPage);
    widgetWillChange(&m_pageSwitcher, kNoPage);
    Layout::update(0);
    m_pageSwitcher.update(0);
}

LayoutCustomChangeWidget::~LayoutCustomChangeWidget() {
    // The registry is first asked whether it still exists, so that destruction during shutdown
    // does not use one that is gone. The page is passed along because the handler being removed is
    // that page.
    if (CommandRegistry::exists() && CommandRegistry::instance().find(kSubLayoutHandler) &&
        m_currentPage != kNoPage && !m_currentPage.empty())
        if (LayoutManager* manager = layouts())
            if (Layout* page = manager->findLayout(m_currentPage))
                CommandRegistry::instance().unregisterHandler(kSubLayoutHandler, page);
}

LayoutManager* LayoutCustomChangeWidget::layouts() const {
    WidgetHost* tree = host();
    return tree ? tree->getLayoutManager() : nullptr;
}

void LayoutCustomChangeWidget::update(double dtMs) {
    Layout::update(dtMs);
    // The layout's tree knows its host only once it is in place.
    m_pageSwitcher.setHost(host());
    m_pageSwitcher.update(dtMs);
}

void LayoutCustomChangeWidget::setCoveredVisible(bool visible) {
    for (Widget* widget : m_coveredWidgets) widget->setVisible(visible);
    // Hiding keeps the list, since a later show needs it to restore the same widgets. After a show
    // the list must be filled again before the next hide has any effect.
    if (visible) m_coveredWidgets.clear();
}

bool LayoutCustomChangeWidget::handleCommand(const std::string& name, const std::vector<std::string>& params) {
    if (name == "on_left" || name == "on_right") {
        if (params.empty()) return false;
        // This layout's own name alone closes the open page (a page's way back to its menu);
        // another page name alone keeps the container of the page before it.
        if (params.size() == 1 && params[0] == getLayoutName()) {
            m_pageSwitcher.setLayoutNow(kNoPage);
            widgetWillChange(&m_pageSwitcher, kNoPage);
            setCoveredVisible(true);
            return true;
        }
        // Set before the switch, because acquireWidget looks the container up by this name. After
        // {"page_a", "box"}, a plain {"page_b"} also goes into "box".
        if (params.size() > 1) m_pageContainer = params[1];
        setCoveredVisible(false);
        m_pageSwitcher.setLayoutNow(params[0]);
        widgetWillChange(&m_pageSwitcher, params[0]);
        return true;
    }
    if (name == "back") {
        if (MessageBoard* board = widgetBoard()) board->clearMessages("artifact_open_info");
        // A history of one name or none has nothing to return to, so the command then leaves the
        // whole layout.
        if (m_pageSwitcher.isHistoryEnabled() && m_pageSwitcher.history().size() > 1) {
            setCoveredVisible(true);
            m_pageSwitcher.changeLayout(ChangeWidgetController::kBack, "");
            return true;
        }
        if (IAppInterface* ui = IAppInterface::instance()) ui->switchLayout("back", "");
        return true;
    }
    return false;
}

void LayoutCustomChangeWidget::didDisappear() {
    m_pageSwitcher.setLayoutNow(kNoPage);
    widgetWillChange(&m_pageSwitcher, kNoPage);
    update(0);
    setCoveredVisible(true);
    Widget::didDisappear();
}

// For kNoPage the lookup finds no layout, so the handler is removed and kNoPage becomes the
// current name, the value the destructor tests for.
void LayoutCustomChangeWidget::widgetWillChange(ChangeWidgetController* controller, const std::string& name) {
    if (name == m_currentPage) return;
    Widget* page = findWidget(controller, name);
    if (page) {
        widgetCommands().registerHandler(kSubLayoutHandler, dynamic_cast<Layout*>(page));
        page->fitSizeToChildrenUpwards();
    } else {
        widgetCommands().unregisterHandler(kSubLayoutHandler, nullptr);
    }
    m_currentPage = name;
}

Widget* LayoutCustomChangeWidget::findWidget(ChangeWidgetController* /*controller*/, const std::string& name) {
    LayoutManager* manager = layouts();
    return manager ? manager->findLayout(name) : nullptr;
}

// Without a matching container the page is still acquired and returned, but gets no parent here.
Widget* LayoutCustomChangeWidget::acquireWidget(ChangeWidgetController* /*controller*/, const std::string& name) {
    LayoutManager* manager = layouts();
    Layout* page = manager ? manager->acquireLayout(name) : nullptr;
    if (page)
        if (Widget* container = findChild(m_pageContainer, true)) container->addChild(page, 0, true);
    return page;
}

void LayoutCustomChangeWidget::releaseWidget(ChangeWidgetController* /*controller*/, const std::string& name) {
    LayoutManager* manager = layouts();
    if (!manager) return;
    // Detached before the manager takes it back, so that the container does not keep a released
    // page as its child.
    if (Layout* page = manager->findLayout(name)) page->detachFromParent();
    manager->releaseLayout(name);
}
