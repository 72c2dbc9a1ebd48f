#pragma once
// The landscape play menu ("PlayMenuLandscape"): fixed item buttons on the left (containers
// "button_..." holding buttons "item_" + a sub-page name) and, inside the child "right", one
// sub-page at a time: another layout of the index ("MainGameMenu" first), switched by a private
// layout switcher on the command "on_right". The item button of the shown sub-page is in the state
// "selected", and the handler name "cur_sublayout" addresses the shown sub-page. Main thread only.

#include <string>
#include <vector>

#include "core/Event.h"
#include "ui/ChangeWidgetController.h"
#include "ui/KButton.h"
#include "ui/Layout.h"

class LayoutManager;

class PlayMenuLandscape : public Layout, public EventListener, public ChangeWidgetControllerDelegate {
public:
    static constexpr const char* kRightQueue = "PLAY_MENU_RIGHT";
    static constexpr const char* kDefaultPage = "MainGameMenu";
    static constexpr const char* kSubLayoutHandler = "cur_sublayout";

    PlayMenuLandscape();
    ~PlayMenuLandscape() override;

    void willAppear() override;
    void didAppear() override;
    // The shown sub-page is remembered for the next appearance.
    void didDisappear() override;
    void update(double dtMs) override;
    // "on_right" (sub-page name): true with a name, false without; any other command false.
    bool handleCommand(const std::string& name, const std::vector<std::string>& params) override;
    // Shows the remembered sub-page ("MainGameMenu" when none); never consumes the event.
    bool onEvent(Event* event) override;

    void widgetWillChange(ChangeWidgetController* controller, const std::string& name) override;
    void widgetDidChange(ChangeWidgetController* /*controller*/, const std::string& /*name*/) override {}
    Widget* findWidget(ChangeWidgetController* controller, const std::string& name) override;
    // The page is placed inside "right".
    Widget* acquireWidget(ChangeWidgetController* controller, const std::string& name) override;
    // The page leaves "right" without being deleted; the layout manager keeps it.
    void releaseWidget(ChangeWidgetController* controller, const std::string& name) override;

    const std::string& getCurrentPage() const { return m_currentPage; }
    const std::string& getRememberedPage() const { return m_rememberedPage; }
    ChangeWidgetController& getSwitcher() { return m_switcher; }
    const std::vector<KButton*>& getItemButtons() const { return m_itemButtons; }

private:
    LayoutManager* layouts() const;

    std::string m_currentPage;
    std::string m_rememberedPage;
    ChangeWidgetController m_switcher;
    std::vector<KButton*> m_itemButtons;  // not owned; children of the "button_" containers
};
