/*
 * Turns a progress value into a change on the target widget, or into a single command, event,
 * sound or removal. The load methods fill the fields from the layout element, and apply then
 * interpolates between them or acts once. Kinds that start from the target's current state read it
 * at the first apply, guarded by m_startPending; reset sets that flag again, so a repeated run
 * starts from where the target then is. An action has to call markFinished itself, because a chain
 * or repeat around it waits for that.
 */
#include "anim/ActionKinds.h"

#include <tinyxml.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "anim/Lerp.h"
#include "anim/ModeLetters.h"
#include "core/EventPayload.h"
#include "core/KEvent.h"
#include "core/LayoutValues.h"
#include "core/StringUtils.h"
#include "core/XmlUtils.h"
#include "core/IAppInterface.h"
#include "kit/ofLog.h"
#include "kit/ofUtils.h"
#include "ui/AnimatedImage.h"
#include "ui/KButton.h"

namespace {

// Takes a copy, since normalizeAngle changes its argument in place.
float normalized(float angle) {
    normalizeAngle(angle);
    return angle;
}

// The angle moved by whole turns to within 180 degrees of the reference.
void towards(float& angle, float reference) {
    // Angle 350 with reference 10 is 340 apart and becomes -10, only 20 away. At most one turn is
    // applied, so the two must be no more than 540 degrees apart beforehand.
    if (std::fabs(angle - reference) > 180.0f) angle += angle < reference ? 360.0f : -360.0f;
}

// Skips the setter when the angle is exactly the current one, and accepts a null widget.
void setRotationIfChanged(Widget* widget, float angle) {
    if (widget && widget->getTransform().rotation() != angle) widget->getTransform().setRotation(angle);
}

}  // namespace

// --- Frames -------------------------------------------------------------------------------

void ActionAniImage::apply(float progress) {
    const std::size_t n = frames.size();
    if (n > 0 && m_typedTarget) {
        // With 4 frames, progress 0.5 gives 1.5 and so list index 1; index 3 needs progress 1.
        const float position = progress * static_cast<float>(n - 1);  // truncated toward zero below
        // Eased progress can leave 0 to 1. With 4 frames, -0.3 gives -0.9 and is clamped to index
        // 0, 1.2 gives 3.6 and still shows index 3, while 1.4 gives 4.2 and leaves the frame as it
        // is.
        if (position > -1.0f && position < static_cast<float>(n)) {
            const int frame = frames[static_cast<std::size_t>(std::max(0.0f, position))];
            // A plain KImage has no frames to set, and a negative number would turn into a huge
            // one in the cast to size_t.
            if (auto* animated = dynamic_cast<AnimatedImage*>(m_typedTarget); animated && frame >= 0)
                animated->setFrame(static_cast<std::size_t>(frame));
        }
    }
    if (timeIsUp()) markFinished();
}

bool ActionAniImage::load(const TiXmlElement* element) {
    ActionTarget::load(element);
    frames.clear();
    if (element)
        for (const TiXmlElement* f = element->FirstChildElement("Frame"); f; f = f->NextSiblingElement("Frame"))
            frames.push_back(xmlAttrInt(f, "idx", 0));
    return true;
}

// --- Path -----------------------------------------------------------------------------------

void ActionMoveSpline::apply(float progress) {
    // Built here rather than in load, so points may also be filled in by code up to the first
    // apply.
    if (!m_spline) m_spline = std::make_unique<Spline2D>(points);
    if (auto point = m_spline->sample(progress); point && m_target) {
        if (center != 0) {
            // The bounds are read at each apply, so a target that changes size stays centred. A
            // 100 by 40 target with path point (200, 100) is placed at (150, 80).
            ofRectangle bounds = m_target->getBounds();
            m_target->setPosition(point->x - bounds.width * 0.5f, point->y - bounds.height * 0.5f);
        } else {
            m_target->setPosition(*point);
        }
    }
    if (progress >= 1.0f) markFinished();
}

bool ActionMoveSpline::load(const TiXmlElement* element) {
    Action::load(element);
    center = xmlAttrInt(element, "center", 0);
    points.clear();
    if (element)
        for (const TiXmlElement* p = element->FirstChildElement("Point"); p; p = p->NextSiblingElement("Point"))
            points.emplace_back(xmlAttrFloat(p, "coor_x", 0.0f), xmlAttrFloat(p, "coor_y", 0.0f), 0.0f);
    return true;
}

