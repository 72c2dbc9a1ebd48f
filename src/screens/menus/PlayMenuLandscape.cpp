/*
 * Shows one sub-page at a time inside the menu and keeps the item buttons and the command handler
 * in step with it. Requests arrive as the left-page event, a board message or the command
 * "on_right", and end in m_switcher, which calls back here to find, acquire and release pages.
 * willAppear must register the listener before didAppear sends the event that brings up the first
 * page. On disappearing the page is remembered and then released, so the next appearance can
 * restore it.
 */
#include "screens/menus/PlayMenuLandscape.h"

#include "core/EventNames.h"
#include "core/MessageBoard.h"
#include "ui/LayoutManager.h"
#include "ui/WidgetHost.h"

namespace {

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

PlayMenuLandscape::PlayMenuLandscape() { m_switcher.setDelegate(this); }

// The sub-page is not owned: deleting "right" only detaches it, and the layout manager, which may
// be the one deleting this menu, keeps it. Leaving the bus is the listener base's.
PlayMenuLandscape::~PlayMenuLandscape() = default;

LayoutManager* PlayMenuLandscape::layouts() const {
    WidgetHost* tree = host();
    return tree ? tree->getLayoutManager() : nullptr;
}

void PlayMenuLandscape::willAppear() {
    Layout::willAppear();
    // The list is rebuilt on each appearance, since it holds bare pointers to children; without
    // the clear, buttons would be entered twice.
    m_itemButtons.clear();
    for (Widget* child : getChildren()) {
        if (!startsWith(child->getName(), "button_")) continue;
        child->setVisible(false);
        for (Widget* item : child->getChildren()) {
            auto* button = dynamic_cast<KButton*>(item);
            if (button && startsWith(button->getName(), "item_")) m_itemButtons.push_back(button);
        }
    }
    widgetEvents().addListener(kEventPlayMenuLeftPageLoaded, this);
}

void PlayMenuLandscape::didAppear() {
    Layout::didAppear();
    // The event is sent only while the switcher shows nothing. A page named on the board is
    // requested after it, so it takes precedence over the remembered one.
    if (m_switcher.getCurrentName().empty()) sendNamedEvent(widgetEvents(), kEventPlayMenuLeftPageLoaded, 0, 0);
    MessageBoard* board = widgetBoard();
    const std::string page = board ? board->popMessage(kRightQueue) : "";
    if (!page.empty()) handleCommand("on_right", {page});
}

bool PlayMenuLandscape::onEvent(Event* /*event*/) {
    if (m_rememberedPage.empty()) m_rememberedPage = kDefaultPage;
    m_switcher.changeLayout(m_rememberedPage, std::string());
    return false;
}

bool PlayMenuLandscape::handleCommand(const std::string& name, const std::vector<std::string>& params) {
    if (name != "on_right" || params.empty()) return false;
    // Asking for the page already shown starts no switch but still counts as handled.
    if (params[0] != m_switcher.getCurrentName()) m_switcher.changeLayout(params[0], std::string());
    return true;
}

void PlayMenuLandscape::widgetWillChange(ChangeWidgetController* controller, const std::string& name) {
    if (name == m_currentPage) return;
    Widget* page = findWidget(controller, name);
    auto* layout = dynamic_cast<Layout*>(page);
    if (layout) {
        // Commands addressed to the handler name must reach the new page. If no layout is found
        // under the name, the entry is removed so that it does not keep pointing at the previous
        // page.
        widgetCommands().registerHandler(kSubLayoutHandler, layout);
    } else {
        widgetCommands().unregisterHandler(kSubLayoutHandler, nullptr);
    }
    m_currentPage = name;
    // By default page "MainGameMenu" selects the button "item_MainGameMenu". A page can name
    // another button in its property "btn_selected", for instance when it has no button of its
    // own.
    std::string selected = "item_" + name;
    if (page && page->hasProperty("btn_selected")) selected = page->getPropertyOr("btn_selected", selected);
    for (KButton* button : m_itemButtons) button->setState(button->getName() == selected ? "selected" : "");
}

Widget* PlayMenuLandscape::findWidget(ChangeWidgetController* /*controller*/, const std::string& name) {
    LayoutManager* manager = layouts();
    return manager ? manager->findLayout(name) : nullptr;
}

// Each acquireLayout here is paired with the releaseLayout in releaseWidget. Without a child
// "right" the page is still returned, but it is not placed in the tree.
Widget* PlayMenuLandscape::acquireWidget(ChangeWidgetController* /*controller*/, const std::string& name) {
    LayoutManager* manager = layouts();
    Layout* page = manager ? manager->acquireLayout(name) : nullptr;
    if (page) {
        if (Widget* right = findChild("right", true)) right->addChild(page, 0, true);
    }
    return page;
}

void PlayMenuLandscape::releaseWidget(ChangeWidgetController* /*controller*/, const std::string& name) {
    LayoutManager* manager = layouts();
    if (!manager) return;
    if (Layout* page = manager->findLayout(name)) {
        if (Widget* parent = page->getParent()) {
            const bool owned = page->isOwned();
            // The owned flag is cleared around removeChild so that detaching does not delete the
            // page, then restored. The page has left the tree before the manager gets it back.
            page->setOwned(false);
            parent->removeChild(page);
            page->setOwned(owned);
        }
    }
    manager->releaseLayout(name);
}

void PlayMenuLandscape::update(double dtMs) {
    Layout::update(dtMs);
    // The menu's tree knows its host only once it is in place.
    m_switcher.setHost(host());
    m_switcher.update(dtMs);
}

void PlayMenuLandscape::didDisappear() {
    widgetEvents().removeListenerFromAll(this);
    // This must come before the switch to the empty name, because widgetWillChange then overwrites
    // m_currentPage with that name.
    m_rememberedPage = m_currentPage;
    m_switcher.changeLayout(std::string(), std::string());
    // A step of zero time lets the switcher act on the empty name now, while the menu is still in
    // place, without waiting for a later frame.
    update(0.0);
    Layout::didDisappear();
}
