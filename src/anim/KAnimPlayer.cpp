/*
 * Loads key-frame animations from XML and plays one of them at a time on widgets of the current
 * layout. Loading builds the player's animations, their tracks and their frames through the
 * factory, by child tag. When the player appears, every track looks up its widget; after that each
 * update passes down from the player through the current animation to its tracks, and each track
 * applies one frame. Starting an animation resets its time and rearms its frames, which lets the
 * once-only frames act again.
 */
#include "anim/KAnimPlayer.h"

#include <tinyxml.h>

#include <algorithm>

#include "anim/Lerp.h"
#include "anim/SkeletonControl.h"
#include "core/EventPayload.h"
#include "core/JsonDocument.h"
#include "core/JsonNode.h"
#include "core/LayoutValues.h"
#include "core/StringUtils.h"
#include "core/XmlUtils.h"
#include "ui/WidgetHost.h"

namespace {

// Turns the thousandths passed to apply into a fraction: 250 becomes 0.25.
float share(double mix) { return static_cast<float>(mix / 1000.0); }

ofPoint readPair(const TiXmlElement* element, const char* name, float defX, float defY) {
    ofPoint point = xmlAttrPoint(element, name, ofPoint(defX, defY, 0));
    point.z = 0;
    return point;
}

}  // namespace

// --- Frames ---------------------------------------------------------------------------------

void KAniFrame::load(const TiXmlElement* element) { time = static_cast<double>(xmlAttrFloat(element, "time", 0.0f) * 1000.0f); }

void KColorFrame::load(const TiXmlElement* element) {
    KAniFrame::load(element);
    color = xmlAttrHex(element, "color", 0xFFFFFFFF);
}

// The cast fails for a null next frame as well as for one of another kind, so a single test covers
// both and the frame's own colour holds. The position, scale and rotation frames work the same
// way.
void KColorFrame::apply(Widget* widget, double mix, const KAniFrame* next) {
    const auto* to = dynamic_cast<const KColorFrame*>(next);
    widget->setColor(to ? lerpColor(color, to->color, share(mix)) : color);
}

void KPositionFrame::load(const TiXmlElement* element) {
    KAniFrame::load(element);
    point = readPair(element, "pos", 0, 0);
}

void KPositionFrame::apply(Widget* widget, double mix, const KAniFrame* next) {
    ofPoint p = point;
    if (const auto* to = dynamic_cast<const KPositionFrame*>(next)) {
        p.x = lerpValue(point.x, to->point.x, share(mix));
        p.y = lerpValue(point.y, to->point.y, share(mix));
    }
    widget->setPosition(p);
}

void KScaleFrame::load(const TiXmlElement* element) {
    KAniFrame::load(element);
    point = readPair(element, "scale", 1, 1);
}

void KScaleFrame::apply(Widget* widget, double mix, const KAniFrame* next) {
    ofPoint s = point;
    if (const auto* to = dynamic_cast<const KScaleFrame*>(next)) {
        s.x = lerpValue(point.x, to->point.x, share(mix));
        s.y = lerpValue(point.y, to->point.y, share(mix));
    }
    if (widget->getTransform().scale() != s) widget->getTransform().setScale(s);
}

void KRotateFrame::load(const TiXmlElement* element) {
    KAniFrame::load(element);
    angle = xmlAttrFloat(element, "angle", 0.0f);
}

void KRotateFrame::apply(Widget* widget, double mix, const KAniFrame* next) {
    float a = angle;
    if (const auto* to = dynamic_cast<const KRotateFrame*>(next)) a = lerpValue(angle, to->angle, share(mix));
    // Normalised only after the interpolation, so the two stored angles are mixed as they were
    // written.
    normalizeAngle(a);
    if (widget->getTransform().rotation() != a) widget->getTransform().setRotation(a);
}

void KVisibleFrame::load(const TiXmlElement* element) {
    KAniFrame::load(element);
    visible = xmlAttrInt(element, "visible", 1) != 0;
}

// The flag keeps later steps from setting the visibility again, so other code may change it while
// this frame is still the current one.
void KVisibleFrame::apply(Widget* widget, double, const KAniFrame*) {
    if (m_applied) return;
    m_applied = true;
    widget->setVisible(visible);
}

