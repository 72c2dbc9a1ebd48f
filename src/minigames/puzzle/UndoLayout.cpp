/*
 * Plays an undone reaction backwards in three timed steps. willAppear takes the undo message from
 * the board and sends an icon and a particle trail for each known source spiralling to the centre
 * of the field. The command "stage_2" then replaces them with the result icons, which spread into
 * a row, and "end" posts the outcome to the flow and opens the result screen. The steps share the
 * message text, which each parses again, the centre point and the list of created widgets. Effects
 * hold bare pointers to widgets, so they are dropped before the widgets are deleted.
 */
#include "minigames/puzzle/UndoLayout.h"

#include <cmath>
#include <memory>

#include "GameFlow/GameFlow.h"
#include "anim/ActionContainers.h"
#include "anim/ActionKinds.h"
#include "anim/WidgetEffectors.h"
#include "core/JsonDocument.h"
#include "core/JsonNode.h"
#include "core/MessageBoard.h"
#include "game/Game.h"
#include "minigames/puzzle/PuzzleGame.h"
#include "platform/host/CrtRand.h"
#include "screens/main/ElementWidget.h"
#include "screens/main/PaneControllerWidget.h"
#include "ui/ParticleWidget.h"
#include "ui/WidgetHost.h"

namespace {

constexpr float kPi = 3.14159265358979f;

// Rises from 0 to 1 and falls back to 0: a pulse that ends where it began.
float pulse(float t) { return std::sin(t * kPi); }

Game* findGame(const Widget& widget, const std::string& name) {
    GameFlow* flow = widget.widgetGameFlow();
    return flow ? flow->findGame(name) : nullptr;
}

std::unique_ptr<ActionScale> scaleAction(Widget* target, float from, float to, double durationMs) {
    auto scale = std::make_unique<ActionScale>();
    scale->start = ofPoint(from, from, from);
    scale->end = ofPoint(to, to, to);
    scale->setDuration(durationMs);
    scale->setTarget(target);
    return scale;
}

}  // namespace

UndoLayout::UndoLayout() = default;

UndoLayout::~UndoLayout() {
    // The effectors point at widgets of the tree, which goes with the widget part.
    m_effects.clear();
}

std::vector<ofPoint> UndoLayout::spiralPoints(const ofPoint& target, int index, int count, float startAngle) {
    std::vector<ofPoint> points;
    // Sources share the circle evenly: with 4 of them, index 1 starts 90 degrees on from index 0.
    // The test keeps a count of 0 from dividing by zero.
    const float spread = count > 0 ? 360.0f / static_cast<float>(count) * static_cast<float>(index) : 0.0f;
    for (int k = 0; k < kSpiralPoints; ++k) {
        const float degrees = startAngle + spread + kSpiralTurn / kSpiralPoints * static_cast<float>(k);
        const float radians = degrees * kPi / 180.0f;
        // Shrinks in equal steps from just inside the radius to 0: with 10 points the first would
        // lie at 0.9 of the radius and the last on the target. The target itself is added after
        // the loop, so rounding cannot leave the flight short of it.
        const float distance = kSpiralRadius * (1.0f - static_cast<float>(k + 1) / kSpiralPoints);
        points.emplace_back(target.x + std::cos(radians) * distance, target.y + std::sin(radians) * distance, 0.0f);
    }
    points.push_back(target);
    return points;
}

void UndoLayout::deleteCreatedWidgets() {
    // Flights go first, since they point at the widgets deleted below. Effects without that name,
    // such as the delayed commands and the pulse, keep running.
    m_effects.removeNamed("flight");
    for (Widget* widget : m_createdWidgets) {
        if (Widget* parent = widget->getParent()) {
            parent->removeChild(widget);  // owned: deleted
        } else {
            delete widget;
        }
    }
    m_createdWidgets.clear();
}

void UndoLayout::clear() {
    // Drops all effects, not just the flights: the row moves of the result icons have no name and
    // would otherwise outlive their widgets.
    m_effects.clear();
    deleteCreatedWidgets();
    m_message.clear();
}

