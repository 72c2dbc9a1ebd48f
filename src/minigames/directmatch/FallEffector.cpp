/*
 * Moves a falling sprite down by its own growing velocity and ends the fall with a squash and a
 * click. update stores the step, apply turns it into speed and distance, and end adds the landing
 * effects. The click time lives in the board's throttle, so all sprites of one board share it.
 */
#include "minigames/directmatch/FallEffector.h"

#include "minigames/MiniGameFunctions.h"
#include "minigames/directmatch/LayoutMatchDirect.h"
#include "minigames/directmatch/RenderedMatch2Element.h"
#include "platform/host/Clock.h"

namespace zs_directmatch {

FallEffector::FallEffector(float start, float /*end*/, bool /*loop*/, LayoutMatchDirect* board, int column_,
                           int row_, RenderedMatch2Element* element)
    : graphic::Effector(graphic::Range{start, start, true}), column(column_), row(row_), m_board(board),
      m_element(element) {}

void FallEffector::update(float dt) {
    // Stored before the base update, so that an apply made during it works with this step and not
    // the previous one.
    lastStep = dt;
    graphic::Effector::update(dt);
}

void FallEffector::apply() {
    if (!m_target || !m_board) return;
    const float rate = lastStep * kReferenceRate;
    // The speed grows before the move. At a step of 1/60 second rate is 1 and velocity gains about
    // 0.83, so the first two moves are about 0.83 and 1.67 units.
    velocity += lastStep * acceleration;
    const ofPoint target = m_board->cellCentre({column, row});
    const float y = m_target->position.y + velocity * rate;
    if (y > target.y) {
        // The range has no length, so looping is what keeps the fall going; clearing it lets the
        // effector end.
        m_range.loop = false;
        m_target->setPosition(ofPoint(m_target->position.x, target.y));
    } else {
        m_target->setPosition(ofPoint(m_target->position.x, y));
    }
}

void FallEffector::end() {
    landingSquash(m_element);
    if (m_board) playLandingClick(m_board->host(), m_board->clicks, clickClockNow());
}

FallEffector* FallEffector::clone() const {
    auto* copy = new FallEffector(*this);
    return copy;
}

void landingSquash(RenderedMatch2Element* sprite) {
    if (!sprite) return;
    using graphic::MoveEffector;
    using graphic::Range;
    using graphic::ScaleEffector;
    namespace mod = graphic::modifiers;
    // Both phases are built from the position at landing, so the sprite goes down to q and comes
    // back to exactly p.
    const ofPoint p = sprite->position;
    const ofPoint q(p.x, p.y + 13);
    sprite->addEffector(new MoveEffector(Range{0, 0.0625f}, p, q, new mod::SinDiminish));
    sprite->addEffector(new ScaleEffector(Range{0, 0.0625f}, Range{1.0f, 0.75f}, ScaleEffector::Y, new mod::SinDiminish));
    sprite->addEffector(new ScaleEffector(Range{0, 0.0625f}, Range{1.0f, 1.2f}, ScaleEffector::X, new mod::SinDiminish));
    sprite->addEffector(new MoveEffector(Range{0.0625f, 0.125f}, q, p, new mod::FullArc));
    sprite->addEffector(new ScaleEffector(Range{0.0625f, 0.125f}, Range{0.75f, 1.0f}, ScaleEffector::Y, new mod::FullArc));
    sprite->addEffector(new ScaleEffector(Range{0.0625f, 0.125f}, Range{1.2f, 1.0f}, ScaleEffector::X, new mod::FullArc));
}

void playLandingClick(WidgetHost* host, ClickThrottle& clicks, double now) {
    // A click that is held back does not move lastClickTime. After a click at 10.00, one at 10.05
    // is silent and one at 10.12 sounds.
    if (now - clicks.lastClickTime < clicks.clickInterval) return;
    clicks.lastClickTime = now;
    playSoundNamed(host, "element_click");
}

double clickClockNow() { return static_cast<double>(host::clock().monotonicMillis()) / 1000.0; }

}  // namespace zs_directmatch
