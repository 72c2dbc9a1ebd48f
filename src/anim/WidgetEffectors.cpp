/*
 * Changes a widget's visibility, alpha, place, size, scale or angle over time. Most effectors get
 * an eased progress in apply, interpolate between two ends and write the result to the target;
 * when the time is up, several write the exact end value, since easing need not land on it. The
 * sine effectors work from elapsed time in update instead, and the popup passes its work to two
 * parts. A missing target is skipped while the timing goes on.
 */
#include "anim/WidgetEffectors.h"

#include <algorithm>
#include <cmath>

#include "anim/ActionKinds.h"
#include "anim/Lerp.h"
#include "anim/ModeLetters.h"
#include "core/LayoutValues.h"
#include "core/StringUtils.h"
#include "core/XmlUtils.h"
#include "render/ScreenScaler.h"
#include "ui/Widget.h"

namespace {

constexpr float kPi = 3.14159265358979323846f;

}  // namespace

// --- Visibility and alpha -------------------------------------------------------------------

void EffectorWidgetSetVisible::apply(float /*progress*/) {
    if (m_target) m_target->setVisible(m_visible);
    // One apply is the whole effect, and it finishes even without a target.
    markFinished();
}

bool EffectorWidgetSetVisible::load(const TiXmlElement* element) {
    EffectorWidget::load(element);
    m_visible = xmlAttrInt(element, "visible", 1) != 0;
    return true;
}

EffectorWidgetAlpha::EffectorWidgetAlpha(Widget* target, float delaySeconds, float durationSeconds, float from,
                                         float to)
    : m_from(from), m_to(to) {
    m_target = target;
    // The arguments are in seconds, the stored times in milliseconds: 0.5 becomes 500.
    m_delay = secondsToMs(delaySeconds);
    m_duration = secondsToMs(durationSeconds);
}

// Shared by the plain fade and the amplitude version, whose formula comes back to m_from, so m_to
// has to be written separately at the end.
void EffectorWidgetAlpha::setAlphaAtEnd() {
    if (!timeIsUp()) return;
    if (m_target) m_target->setAlpha(m_to);
    markFinished();
}

void EffectorWidgetAlpha::apply(float progress) {
    // An easing that overshoots would leave the valid range: from 0 to 1 at progress 1.2 gives
    // 1.2, which is held at 1.
    if (m_target) m_target->setAlpha(std::clamp(lerpValue(m_from, m_to, progress), 0.0f, 1.0f));
    setAlphaAtEnd();
}

void EffectorWidgetAlpha::reverse() { std::swap(m_from, m_to); }

bool EffectorWidgetAlpha::load(const TiXmlElement* element) {
    EffectorWidget::load(element);
    m_from = xmlAttrFloat(element, "from", 1.0f);
    m_to = xmlAttrFloat(element, "to", 1.0f);
    return true;
}

void EffectorWidgetAlphaAmp::apply(float progress) {
    // Half a sine wave, deepest in the middle: from 1 with amp 0.4 the alpha falls to 0.6 at
    // progress 0.5 and is back at 1 at the end. A negative amp raises it instead.
    if (m_target) m_target->setAlpha(std::clamp(m_from - std::sin(progress * kPi) * m_amp, 0.0f, 1.0f));
    setAlphaAtEnd();
}

bool EffectorWidgetAlphaAmp::load(const TiXmlElement* element) {
    EffectorWidgetAlpha::load(element);
    m_amp = xmlAttrFloat(element, "amp", 0.0f);
    return true;
}

// --- Moves ----------------------------------------------------------------------------------

std::unique_ptr<EffectorWidgetMove> EffectorWidgetMove::createMoveTo(Widget* target, const ofPoint& end,
                                                                     float delaySeconds, float durationSeconds,
                                                                     TimeModifier modifier) {
    auto move = std::make_unique<EffectorWidgetMove>();
    move->setTarget(target);
    if (target) move->from = target->getPosition();
    move->to = end;
    move->m_delay = secondsToMs(delaySeconds);
    move->m_duration = secondsToMs(durationSeconds);
    // Without a modifier the move keeps the one it was constructed with.
    if (modifier) move->m_modifier = modifier;
    return move;
}

std::unique_ptr<EffectorWidgetMove> EffectorWidgetMove::createMoveBy(Widget* target, const ofPoint& offset,
                                                                     float delaySeconds, float durationSeconds,
                                                                     TimeModifier modifier) {
    // The offset becomes an absolute end right here: a target at (100, 50) with offset (20, 0)
    // gets the end (120, 50), wherever it may be when the move starts.
    ofPoint start = target ? target->getPosition() : ofPoint();
    return createMoveTo(target, start + offset, delaySeconds, durationSeconds, modifier);
}

void EffectorWidgetMove::apply(float progress) {
    // The ends are settled at the first apply rather than at load, because the target may have
    // been moved in between. With mode "to", a target at (100, 50) and a loaded end of (20, 0),
    // the move runs from (100, 50) to (120, 50).
    if (m_startPending) {
        m_startPending = false;
        if (m_target) takeEndsFromTarget(mode, m_target->getPosition(), from, to);
    }
    if (m_target) m_target->setPosition(lerpPoint(from, to, progress));
    if (timeIsUp()) {
        if (m_target) m_target->setPosition(to);
        markFinished();
    }
}

