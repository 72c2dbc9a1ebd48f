/*
 * Connects the match-three board to the surrounding game: its XML sizes, HUD commands, start and
 * finish events, and pointer input. Appearing only marks a restart as pending; the first update
 * performs it, and nothing is drawn before then. Disappearing unregisters the commands and saves
 * the state before the base class takes its turn, and the finish event follows in didDisappear.
 */
#include "minigames/directmatch/Zozeride.h"

#include <string>

#include "GameFlow/GameFlow.h"
#include "core/Event.h"
#include "core/EventPayload.h"
#include "core/JsonDocument.h"
#include "core/XmlUtils.h"
#include "game/Game.h"
#include "minigames/MiniGameFunctions.h"
#include "minigames/PointerInput.h"
#include "ui/KButton.h"

namespace {

std::int32_t appTime(const Widget& widget) { return static_cast<std::int32_t>(widget.widgetClock()); }

void sendGameEvent(const char* name, Zozeride* sender, const std::string& json) {
    // Document and event are locals, so the payload is valid only while sendEvent runs.
    JsonDocument document(json);
    DocumentEvent event(name, toEventParam(sender), &document);
    EventManager::instance().sendEvent(&event);
}

}  // namespace

void Zozeride::loadFromXml(const std::string& filePath, const TiXmlElement* element) {
    LayoutMatchDirect::loadFromXml(filePath, element);
    if (!element) return;
    gridWidth = boardSizeAttr(element, "grid_width", gridWidth, kMaxBoardSide, filePath);
    gridHeight = boardSizeAttr(element, "grid_height", gridHeight, kMaxBoardSide, filePath);
    // The default of -1 marks a size that was not given, in which case cellSize stays as it was; a
    // given size makes square cells.
    const int cell = boardSizeAttr(element, "cell_size", -1, kMaxCellSize, filePath);
    if (cell > 0) cellSize = {cell, cell};
}

void Zozeride::willAppear() {
    LayoutMatchDirect::willAppear();
    if (GameFlow* flow = widgetGameFlow()) flow->leaveCurrentGame(kGameName);
    restartPending = true;
    CommandRegistry::instance().registerHandler(kGameName, &m_hudCommands);
    sendGameEvent("e_start_mini_games", this,
                  std::string("{\"game\":\"") + kGameName + "\",\"time\":" + std::to_string(appTime(*this)) + "}");
}

void Zozeride::willDisappear() {
    CommandRegistry::instance().unregisterHandler(kGameName, &m_hudCommands);
    saveState();
    LayoutMatchDirect::willDisappear();
}

void Zozeride::didDisappear() {
    GameFlow* flow = widgetGameFlow();
    // The reported score is read from the flow's current game, looked up by name, and not from the
    // board's running values.
    const int saved = Game::getSavedScore(flow ? flow->findGame(flow->getCurrentGameName()) : nullptr);
    sendGameEvent("e_finish_mini_games", this,
                  std::string("{\"game\":\"") + kGameName + "\",\"time\":" + std::to_string(appTime(*this)) +
                      ",\"score\":" + std::to_string(saved) + "}");
    LayoutMatchDirect::didDisappear();
}

bool Zozeride::HudCommands::handleCommand(const std::string& name, const std::vector<std::string>& params) {
    if (name == "leave") {
        // The optional first parameter names the tool bar button that leave should press; other
        // commands go to the board as HUD buttons.
        m_owner.leave(params.empty() ? std::string() : params.front());
        return true;
    }
    m_owner.hudButtonPressed(name);
    return true;
}

void Zozeride::leave(const std::string& boardButton) {
    // Only in states 0 and 1 does leaving go through the board's own back button; in any other
    // state the general "back" command is dispatched at once.
    if (gameState != 0 && gameState != 1) {
        widgetCommands().dispatch(Command("back", {}, ""));
        return;
    }
    // The tool bar's button also swaps the bar back; without it the board at least shows again.
    Widget* layout = getParent();
    // A missing parent, an empty name, or a child that is not a KButton all end in the fallback
    // below.
    auto* button = layout && !boardButton.empty() ? dynamic_cast<KButton*>(layout->findChild(boardButton, true)) : nullptr;
    if (button) {
        button->showPressed();
    } else {
        hudButtonPressed("back");
    }
}

void Zozeride::drawSelf() {
    if (!restartPending) LayoutMatchDirect::drawSelf();
}

bool Zozeride::mousePressed(const ofPoint& point) { return minigame_pointer::pressed(*this, point); }
void Zozeride::mouseDragged(const ofPoint& point) { minigame_pointer::dragged(*this, point); }
bool Zozeride::mouseReleased(const ofPoint& point) { return minigame_pointer::released(*this, point); }

void Zozeride::update(double dtMs) {
    if (restartPending) {
        // Cleared before the call, so a restart requested from within restart() is kept for the
        // next update. The base update then already works on the restarted board.
        restartPending = false;
        restart();
    }
    LayoutMatchDirect::update(dtMs);
}