KEventFrame::KEventFrame() : m_document(std::make_unique<JsonDocument>("{}")) {}
KEventFrame::~KEventFrame() = default;

void KEventFrame::load(const TiXmlElement* element) {
    KAniFrame::load(element);
    eventName = xmlAttrString(element, "id", "");
    std::string json = xmlText(element, "");
    m_document = std::make_unique<JsonDocument>(json.empty() ? std::string("{}") : json);
}

// The event does not touch the widget, yet KTarget::update returns early without one, so an event
// track also needs a name that resolves.
void KEventFrame::apply(Widget* widget, double, const KAniFrame*) {
    if (m_fired) return;
    // Set before sending, so the frame already counts as fired while the listeners run.
    m_fired = true;
    // The target lies in the host's current layout: its tree's bus is the player's.
    EventManager& events = widget ? widget->widgetEvents() : ::widgetEvents(nullptr);
    if (!eventName.empty()) sendDocumentEvent(events, eventName, 0, m_document.get());
}

void KSkeletonFrame::load(const TiXmlElement* element) {
    KAniFrame::load(element);
    command = xmlAttrString(element, "cmd", "");
    split(params, xmlAttrString(element, "param", ""), " /,", true);
}

void KSkeletonFrame::apply(Widget* widget, double, const KAniFrame*) {
    if (m_applied || command.empty()) return;
    auto* skeleton = dynamic_cast<SkeletonControl*>(widget);
    // Returns before the flag is set, so on a widget that is no skeleton the frame is tried again
    // at the next step.
    if (!skeleton) return;
    m_applied = true;
    // A missing parameter counts as false: "walk 1" plays walk with the flag set, "walk" alone
    // plays it without.
    auto flag = [&](std::size_t i) { return i < params.size() && leadingInt(params[i]) != 0; };
    if (command == "play")
        skeleton->playSkeletonAnimation(params.empty() ? std::string() : params[0], flag(1));
    else if (command == "flip")
        skeleton->setSkeletonFlip(flag(0), flag(1));
}

// --- Tracks and animations ------------------------------------------------------------------

void KTarget::load(const TiXmlElement* element) {
    name = xmlAttrString(element, "name", "");
    if (!element) return;
    for (const TiXmlElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement()) {
        auto frame = Factory::create<KAniFrame>(child->Value() ? child->Value() : "");
        if (!frame) continue;
        frame->load(child);
        frames.emplace(frame->time, std::move(frame));  // a second frame at the same time is dropped
    }
}

void KTarget::update(double timeMs) {
    if (!widget || frames.empty()) return;
    // upper_bound gives the first frame strictly later than the time, so a frame is already
    // current at its exact time. With frames at 0, 1000 and 2000, a time of 1250 picks the frame
    // at 1000 and a mix of 250.
    auto after = frames.upper_bound(timeMs);
    if (after == frames.begin()) return;  // before the first frame
    auto current = std::prev(after);
    const KAniFrame* next = after == frames.end() ? nullptr : after->second.get();
    double mix = 0;
    // The divisor is above 0 because the map's keys are distinct and ascending. After the last
    // frame mix stays 0 and that frame is applied again at every step.
    if (next) mix = std::clamp((timeMs - current->first) / (after->first - current->first), 0.0, 1.0) * 1000.0;
    current->second->apply(widget, mix, next);
}

// For "panel/icon" this finds panel anywhere below the layout, then icon anywhere below panel.
void KTarget::resolve(WidgetHost* host) {
    std::vector<std::string> pieces;
    split(pieces, name, " /,", true);
    if (pieces.empty()) return;
    Widget* found = host ? host->getCurrentLayout() : nullptr;
    // A name not found leaves the track without widget rather than on a widget higher up.
    for (std::size_t i = 0; found && i < pieces.size(); ++i) found = found->findChild(pieces[i], true);
    // Also stores null, which drops a widget found in an earlier layout; update then skips the
    // track.
    widget = found;
}

void KTarget::rearm() {
    for (auto& [time, frame] : frames) frame->rearm();
}

void KAnim::load(const TiXmlElement* element) {
    name = xmlAttrString(element, "name", "");
    if (!element) return;
    for (const TiXmlElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement()) {
        auto track = Factory::create<KTarget>(child->Value() ? child->Value() : "");
        if (!track) continue;
        track->load(child);
        tracks.push_back(std::move(track));
    }
}