void EffectorWidgetMove::reset() {
    EffectorWidget::reset();
    m_startPending = true;
}

void EffectorWidgetMove::reverse() { std::swap(from, to); }

bool EffectorWidgetMove::load(const TiXmlElement* element) {
    EffectorWidget::load(element);
    from = xmlAttrPointXY(element, "from", 0.0f, 0.0f);
    to = xmlAttrPointXY(element, "to", 0.0f, 0.0f);
    // The default "ft" takes both ends from the data. Lower-casing lets "FT" mean the same, as the
    // letters are compared exactly.
    mode = lowerAscii(xmlAttrString(element, "mode", "ft"));
    return true;
}

// The widget's present place becomes the end and a place just outside the chosen edge the start,
// so it must already stand where it should come to rest. With the corner at (0, 0), a widget 200
// wide at x 50 enters from the left from x -200; from the bottom of a screen 640 high it starts at
// y 640. The other coordinate stays the same.
void EffectorWidgetEdgeMove::setTarget(Widget* widget) {
    m_target = widget;
    if (!widget) return;
    const ofRectangle frame = widget->getRect();
    to = ofPoint(frame.x, frame.y, 0);
    from = to;
    const ScreenScaler& scaler = ScreenScaler::instance();
    ofRectangle screen = scaler.screenRectToDesign(
        ofRectangle(0, 0, static_cast<float>(scaler.screenWidth), static_cast<float>(scaler.screenHeight)));
    ofPoint corner(screen.x, screen.y, 0);
    // A widget's position is relative to its parent, so the screen corner has to be brought into
    // the parent's coordinates before the two are combined.
    if (Widget* parent = widget->getParent()) corner = Widget::convertPointTo(corner, nullptr, parent);
    switch (m_edge) {
        case Edge::Left: from.x = corner.x - frame.width; break;
        case Edge::Top: from.y = corner.y - frame.height; break;
        case Edge::Bottom: from.y = corner.y + screen.height; break;
    }
}

Widget* EffectorWidgetEdgeMove::resolveTarget(Widget* root, Widget* fallback) {
    Widget* before = m_target;
    EffectorWidget::resolveTarget(root, fallback);
    // The ends are worked out only for a newly found widget; repeating this for the same one could
    // take a point in mid-move as its resting place.
    if (m_target && m_target != before) setTarget(m_target);
    return m_target;
}

void EffectorWidgetRectangle::apply(float progress) {
    if (m_target) m_target->setRect(lerpRect(start, end, progress));
    if (timeIsUp()) {
        if (m_target) m_target->setRect(end);
        markFinished();
    }
}

void EffectorWidgetRectangle::reverse() { std::swap(start, end); }

void EffectorWidgetSplineMove::apply(float progress) {
    // The curve is built from the points at the first apply; points changed after that have no
    // effect on it. With fewer than two the target stays put, but the action still finishes.
    if (!m_spline) m_spline = std::make_unique<Spline2D>(points);
    if (auto point = m_spline->sample(progress); point && m_target) m_target->setPosition(*point);
    if (progress >= 1.0f) markFinished();
}

EffectorWidgetMoveSin::EffectorWidgetMoveSin(Widget* target, const ofPoint& speedPoint, const ofPoint& ampPoint,
                                             const ofPoint& limitPoint)
    : speed(speedPoint), amp(ampPoint), limit(limitPoint) {
    m_target = target;
}

void EffectorWidgetMoveSin::update(double dtMs) {
    EffectorWidget::update(dtMs);
    if (m_finished || !m_target) return;
    // A negative z marks the starting position as not yet taken. Setting z to 0 afterwards keeps
    // later updates from taking an already displaced position as the centre.
    if (m_initial.z < 0) {
        m_initial = m_target->getPosition();
        m_initial.z = 0;
    }
    const float e = static_cast<float>(getElapsedTime() / 1000.0);
    // ax and ay count half waves: speed 2 after 0.25 seconds gives 0.5, the crest, where the
    // offset equals the full amp.
    const float ax = e * speed.x;
    const float ay = e * speed.y;
    m_target->setPosition(m_initial.x + std::sin(ax * kPi) * amp.x, m_initial.y + std::sin(ay * kPi) * amp.y);
    // Limits are in half waves too, and 0 means none. The first axis to pass its limit ends both:
    // at speed 2 a limit of 4 is passed after 2 seconds, and the widget returns to its starting
    // position.
    if ((limit.x > 0 && ax > limit.x) || (limit.y > 0 && ay > limit.y)) {
        m_target->setPosition(m_initial.x, m_initial.y);
        markFinished();
    }
}

bool EffectorWidgetMoveSin::load(const TiXmlElement* element) {
    EffectorWidget::load(element);
    speed = xmlAttrPointXY(element, "speed", 0.0f, 0.0f);
    amp = xmlAttrPointXY(element, "amp", 0.0f, 0.0f);
    limit = ofPoint(0, 0, 0);
    return true;
}

