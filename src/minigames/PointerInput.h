#pragma once
// The pointer entries both mini-game widgets share. The Widget base sees each event first (its
// children may take a press); the game's own handler then gets the point in the widget's local
// space, truncated to whole units. Game: a Widget with pointerPressed/Dragged/Released(int, int).

#include "kit/ofTypes.h"
#include "ui/Widget.h"

namespace minigame_pointer {

// True when a child took the press, else the game's answer for a press inside the bounds.
template <class GameWidget>
bool pressed(GameWidget& game, const ofPoint& point) {
    if (game.Widget::mousePressed(point)) return true;
    const ofPoint local = game.toLocal(point);
    if (!game.hitTestLocal(local)) return false;
    return game.pointerPressed(static_cast<int>(local.x), static_cast<int>(local.y));
}

template <class GameWidget>
bool dragged(GameWidget& game, const ofPoint& point) {
    game.Widget::mouseDragged(point);
    const ofPoint local = game.toLocal(point);
    return game.pointerDragged(static_cast<int>(local.x), static_cast<int>(local.y));
}

template <class GameWidget>
bool released(GameWidget& game, const ofPoint& point) {
    game.Widget::mouseReleased(point);
    const ofPoint local = game.toLocal(point);
    return game.pointerReleased(static_cast<int>(local.x), static_cast<int>(local.y));
}

}  // namespace minigame_pointer
