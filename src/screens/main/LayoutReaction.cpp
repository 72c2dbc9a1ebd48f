/*
 * Builds the icons and timed effectors of the combining animation. setupElements gives each usable
 * source element a spline path to the meeting point, then lays the result icons there, hidden.
 * Both halves share one flight time, so the sources vanish and the results show at the same
 * moment. parseRect stands apart and only turns text into a rectangle.
 */
#include "screens/main/LayoutReaction.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "GameFlow/GameFlow.h"
#include "anim/WidgetEffectors.h"
#include "core/StringUtils.h"
#include "kit/ofLog.h"
#include "platform/host/CrtRand.h"
#include "render/ElementImagesManager2.h"
#include "screens/main/ElementImage.h"

namespace {

// The gap between result icons, design units.
constexpr float kResultGap = 4;

// A range of 0 or less counts as 1, so the remainder is never taken by zero and the answer is then
// 0.
int randomBelow(int range) { return host::crtRand() % std::max(range, 1); }

}  // namespace

// Writes out only on success. Pieces past the fourth are ignored, and a piece that is not a number
// reads as 0, since strtof's end pointer is not asked for.
bool LayoutReaction::parseRect(const std::string& text, ofRectangle& out) {
    std::vector<std::string> pieces;
    split(pieces, text, ",;", true);
    if (pieces.size() < 4) return false;
    out = ofRectangle(std::strtof(pieces[0].c_str(), nullptr), std::strtof(pieces[1].c_str(), nullptr),
                      std::strtof(pieces[2].c_str(), nullptr), std::strtof(pieces[3].c_str(), nullptr));
    return true;
}

void LayoutReaction::setupElements() {
    Widget* elements = findChild("elements", true);
    if (!elements) return;
    const ofPoint c = meetingPoint();
    const ElementImagesManager2* pictures = Installed<ElementImagesManager2>::get();
    const ofPoint largest = pictures ? pictures->elementSize : ofPoint(0, 0, 0);
    // The picture's size comes off because a path point is the corner of an icon, not its centre.
    // A strip 800 wide with pictures of 100 gives x from 0 to 699.
    const int rangeX = static_cast<int>(elements->getRect().width - largest.x);
    const int rangeY = static_cast<int>(elements->getRect().height - largest.y);
    GameFlow* flow = widgetGameFlow();
    Game* game = flow ? flow->findGame(getGameName()) : nullptr;
    const double flight = getFlightTime();

    int index = 0;
    for (const PlacedElement& placed : play().elements) {
        // Counts skipped elements too, so names keep to the position: when element 0 is skipped,
        // the next is still "1" with the effector "e1".
        const int i = index++;
        const ofRectangle rect = placed.rect;
        // An icon that was nowhere (no size) has no start to fly from.
        if (!(rect.width > 0) || !(rect.height > 0)) {
            ofLogError("Reaction") << "element " << i << " of the reaction has no rectangle";
            continue;
        }
        Game::ElementInfo* element = game ? game->findElement(placed.name) : nullptr;
        if (!element) continue;
        const ofPoint start = Widget::convertPointTo(ofPoint(rect.x, rect.y, 0), nullptr, elements);
        auto* icon = new ElementImage(element, std::to_string(i));
        icon->setRect(ofRectangle(start.x, start.y, rect.width, rect.height));
        elements->addChild(icon, 0, true);
        trackWidget(icon);

        auto* flightPath = new EffectorWidgetSplineMove();
        flightPath->setTarget(icon);
        flightPath->points.push_back(start);
        for (int k = 0; k < 2; ++k) {
            const int y = randomBelow(rangeY);
            const int x = randomBelow(rangeX);
            flightPath->points.push_back(ofPoint(static_cast<float>(x), static_cast<float>(y), 0));
        }
        // Half the size comes off so that the icon's centre ends on the meeting point: with c.x
        // 400 and a width of 80 the path ends at x 360.
        flightPath->points.push_back(ofPoint(c.x - rect.width / 2, c.y - rect.height / 2, 0));
        flightPath->setDuration(flight);
        addNamedEffector("e" + std::to_string(i), flightPath, true);
        auto* hide = new EffectorWidgetSetVisible(false);
        hide->setTarget(icon);
        hide->setDelay(flight);
        addEffector(hide, true);
    }

    const std::vector<ReactionResultEntry>& results = getResults();
    const int n = static_cast<int>(results.size());
    for (int k = 0; k < n; ++k) {
        Game::ElementInfo* element = game ? game->findElement(results[k].name) : nullptr;
        // A result the game doesn't know still gets an icon, made from its name, while an unknown
        // source element is skipped above.
        auto* icon = element ? new ElementImage(element, "3") : new ElementImage(results[k].name, "3");
        ofRectangle frame = icon->getRect();
        frame.x = c.x - frame.width / 2;
        frame.y = c.y - frame.height / 2;
        icon->setRect(frame);
        icon->setVisible(false);
        elements->addChild(icon, 0, true);
        trackWidget(icon);
        auto* show = new EffectorWidgetSetVisible(true);
        show->setTarget(icon);
        show->setDelay(flight);
        addEffector(show, true);
        if (n > 1) {
            const ofRectangle bounds = icon->getBounds();
            const float w = bounds.width;
            const float total = static_cast<float>(n) * w + kResultGap * static_cast<float>(n - 1);
            const float offset = static_cast<float>(k) * w + kResultGap * static_cast<float>(std::max(k - 1, 0));
            // Turns a place in the row into a shift from the centred position. With two results
            // 100 wide the total is 204, so the first moves by 102 - 0 - 50 = 52.
            const ofPoint by(total / 2 - offset - w / 2, -bounds.height / 2, 0);
            addEffector(EffectorWidgetMove::createMoveBy(icon, by, static_cast<float>(flight / 1000.0), 1.0f, timeLinear)
                            .release(),
                        true);
        }
    }
}
