// The falling-blocks screen's life and its pointer input: the layout attributes, appearing and
// disappearing with the start and finish events, drags that move the falling piece, strokes that
// drop it (with a trail), taps that swap it, the tutorial's taps and the "swap" command.
#include <cmath>
#include <cstdint>
#include <string>

#include "GameFlow/GameFlow.h"
#include "core/Command.h"
#include "core/Event.h"
#include "core/Installed.h"
#include "core/EventPayload.h"
#include "core/JsonDocument.h"
#include "core/XmlUtils.h"
#include "game/Game.h"
#include "minigames/MiniGameFunctions.h"
#include "minigames/PointerInput.h"
#include "minigames/fallingblocks/VuvurIzed.h"
#include "render/GraphicEffectors.h"
#include "render/ImageManager.h"
#include "render/ScalingImage.h"

namespace {

constexpr const char* kSmoke1 = "minigames/smoke01.png";
constexpr const char* kSmoke2 = "minigames/smoke02.png";
constexpr const char* kFallTrace = "minigames/fall_trace.png";
// A vertical move of this many units between two drag events drops the piece.
constexpr int kDropStroke = 52;
// A release nearer its press than this (and soon enough) is a tap.
constexpr float kTapDistance = 15;

std::int32_t appTime(const Widget& widget) { return static_cast<std::int32_t>(widget.widgetClock()); }

void sendGameEvent(const char* name, VuvurIzed* sender, const std::string& json) {
    JsonDocument document(json);  // lives only while the event is delivered
    DocumentEvent event(name, toEventParam(sender), &document);
    EventManager::instance().sendEvent(&event);
}

}  // namespace

// --- The screen ------------------------------------------------------------------------------------

void VuvurIzed::loadFromXml(const std::string& filePath, const TiXmlElement* element) {
    Widget::loadFromXml(filePath, element);
    if (!element) return;
    gridWidth = boardSizeAttr(element, "grid_width", gridWidth, kMaxBoardSide, filePath);
    gridHeight = boardSizeAttr(element, "grid_height", gridHeight, kMaxBoardSide, filePath);
    const int cell = boardSizeAttr(element, "cell_size", -1, kMaxCellSize, filePath);
    if (cell > 0) cellWidth = cellHeight = cell;
}

void VuvurIzed::willAppear() {
    Widget::willAppear();
    smokeImages.clear();
    if (ImageManager* images = Installed<ImageManager>::get()) {
        smokeImages.push_back(images->getImage(kSmoke1));
        smokeImages.push_back(images->getImage(kSmoke2));
        fallTraceImage = images->getImage(kFallTrace);
    }
    if (GameFlow* flow = widgetGameFlow()) flow->leaveCurrentGame(kGameName);
    restartPending = true;
    CommandRegistry::instance().registerHandler(kGameName, this);
    sendGameEvent("e_start_mini_games", this,
                  std::string("{\"game\":\"") + kGameName + "\",\"time\":" + std::to_string(appTime(*this)) + "}");
}

void VuvurIzed::willDisappear() {
    CommandRegistry::instance().unregisterHandler(kGameName, this);
    stopAndSave();
    Widget::willDisappear();
}

void VuvurIzed::didDisappear() {
    if (ImageManager* images = Installed<ImageManager>::get()) {
        images->releaseImage(kSmoke1);
        images->releaseImage(kSmoke2);
        images->releaseImage(kFallTrace);
    }
    smokeImages.clear();
    fallTraceImage = nullptr;
    GameFlow* flow = widgetGameFlow();
    // The flow's current game is this game's record while the screen shows; without a flow, the record itself.
    const int saved = Game::getSavedScore(flow ? flow->findGame(flow->getCurrentGameName()) : game);
    sendGameEvent("e_finish_mini_games", this,
                  std::string("{\"game\":\"") + kGameName + "\",\"time\":" + std::to_string(appTime(*this)) +
                      ",\"score\":" + std::to_string(saved) + "}");
    Widget::didDisappear();
}

bool VuvurIzed::mousePressed(const ofPoint& point) { return minigame_pointer::pressed(*this, point); }
void VuvurIzed::mouseDragged(const ofPoint& point) { minigame_pointer::dragged(*this, point); }
bool VuvurIzed::mouseReleased(const ofPoint& point) { return minigame_pointer::released(*this, point); }

void VuvurIzed::keyPressed(int /*key*/) {}

// --- The pointer -------------------------------------------------------------------------------------

bool VuvurIzed::pointerPressed(int x, int y) {
    pointerDown = true;
    pressPoint = ofPoint(static_cast<float>(x), static_cast<float>(y));
    if (pauseDepth > 0) return gameState == kPlaying && tutorial.isRunning();  // the release goes to the tutorial
    if (gameState != kPlaying || !fallingPiece || dragging || controlMode != 1) return true;
    currentPoint = previousPoint = pressPoint;
    pressTime = 0;
    dragging = true;
    pieceStartPoint = ofPoint(std::trunc(fallingPiece->position.x), std::trunc(fallingPiece->position.y));
    return true;
}