void EffectorWidgetRotateSin::update(double dtMs) {
    EffectorWidget::update(dtMs);
    if (!m_target) return;
    const float e = static_cast<float>(getElapsedTime() / 1000.0);
    // The phase is added in radians, while amp and original are in degrees. With amp 30 around 0
    // the angle swings between 30 and -30, the latter stored as 330.
    float angle = std::sin(e * speed * kPi + phase) * amp + original;
    normalizeAngle(angle);
    if (angle != m_target->getTransform().rotation()) m_target->getTransform().setRotation(angle);
}

bool EffectorWidgetRotateSin::load(const TiXmlElement* element) {
    EffectorWidget::load(element);
    speed = xmlAttrFloat(element, "speed", 0.0f);
    amp = xmlAttrFloat(element, "amp", 0.0f);
    original = xmlAttrFloat(element, "original", 0.0f);
    phase = xmlAttrFloat(element, "phase", 0.0f);
    return true;
}

// --- Popup ----------------------------------------------------------------------------------

namespace {
// The constructor files the parts under these names, and setTarget and reverse find them again by
// the same names.
constexpr const char* kPopupAlpha = "alpha";
constexpr const char* kPopupScale = "scale";
}  // namespace

// The parts fade from 0 to 1 and grow from half size to full. They have no target or running time
// yet; setTarget supplies both.
EffectorWidgetPopup::EffectorWidgetPopup() {
    m_parts.addNamed(new EffectorWidgetAlpha(nullptr, 0, 0, 0, 1), kPopupAlpha, true);
    auto* scale = new ActionScale;
    scale->start = ofPoint(0.5f, 0.5f, 0.5f);
    scale->end = ofPoint(1, 1, 1);
    m_parts.addNamed(scale, kPopupScale, true);
}

// Copies the popup's duration and modifier into the parts as they are now, so both must be set
// before the target; later changes do not reach the parts by themselves.
void EffectorWidgetPopup::setTarget(Widget* widget) {
    m_target = widget;
    if (!widget) return;
    for (const char* name : {kPopupAlpha, kPopupScale}) {
        if (auto* part = dynamic_cast<EffectorWidget*>(m_parts.findNamed(name))) {
            part->setTarget(widget);
            part->setDuration(m_duration);
            part->setTimeModifier(m_modifier);
        }
    }
}

Widget* EffectorWidgetPopup::resolveTarget(Widget* root, Widget* fallback) {
    Widget* before = m_target;
    EffectorWidget::resolveTarget(root, fallback);
    // A target found by name must reach the parts as well, or they would have no widget to work
    // on.
    if (m_target && m_target != before) setTarget(m_target);
    return m_target;
}

// Only the parts receive the time, which is why isFinished asks them and not the popup's own
// state.
void EffectorWidgetPopup::update(double dtMs) { m_parts.update(dtMs); }

bool EffectorWidgetPopup::isFinished() const { return m_parts.isFinished(); }

void EffectorWidgetPopup::reverse() {
    for (const char* name : {kPopupAlpha, kPopupScale})
        if (auto* part = dynamic_cast<EffectorWidget*>(m_parts.findNamed(name))) part->reverse();
}

// --- Scales ---------------------------------------------------------------------------------

void EffectorWidgetScale::apply(float progress) {
    // The rectangle is taken once, with width 0 meaning not yet taken. Every step scales this base
    // and not the current rectangle, otherwise the factors would multiply up.
    if (m_base.width == 0 && m_target) m_base = m_target->getRect();
    if (m_target) {
        const float s = lerpValue(from, to, progress);
        const ofRectangle& b = m_base;
        // Half of the lost size is added to the corner to keep the centre fixed: (100, 100, 200,
        // 80) at 0.5 becomes (150, 120, 100, 40), still centred on (200, 140).
        m_target->setRect(ofRectangle(b.x + (b.width - b.width * s) * 0.5f, b.y + (b.height - b.height * s) * 0.5f,
                                      b.width * s, b.height * s));
    }
    if (timeIsUp()) markFinished();
}

void EffectorWidgetScale::reverse() { std::swap(from, to); }

bool EffectorWidgetScale::load(const TiXmlElement* element) {
    EffectorWidget::load(element);
    from = xmlAttrFloat(element, "from", 1.0f);
    to = xmlAttrFloat(element, "to", 1.0f);
    return true;
}

void EffectorWidgetScaleAmp::apply(float progress) {
    // Sets the scale directly, so no base rectangle is needed. From 1 with amp 0.2 it dips to 0.8
    // halfway, and the clamp keeps it from growing beyond 1.
    if (m_target) m_target->setScale(std::clamp(from - std::sin(progress * kPi) * amp, 0.0f, 1.0f));
    if (timeIsUp()) {
        if (m_target) m_target->setScale(to);
        markFinished();
    }
}

// Only "amp" is read here; from and to keep the values they already have.
bool EffectorWidgetScaleAmp::load(const TiXmlElement* element) {
    EffectorWidget::load(element);
    amp = xmlAttrFloat(element, "amp", 0.0f);
    return true;
}