// --- Rotations ------------------------------------------------------------------------------

void ActionRotate::apply(float progress) {
    if (m_startPending) {
        m_startPending = false;
        if (m_target) {
            const float current = m_target->getTransform().rotation();
            // Mode "t" with the target at 350 and an end of 10 moves the start to -10, so the
            // target turns 20 degrees forward through 0 instead of 340 back.
            if (!hasModeLetter(mode, 'f')) {
                start = current;
                towards(start, normalized(end));
            }
            if (!hasModeLetter(mode, 't')) {
                end = current;
                towards(end, normalized(start));
            }
            if (hasModeLetter(mode, 'o')) end = start + end;
        }
    }
    // The interpolated angle may lie outside one turn after the shift above, so it is normalized
    // only now; normalizing the ends first would bring back the long way round.
    setRotationIfChanged(m_typedTarget, normalized(lerpValue(start, end, progress)));
    if (timeIsUp()) markFinished();
}

void ActionRotate::reset() {
    ActionTarget::reset();
    m_startPending = true;
}

bool ActionRotate::load(const TiXmlElement* element) {
    ActionTarget::load(element);
    start = xmlAttrFloatRange(element, "from", 0.0f);
    end = xmlAttrFloat(element, "to", 0.0f);
    const float by = xmlAttrFloat(element, "by", 0.0f);
    // A non-zero "by" overrides "to" and builds on the start drawn above: from 30 by 90 ends at
    // 120.
    if (by != 0.0f) end = start + by;
    mode = lowerAscii(xmlAttrString(element, "mode", "ft"));
    return true;
}

void ActionRotateBy::apply(float progress) {
    if (m_startPending) {
        m_startPending = false;
        if (m_typedTarget) start = m_typedTarget->getTransform().rotation();
    }
    // Computed from the fixed start rather than added step by step, so rounding does not build up.
    setRotationIfChanged(m_typedTarget, normalized(lerpValue(start, start + offset, progress)));
    if (timeIsUp()) markFinished();
}

void ActionRotateBy::reset() {
    ActionTarget::reset();
    // The next run reads the rotation anew, so with an offset of 90 two runs in a repeat turn the
    // target 180 degrees in total.
    m_startPending = true;
}

bool ActionRotateBy::load(const TiXmlElement* element) {
    ActionTarget::load(element);
    offset = xmlAttrFloatRange(element, "angle", 0.0f);
    return true;
}

// --- Wait -----------------------------------------------------------------------------------

void ActionWait::apply(float /*progress*/) {
    if (timeIsUp()) markFinished();
}

bool ActionWait::load(const TiXmlElement* element) {
    Action::load(element);
    float range[2] = {0.0f, 0.0f};
    parseFloats2(xmlAttrString(element, "range", "-1 0"), range);
    // Comes after Action::load so that the drawn delay has the last word. The default "-1 0"
    // leaves the loaded delay alone, "0 5" draws 0 to 5 seconds, and "0 0" gives none.
    if (range[0] >= 0.0f)
        m_delay = range[0] + range[1] > 0.0f ? secondsToMs(ofRandom(0.0f, std::fabs(range[1]))) : 0.0;
    return true;
}

// --- Scale ----------------------------------------------------------------------------------

void ActionScale::apply(float progress) {
    if (m_startPending) {
        m_startPending = false;
        // The ends are settled once per run; reading the scale again later would pick up this
        // action's own changes.
        if (m_target) takeEndsFromTarget(mode, m_target->getTransform().scale(), start, end);
    }
    if (m_typedTarget)
        m_typedTarget->getTransform().setScale(
            ofPoint(lerpValue(start.x, end.x, progress), lerpValue(start.y, end.y, progress), 0));
    if (timeIsUp()) {
        // Sets the end value itself, since the eased progress need not be exactly 1 when the time
        // is up.
        if (m_typedTarget) m_typedTarget->getTransform().setScale(ofPoint(end.x, end.y, 0));
        markFinished();
    }
}

