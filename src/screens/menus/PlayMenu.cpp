/*
 * Slides the children of the content container in when the menu appears and out when an episode is
 * clicked, and passes two commands on to the application. willAppear takes one board message to
 * learn which episode was open and builds a slide per child; buttonClicked builds the opposite
 * slides around the clicked episode. Both measure from the rectangle of the layout file, not the
 * current position, so a half-finished slide does not shift the resting places. The slides wait in
 * m_animations, which update advances and didDisappear empties.
 */
#include "screens/menus/PlayMenu.h"

#include <cmath>

#include "GameFlow/GameFlow.h"
#include "anim/WidgetEffectors.h"
#include "core/CSVReader.h"
#include "core/Command.h"
#include "core/MessageBoard.h"
#include "core/IAppInterface.h"
#include "render/ScreenScaler.h"
#include "ui/WidgetHost.h"

namespace {

constexpr float kSlideSeconds = 0.1f;

ofPoint layoutPosition(const Widget* widget) {
    const ofRectangle rect = widget->getXmlRect();
    return ofPoint(rect.x, rect.y, 0);
}

}  // namespace

float PlayMenu::screenHeight() {
    const float h = static_cast<float>(ScreenScaler::instance().designHeight);
    // This value divides the delays in willAppear, so the floor of 1 prevents a division by zero
    // while no design height is set.
    return h >= 1.0f ? h : 1.0f;
}

void PlayMenu::slideTo(Widget* widget, const ofPoint& start, const ofPoint& end, float delaySeconds,
                       const char* modifier) {
    // The widget jumps to its start at once, so it waits there, not at its final place, until the
    // delay is over.
    widget->setPosition(start);
    auto move = EffectorWidgetMove::createMoveTo(widget, end, delaySeconds, kSlideSeconds, Effector::getModifier(modifier));
    m_animations.add(move.release(), true);
}

void PlayMenu::willAppear() {
    Layout::willAppear();
    Widget* content = findChild(kContentName, true);
    if (!content) return;
    content->setButtonDelegate(this, true);

    Widget* selected = nullptr;
    MessageBoard* board = widgetBoard();
    const std::string message = board ? board->popMessage(kMessageQueue) : "";
    if (!message.empty()) {
        CSVReader csv(',', '"');
        csv.parseText(message);
        // A message counts only if it parses to exactly one row, whose first cell is the episode
        // name. Otherwise selected stays null and the plain entrance below runs.
        if (csv.rowCount() == 1) selected = content->findChild(kWidgetPrefix + csv.cell(0, 0), false);
    }

    const float h = screenHeight();
    const ofPoint origin(0, 0, 0);
    for (Widget* child : std::vector<Widget*>(content->getChildren())) {
        const ofPoint p = layoutPosition(child);
        if (selected && child->getName() == selected->getName()) {
            slideTo(child, origin, p, 0.1f, "sindiminish");
        } else if (selected) {
            // Children level with or below the selected one come from below the screen, those
            // above it from the top. The delay grows with the distance: at h = 1000 and 500 units
            // apart it is 0.7 * 0.5 + 0.1 = 0.45 s, so neighbours arrive first.
            const float sy = layoutPosition(selected).y;
            const ofPoint start(p.x, sy <= p.y ? h + 100.0f : -300.0f, 0);
            slideTo(child, start, p, 0.7f * std::fabs(sy - p.y) / h + 0.1f, "sindiminish");
        } else {
            // Without a selection everything drops in from the top, lower rows first: at h = 1000
            // a child at y = 400 waits (1 - 0.5) * 0.7 = 0.35 s, one at y = 0 waits 0.63 s.
            slideTo(child, ofPoint(p.x, -300.0f, 0), p, (1.0f - std::fabs(p.y + 100.0f) / h) * 0.7f, "sindiminish");
        }
    }
}

void PlayMenu::buttonClicked(KButton* button) {
    if (!button || button->getName() == "main_game") return;
    Widget* content = findChild(kContentName, true);
    if (!content) return;
    Widget* selected = content->findChild(kWidgetPrefix + button->getName(), false);
    if (!selected) return;
    const float h = screenHeight();
    const float sy = layoutPosition(selected).y;
    for (Widget* child : std::vector<Widget*>(content->getChildren())) {
        const ofPoint p = layoutPosition(child);
        // Each child leaves on the side it would enter from in willAppear, so the two movements
        // mirror each other; a child level with the selected one goes down.
        ofPoint target(p.x, sy > p.y ? -100.0f : h + 100.0f, 0);
        if (child == selected) target = ofPoint(0, 0, 0);
        child->setPosition(p);
        auto move = EffectorWidgetMove::createMoveTo(child, target, 0.0f, kSlideSeconds, Effector::getModifier("linear"));
        m_animations.add(move.release(), true);
    }
}

bool PlayMenu::handleCommand(const std::string& name, const std::vector<std::string>& params) {
    if (name == "main_game") {
        const std::string layout = params.size() > 0 ? params[0] : std::string();
        const std::string animation = params.size() > 1 ? params[1] : std::string();
        GameFlow* flow = widgetGameFlow();
        const std::string start = flow ? flow->getLibrary().getMainGame() : std::string();
        Game* game = flow ? flow->findGame(start) : nullptr;
        if (game && game->isUnlockedOrByEpisode()) {
            if (IAppInterface* app = IAppInterface::instance()) app->switchLayout(layout, animation);
        } else {
            // Reached for a locked game, and also when there is no game flow or the library's main
            // game is not found; start may then be empty.
            widgetCommands().dispatch(Command("play_episode", {start, animation, "1"}, ""));
        }
        return true;
    }
    if (name == "play_episode") {
        if (params.empty()) return true;
        if (IAppInterface* app = IAppInterface::instance()) app->consumeFirstShowPlanet(params[0]);
        widgetCommands().dispatch(Command("play_episode", params, ""));
        return true;
    }
    return false;
}

void PlayMenu::update(double dtMs) {
    Layout::update(dtMs);
    m_animations.update(dtMs);
}

void PlayMenu::didDisappear() {
    Layout::didDisappear();
    m_animations.clear();
}