// Rows are sorted by time, so a track's last key is its latest frame. The result is 0 when no
// track has frames.
double KAnim::length() const {
    double last = 0;
    for (const auto& track : tracks)
        if (!track->frames.empty()) last = std::max(last, track->frames.rbegin()->first);
    return last;
}

void KAnim::update(double dtMs) {
    double remaining = dtMs;
    // Needed only for looping. An end of 0 switches the restart off, as there would be no time to
    // play between two restarts.
    const double end = loop ? length() : 0;
    while (remaining > 0) {
        // Splitting a long update lets the tracks see times in between: 50 ms runs as 33.3 and
        // then 16.7.
        const double step = std::min(KAnimPlayer::kSubStepMs, remaining);
        remaining -= step;
        time += step;
        for (auto& track : tracks) track->update(time);
        // Checked after the tracks have run, so the last frame is applied before the restart. Time
        // past the end is not carried over: with an end at 50 the second full step reaches 66.7
        // and the next round starts from 0.
        if (loop && end > 0 && time >= end) reset();
    }
}

// Sets the time back but does not rearm the frames; that is left to reset, which start calls.
void KAnim::prepare(WidgetHost* host) {
    for (auto& track : tracks) track->resolve(host);
    time = 0;
}

void KAnim::reset() {
    time = 0;
    for (auto& track : tracks) track->rearm();
}

// --- Player ---------------------------------------------------------------------------------

void KAnimPlayer::loadFromXml(const std::string& filePath, const TiXmlElement* element) {
    Widget::loadFromXml(filePath, element);
    if (!element) return;
    m_autoName = xmlAttrString(element, "auto", "");
    m_eventName = xmlAttrString(element, "event", "");
    m_loop = xmlAttrInt(element, "loop", 0) != 0;
    for (const TiXmlElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement()) {
        auto anim = Factory::create<KAnim>(child->Value() ? child->Value() : "");
        if (!anim) continue;
        anim->load(child);
        std::string key = anim->name;
        // The key is a copy made beforehand, as the animation itself is moved into the map here.
        m_animations.emplace(std::move(key), std::move(anim));  // the first of a name is kept
    }
}

KAnim* KAnimPlayer::find(const std::string& name) const {
    auto it = m_animations.find(name);
    return it == m_animations.end() ? nullptr : it->second.get();
}

// An unknown name leaves no current animation, which stops the player. A known one starts from the
// beginning even if it is already playing.
void KAnimPlayer::start(const std::string& name) {
    m_current = find(name);
    if (!m_current) return;
    // The loop setting is copied at the start, so m_loop must be set before this call.
    m_current->loop = m_loop;
    m_current->reset();
}

void KAnimPlayer::didAppear() {
    Widget::didAppear();
    // Every animation is prepared, not just the automatic one, because an event may start any of
    // them later. The tracks need their widgets before the first update.
    for (auto& [name, anim] : m_animations) anim->prepare(host());
    if (!m_autoName.empty()) start(m_autoName);
    if (!m_eventName.empty()) widgetEvents().addListener(m_eventName, this);
}

void KAnimPlayer::didDisappear() {
    // Undoes the registration made in didAppear, so the player hears its event only between
    // appearing and disappearing.
    widgetEvents().removeListenerFromAll(this);
    Widget::didDisappear();
}

void KAnimPlayer::update(double dtMs) {
    Widget::update(dtMs);
    if (m_current) m_current->update(dtMs);
}

bool KAnimPlayer::onEvent(Event* event) {
    if (m_eventName.empty() || !event || event->name != m_eventName) return false;
    JsonDocument* document = eventDocument(event);
    // An event without a document changes nothing, even when its name matches.
    if (!document) return false;
    JsonNode nameNode = document->child("name");
    JsonNode loopNode = document->child("loop");
    // Replaces the loop setting read from XML: an event without a boolean "loop" turns looping
    // off, also for later starts.
    m_loop = loopNode.type() == JSON_BOOL && loopNode.getBool();
    // A missing name, or one that is not a string, becomes the empty key. That stops the player
    // unless an animation without a name was loaded.
    start(nameNode.type() == JSON_STRING ? nameNode.getString() : std::string());
    return false;
}