void ActionScale::reset() {
    ActionTarget::reset();
    m_startPending = true;
}

// Swaps the stored ends only. After the first apply these include values taken from the target, so
// the way back leads to the scale it had.
void ActionScale::reverse() { std::swap(start, end); }

bool ActionScale::load(const TiXmlElement* element) {
    ActionTarget::load(element);
    start = xmlAttrPointXY(element, "from", 1.0f, 1.0f);
    end = xmlAttrPointXY(element, "to", 1.0f, 1.0f);
    mode = lowerAscii(xmlAttrString(element, "mode", "ft"));
    return true;
}

void ActionButtonScale::apply(float progress) {
    // Cast from m_target because the typed pointer inherited from ActionScale is only a Widget.
    // The time test below runs for other targets too, so a chain is not held up by them.
    if (auto* button = dynamic_cast<KButton*>(m_target))
        button->setPressScale(ofPoint(lerpValue(start.x, end.x, progress), lerpValue(start.y, end.y, progress), 0));
    if (timeIsUp()) markFinished();
}

// --- One-shot kinds -------------------------------------------------------------------------

void ActionSendCmd::apply(float /*progress*/) {
    // Marked before the dispatch: a handler may stop or replay the animation that holds this
    // action, and marking afterwards would undo that reset.
    markFinished();
    if (!command.name.empty()) CommandRegistry::instance().dispatch(command);
}

bool ActionSendCmd::load(const TiXmlElement* element) {
    Action::load(element);
    command = Command();
    command.handler = xmlAttrString(element, "handler", "");
    command.name = xmlAttrString(element, "cmd", "");
    command.tag = xmlAttrString(element, "tag", "");
    // Pushed even when empty, so "Param" children start at index 1: without "param", children b
    // and c give "", b, c. A child lacking "value" is skipped, but an empty value is kept.
    command.params.push_back(xmlAttrString(element, "param", ""));
    if (element)
        for (const TiXmlElement* p = element->FirstChildElement("Param"); p; p = p->NextSiblingElement("Param"))
            if (const char* value = p->Attribute("value")) command.params.emplace_back(value);
    return true;
}

void ActionSendEvent::apply(float /*progress*/) {
    markFinished();
    if (eventName.empty()) return;
    if (json.empty()) {
        sendTextListEvent(eventName, toEventParam(this), params);
    } else {
        // The event lives on the stack, so listeners must not keep its pointer after the call.
        KEvent event(eventName, toEventParam(this), json);
        EventManager::instance().sendEvent(&event);
    }
}

bool ActionSendEvent::load(const TiXmlElement* element) {
    Action::load(element);
    eventName = xmlAttrString(element, "event", "");
    split(params, xmlAttrString(element, "param", ""), ",;", true);
    json = xmlText(element, "");
    return true;
}

void ActionColor::apply(float progress) {
    if (m_typedTarget) m_typedTarget->setColor(lerpColor(from, to, progress));
    if (timeIsUp()) {
        if (m_typedTarget) m_typedTarget->setColor(to);
        markFinished();
    }
}

bool ActionColor::load(const TiXmlElement* element) {
    ActionTarget::load(element);
    from = xmlAttrHex(element, "from", 0xFFFFFFFF);
    to = xmlAttrHex(element, "to", 0xFFFFFFFF);
    return true;
}

void ActionPlaySound::apply(float /*progress*/) {
    // Marked ahead of the early returns, so an empty sound name or an absent application still
    // lets a chain go on.
    markFinished();
    if (sound.empty()) return;
    IAppInterface* ui = IAppInterface::instance();
    if (!ui) return;
    if (voice)
        ui->playVoice(sound);
    else
        ui->playSound(sound);
}

bool ActionPlaySound::load(const TiXmlElement* element) {
    Action::load(element);
    sound = xmlAttrString(element, "sound", "");
    voice = xmlAttrInt(element, "voice", 0) != 0;
    return true;
}

void ActionMarkedForDelete::apply(float /*progress*/) {
    markFinished();
    // Only marks. The target may be the widget that contains the running controller, and deleting
    // it here would destroy this action during its own update.
    if (m_target) m_target->markForDelete();
}
