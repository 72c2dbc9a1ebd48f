#pragma once
// What the menus ask of the game flow and the application, each a no-op where the object is
// missing. Main thread only.

#include <string>
#include <vector>

class Game;
class DialogDelegate;
class WidgetHost;

namespace menus {

// The game of that name in the host's game flow; null when there is none.
Game* findGame(WidgetHost* host, const std::string& name);
// The game exists and is completed.
bool isCompleted(WidgetHost* host, const std::string& name);
// Unlocked by itself or by its game-list entry.
bool isUnlocked(const Game* game);
// The application's command (handler "") with the parameters, through the host's registry; false
// when nobody took it.
bool applicationCommand(WidgetHost* host, const std::string& name, const std::vector<std::string>& params);
// A yes/no question in the default message box.
void askYesNo(DialogDelegate* delegate, int dialogId, const std::string& textKey);
void switchLayout(const std::string& layout, const std::string& animation);
// Whether the host's layout index names the layout; true when there is no index to ask.
bool knowsLayout(WidgetHost* host, const std::string& layout);
// The parameter at the index, "" past the end.
std::string param(const std::vector<std::string>& params, std::size_t index);

}  // namespace menus
