/*
 * Small stateless helpers through which the menus reach the game flow, the command registry, the
 * application and the layout index. Each call looks its target up again, so nothing here outlives
 * a change of host or application. A missing game flow becomes a null game, which the completed
 * and unlocked checks read as false.
 */
#include "screens/menus/MenuActions.h"

#include "GameFlow/GameFlow.h"
#include "core/Command.h"
#include "game/Game.h"
#include "core/IAppInterface.h"
#include "ui/LayoutManager.h"
#include "ui/WidgetHost.h"

namespace menus {

Game* findGame(WidgetHost* host, const std::string& name) {
    GameFlow* flow = widgetGameFlow(host);
    return flow ? flow->findGame(name) : nullptr;
}

bool isCompleted(WidgetHost* host, const std::string& name) {
    const Game* game = findGame(host, name);
    return game && game->isCompleted();
}

bool isUnlocked(const Game* game) { return game && game->isUnlockedOrByEpisode(); }

bool applicationCommand(WidgetHost* host, const std::string& name, const std::vector<std::string>& params) {
    return widgetCommands(host).dispatch(Command(name, params, ""));
}

void askYesNo(DialogDelegate* delegate, int dialogId, const std::string& textKey) {
    if (IAppInterface* app = IAppInterface::instance())
        app->showMessageBox(delegate, dialogId, textKey, "MESSAGEBOX_YES", "MESSAGEBOX_NO");
}

void switchLayout(const std::string& layout, const std::string& animation) {
    if (IAppInterface* app = IAppInterface::instance()) app->switchLayout(layout, animation);
}

bool knowsLayout(WidgetHost* host, const std::string& layout) {
    // With no host or no index the name cannot be checked, so it counts as known and the caller
    // goes on to try the switch.
    LayoutManager* layouts = host ? host->getLayoutManager() : nullptr;
    return !layouts || layouts->findDescriptor(layout) != nullptr;
}

std::string param(const std::vector<std::string>& params, std::size_t index) {
    return index < params.size() ? params[index] : std::string();
}

}  // namespace menus