Widget* UndoLayout::createElementWidget(Widget* parent, int index, const std::string& element) {
    if (!parent) return nullptr;
    auto icon = std::make_unique<ElementWidget>("ele_" + std::to_string(index));
    icon->setElementName(element);
    icon->setShowName(false);
    Widget* raw = icon.get();
    raw->setOwned(true);
    m_createdWidgets.push_back(raw);
    raw->willAppear();
    parent->addChild(icon.release(), kIconZ, true);
    return raw;
}

void UndoLayout::addFlight(Widget* widget, const ofPoint& target, int index, int count, float startAngle) {
    // Reverses the hiding that willAppear does after adding the flight, so the widget is not seen
    // at its starting place before the effects run.
    auto show = std::make_unique<EffectorWidgetSetVisible>(true);
    show->setTarget(widget);
    m_effects.addNamed(show.release(), "flight", true);

    auto fade = std::make_unique<ActionColor>();
    fade->from = 0x00FFFFFF;
    fade->to = 0xFFFFFFFF;
    fade->setDuration(kFadeInMs);
    fade->setTarget(widget);
    m_effects.addNamed(fade.release(), "flight", true);

    auto spiral = std::make_unique<EffectorWidgetSplineMove>();
    spiral->points = spiralPoints(target, index, count, startAngle);
    spiral->setDuration(kFlightMs);
    spiral->setTarget(widget);
    m_effects.addNamed(spiral.release(), "flight", true);
}

void UndoLayout::startReactionPulse() {
    Widget* reaction = findChild("reaction", true);
    if (!reaction) return;
    for (Widget* child : reaction->getChildren()) {
        m_effects.add(scaleAction(child, 0.8f, 1.25f, kRowMs).release(), true);
        auto beat = scaleAction(child, 1.25f, 1.15f, kPulseMs);
        // The scale goes from 1.25 to 1.15 at half time and back to 1.25, so the repeats join
        // without a jump.
        beat->setTimeModifier(pulse);
        auto repeat = ActionRepeat::create(std::move(beat), 0);
        // Waits for the growth above to end at 1.25, where the beat starts.
        repeat->setDelay(kRowMs);
        repeat->setTarget(child);
        m_effects.add(repeat.release(), true);
    }
    m_effects.add(new EffectorWidgetAlpha(reaction, 0.0f, static_cast<float>(kReactionFadeMs / 1000.0), 0.0f, 1.0f),
                  true);
}

void UndoLayout::willAppear() {
    Widget::willAppear();
    // Must come before the message is popped, since clear also empties m_message.
    clear();
    MessageBoard* board = widgetBoard();
    // Popping takes the message off the board, so this copy is what the later steps read.
    m_message = board ? board->popMessage(PuzzleGame::kUndoQueue) : std::string();
    JsonDocument json(m_message);
    const JsonNode root = json.rootNode();
    Game* game = findGame(*this, root.child("game").getString());

    if (auto* statusBar = dynamic_cast<PaneControllerWidget*>(findChild("status_bar", true)); statusBar && game)
        statusBar->showPage(game->getGameType(), "");

    m_field = findChild("field", true);
    if (!m_field) m_field = this;
    const ofRectangle bounds = m_field->getBounds();
    m_centre = ofPoint(bounds.x + bounds.width / 2, bounds.y + bounds.height / 2, 0);

    // One random angle shared by all sources turns the whole pattern and keeps the spacing even.
    const float startAngle = static_cast<float>(host::crtRand() % 360);
    const JsonNode sources = root.child("sources");
    const int count = sources.childCount();
    for (int i = 0; i < count; ++i) {
        const std::string name = sources.at(i).getString();
        if (!game || !game->findElement(name)) continue;  // keeps its slot: the others keep their angles
        Widget* icon = createElementWidget(m_field, i, name);
        auto trail = std::make_unique<ParticleWidget>("par_" + std::to_string(i));
        trail->file = getPropertyOr("particleSystemName", "");
        ParticleWidget* trailRaw = trail.get();
        trailRaw->setOwned(true);
        m_createdWidgets.push_back(trailRaw);
        trailRaw->willAppear();
        m_field->addChild(trail.release(), kTrailZ, true);

        const ofRectangle rect = icon->getRect();
        icon->setPosition(-rect.width / 2, -rect.height / 2);
        // Icons are placed by their corner, so their goal is shifted by half their size: an icon
        // of 80 by 60 with the centre at (300, 200) heads for (260, 170). The trail aims at the
        // centre itself.
        addFlight(icon, ofPoint(m_centre.x - rect.width / 2, m_centre.y - rect.height / 2, 0), i, count, startAngle);
        addFlight(trailRaw, m_centre, i, count, startAngle);
        icon->setVisible(false);
        trailRaw->setVisible(false);
    }

    auto stage2 = std::make_unique<ActionSendCmd>();
    // Delayed by exactly one flight, so the results take over as the icons arrive. It is also sent
    // when no source was flown, so the screen still moves on.
    stage2->command = Command("stage_2", {}, "cur_layout");
    stage2->setDelay(kFlightMs);
    m_effects.add(stage2.release(), true);
    startReactionPulse();
}

