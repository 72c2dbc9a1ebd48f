/*
 * Connects the element list to whatever takes its picks. The panel looks up the game widget in the
 * current layout at each appearance and makes it the list's delegate directly. The portrait screen
 * instead leaves the picked name in a message queue and sends a command to go back.
 */
#include "screens/menus/LayoutAlphabetView.h"

#include "core/Command.h"
#include "core/Localization.h"
#include "core/MessageBoard.h"
#include "core/IAppInterface.h"
#include "screens/main/AlphabetWidget.h"
#include "screens/main/BaseGroupLandscapeGameWidget.h"
#include "ui/LayoutManager.h"
#include "ui/WidgetHost.h"

namespace {

constexpr char kSelectQueue[] = "SELECT_ELEMENT";

Layout* currentLayout(WidgetHost* host) {
    LayoutManager* layouts = host ? host->getLayoutManager() : nullptr;
    IAppInterface* ui = IAppInterface::instance();
    if (!layouts || !ui) return nullptr;
    return layouts->findLayout(ui->getCurrentLayoutName());
}

}  // namespace

void LayoutAlphabetView::willAppear() {
    Widget::willAppear();
    Layout* layout = currentLayout(host());
    if (!layout) return;
    auto* game = dynamic_cast<BaseGroupLandscapeGameWidget*>(layout->findChild("game", true));
    auto* list = dynamic_cast<AlphabetWidget*>(findChild("search", false));
    Widget* index = findChild("index", false);
    if (!list) return;
    // Without a game widget the list keeps the delegate it had, and the index is still wired
    // below.
    if (game) list->setElementDelegate(game);
    if (!index) return;
    const Localization* localization = mainLocalization();
    if (!localization || !localization->isLanguageLoaded()) {
        index->setVisible(false);
        return;
    }
    list->setIndexWidget(index);
    index->setButtonDelegate(list, false);
    list->rebuild();
}

bool LayoutAlphabetViewPortrait::handleCommand(const std::string& name, const std::vector<std::string>& params) {
    if (name != "selectElement") return false;
    if (!params.empty()) {
        if (MessageBoard* board = widgetBoard()) board->addMessage(kSelectQueue, params.front());
    }
    // Comes after the post, so the name is already queued when the command is carried out.
    widgetCommands().dispatch(Command("layout", {"back"}, ""));
    return true;
}