bool VuvurIzed::pointerDragged(int x, int y) {
    if (pauseDepth > 0 || !fallingPiece || !dragging || controlMode != 1) return false;
    previousPoint = currentPoint;
    currentPoint = ofPoint(static_cast<float>(x), static_cast<float>(y));
    const float dy = currentPoint.y - previousPoint.y;
    if (std::fabs(dy) < static_cast<float>(kDropStroke)) {
        movePieceToward(pieceStartPoint.x + currentPoint.x - pressPoint.x, pieceStartPoint.y + currentPoint.y - pressPoint.y);
        return false;
    }

    // A fast stroke, up or down: the piece goes down its column at once.
    BoardCell landing = cellAt(fallingPiece->position);
    while (landing.first + 1 < grid.height) {
        const GridElement& next = grid.at(landing.first + 1, landing.second);
        if (next.piece || next.isBlocked()) break;
        ++landing.first;
    }
    // The trail runs from the piece's top to the foot of the landing cell; a picture that did not
    // load gives no trail.
    if (fallTraceImage && fallTraceImage->getWidth() > 0 && fallTraceImage->getHeight() > 0) {
        const int width = fallingPiece->getWidth();
        const float top = fallingPiece->position.y - static_cast<float>(fallingPiece->getHeight()) * 0.5f;
        const float bottom = cellCenter(landing).y + static_cast<float>(cellHeight) * 0.5f;
        auto* trail = new graphic::RenderedImage(fallTraceImage);
        trail->setPosition(ofPoint(fallingPiece->position.x, (top + bottom) * 0.5f));
        trail->setScaleX(static_cast<float>(width) / fallTraceImage->getWidth());
        trail->setScaleY((bottom - top) / fallTraceImage->getHeight());
        trail->setAlpha(0);
        trail->addEffector(new graphic::AlphaEffector(graphic::Range{0, 0.07f}, graphic::Range{0, 255}));
        trail->addEffector(new graphic::AlphaEffector(graphic::Range{0.07f, 0.34f}, graphic::Range{255, 0}));
        effects2.push_back(trail);
    }
    stepTimer = stepPeriod;  // a full step due: the piece lands on the next frame
    stepIndex = 0;
    delete aim;
    aim = nullptr;
    // Straight down to the landing cell (the same walk as above, so it stops where the trail ends).
    const bool moved = !movePieceToward(fallingPiece->position.x, cellCenter(landing).y);
    activity.counts[0].first += 1;
    if (moved) playSoundNamed(host(), "move");
    return true;
}

bool VuvurIzed::movePieceToward(float x, float y) {
    if (!fallingPiece || !grid.contains(0, 0)) return true;
    const BoardCell from = cellAt(fallingPiece->position);
    const BoardCell to = cellAt(ofPoint(x, y));
    auto open = [&](int row, int column) {
        const GridElement& cell = grid.at(row, column);
        return !cell.piece && !cell.isBlocked();
    };
    BoardCell at = from;
    if (to.second != at.second) {
        const int step = to.second > at.second ? 1 : -1;
        while (at.second != to.second && open(at.first, at.second + step)) at.second += step;
        fallingPiece->setPosition(ofPoint(cellCenter(at).x, fallingPiece->position.y));
    }
    if (to.first > at.first) {
        while (at.first < to.first && open(at.first + 1, at.second)) ++at.first;
        fallingPiece->setPosition(ofPoint(fallingPiece->position.x, cellCenter(at).y));
    }
    if (at.first + 1 >= grid.height || !open(at.first + 1, at.second)) {
        stepTimer = stepPeriod;  // resting on something: it lands on the next frame
        stepIndex = 0;
    }
    if (at == from) return true;
    updateAim();
    return false;
}

bool VuvurIzed::pointerReleased(int x, int y) {
    const bool pressedHere = pointerDown;
    pointerDown = false;
    const ofPoint point(static_cast<float>(x), static_cast<float>(y));
    if (!pressedHere) {
        // No heads-up button acts in this game: a release on one is only consumed.
        std::vector<graphic::Graphic*> marked;
        hud.findByProperty(marked, 4, "hud");
        for (graphic::Graphic* item : marked)
            if (item->hasProperty(2) && graphic::isPointInside(x, y, *item)) return true;
    }
    if (gameState != kPlaying) return true;
    if (tutorial.isRunning() && tutorialClick(x, y)) return true;
    if (pauseDepth > 0 || !fallingPiece || !dragging) return true;
    dragging = false;
    if (controlMode != 1) return true;
    if (distance(pressPoint, point) < kTapDistance && pressTime <= tapTimeLimit) swapPiece();
    return true;
}

bool VuvurIzed::tutorialClick(int x, int y) {
    if (!tutorial.isRunning()) return false;
    const std::string step = tutorial.currentStep;
    if (!tutorial.click(x, y)) return false;
    if (!tutorial.isRunning()) {
        pauseDepth = std::max(pauseDepth - 1, 0);
        if (step == "startup") spawnPiece();
    }
    return true;
}

bool VuvurIzed::handleCommand(const std::string& name, const std::vector<std::string>& /*params*/) {
    if (!tutorial.isRunning() && name == "swap") swapPiece();
    return false;  // never counted as handled, so others bound to it still hear it
}

void VuvurIzed::swapPiece() {
    if (!fallingPiece || queue.empty()) return;
    MTElement* next = findElementEntry(queue.front());
    if (!next) return;
    const std::string old = fallingPiece->elementName();
    fallingPiece->setEntry(next);
    if (aim) aim->setEntry(next);
    publishSlot(old, 2);
    queue.front() = old;
    // The new element's partners steer the hints.
    partnersOfFalling.clear();
    const bool kidsSafe = isKidsSafeOn();
    for (const std::string& partner : partnersOf(next->definition.name)) {
        if (kidsSafe) {
            const MTElement* other = findElementEntry(partner);
            if (!other || other->definition.Adult) continue;
        }
        partnersOfFalling.push_back(partner);
    }
}
