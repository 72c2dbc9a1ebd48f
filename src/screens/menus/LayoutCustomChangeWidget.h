#pragma once
// A full-screen layout that shows other layouts of the index (pages) inside one of its widgets,
// switched by a layout switcher of its own: "on_left"/"on_right" [page, container] open a page in
// the named container and hide the covered widgets; "back" returns to the previous page of the
// switcher's history or leaves the layout. The open page takes the commands of "cur_sublayout".
// Subclasses register with the class factory; this one does not. Main thread only.

#include <string>
#include <vector>

#include "ui/ChangeWidgetController.h"
#include "ui/Layout.h"

class LayoutManager;

class LayoutCustomChangeWidget : public Layout, public ChangeWidgetControllerDelegate {
public:
    // No layout has this name: switching to it closes the open page.
    static constexpr const char* kNoPage = " ";
    static constexpr const char* kSubLayoutHandler = "cur_sublayout";

    LayoutCustomChangeWidget();
    ~LayoutCustomChangeWidget() override;

    // Closes the open page and shows every covered widget again.
    void didDisappear() override;
    void update(double dtMs) override;
    bool handleCommand(const std::string& name, const std::vector<std::string>& params) override;
    // Shows or hides the covered widgets; showing them also empties the list.
    virtual void setCoveredVisible(bool visible);

    void widgetWillChange(ChangeWidgetController* controller, const std::string& name) override;
    void widgetDidChange(ChangeWidgetController*, const std::string&) override {}
    Widget* findWidget(ChangeWidgetController* controller, const std::string& name) override;
    // The page goes into the container widget when it exists.
    Widget* acquireWidget(ChangeWidgetController* controller, const std::string& name) override;
    // Detached from its container, not deleted; the layout manager keeps it.
    void releaseWidget(ChangeWidgetController* controller, const std::string& name) override;

    const std::string& getCurrentPage() const { return m_currentPage; }
    ChangeWidgetController& pageSwitcher() { return m_pageSwitcher; }
    std::vector<Widget*>& coveredWidgets() { return m_coveredWidgets; }

protected:
    LayoutManager* layouts() const;

    std::vector<Widget*> m_coveredWidgets;  // not owned: widgets of this layout
    std::string m_currentPage;
    std::string m_pageContainer;
    ChangeWidgetController m_pageSwitcher;
};