void UndoLayout::update(double dtMs) {
    Layout::update(dtMs);
    // Drives the delayed commands as well; without it the screen would stay at its first step.
    m_effects.update(dtMs);
}

void UndoLayout::showResults() {
    deleteCreatedWidgets();
    JsonDocument json(m_message);
    const JsonNode results = json.rootNode().child("results");
    const int n = results.childCount();
    Widget* field = m_field ? m_field : this;
    for (int i = 0; i < n; ++i) {
        Widget* icon = createElementWidget(field, i, results.at(i).child("name").getString());
        if (!icon) continue;
        const ofRectangle rect = icon->getRect();
        const float w = rect.width;
        icon->setPosition(m_centre.x - w / 2, m_centre.y - rect.height / 2);
        // The row is centred: 3 icons 100 wide start together in the middle and move by -(100 +
        // gap), 0 and 100 + gap. It is computed from this icon's own width, so the spacing is even
        // only for icons of equal width.
        const float rowWidth = static_cast<float>(n) * w + static_cast<float>(n - 1) * kRowGap;
        const float left = m_centre.x - rowWidth / 2 + static_cast<float>(i) * (w + kRowGap);
        m_effects.add(EffectorWidgetMove::createMoveBy(icon, ofPoint(left - (m_centre.x - w / 2), 0, 0), 0.0f,
                                                       static_cast<float>(kRowMs / 1000.0), timeLinear)
                          .release(),
                      true);
    }
    auto finish = std::make_unique<ActionSendCmd>();
    finish->command = Command("end", {}, "cur_layout");
    finish->setDelay(kRowMs);
    m_effects.add(finish.release(), true);
}

void UndoLayout::end() {
    JsonDocument json(m_message);
    const JsonNode root = json.rootNode();
    GameFlow* flow = widgetGameFlow();
    if (flow) {
        // The result screen takes typed results from the flow, never from the message board.
        ReactionOutcome outcome;
        outcome.game = root.child("game").getString();
        outcome.isUndo = true;
        for (JsonNode result : root.child("results").children())
            outcome.results.push_back({result.child("name").getString(), false});
        for (JsonNode source : root.child("sources").children()) outcome.sources.push_back(source.getString());
        // Posted before the switch below, so that the outcome is waiting when the result screen
        // appears.
        flow->reactionResults().postResult(std::move(outcome));
    }
    if (WidgetHost* ui = host()) ui->switchLayout("ReactionResult", "");
}

bool UndoLayout::handleCommand(const std::string& name, const std::vector<std::string>& /*params*/) {
    if (name == "stage_2") {
        showResults();
        return true;
    }
    if (name == "end") {
        end();
        return true;
    }
    return false;
}
