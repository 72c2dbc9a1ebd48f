/*
 * Plays the reaction between the player's request and its result. Showing the screen takes the
 * waiting reaction from the game flow and derives a flight time from the light power; the burst,
 * the flash sound and the power countdown are all timed by it. Each update advances the effects
 * and one clock, moves the particle trails with the two icons and feeds the counter. When the
 * effects run out, the burst is removed and the screen finishes. A tap, the back button or the
 * "skip" command finishes it sooner through the same method, which posts the outcome and then
 * switches to the result layout.
 */
#include "screens/main/BaseLayoutReaction.h"

#include <algorithm>
#include <cstdlib>

#include "GameFlow/GameFlow.h"
#include "anim/ActionKinds.h"
#include "anim/WidgetEffectors.h"
#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "core/Event.h"
#include "core/Localization.h"
#include "core/SafeFormat.h"
#include "core/IAppInterface.h"
#include "core/IApplication.h"
#include "game/Pentagram.h"
#include "kit/ofLog.h"
#include "render/ImageManager.h"
#include "screens/main/PaneControllerWidget.h"
#include "ui/KImage.h"
#include "ui/Label.h"
#include "ui/ParticleWidget.h"
#include "ui/WidgetHost.h"

namespace {

const char* const kPowerDrainEvent = "pentagram_power_changed_d";

void switchTo(const std::string& layout) {
    if (IAppInterface* ui = IAppInterface::instance()) ui->switchLayout(layout, "");
}

void playSound(const std::string& name) {
    if (IAppInterface* ui = IAppInterface::instance()) ui->playSound(name);
}

// Settings of 8 bits are held there by clamping: a stored 300 is 255, never 44.
unsigned clamp8(unsigned value) { return std::min(value, 255u); }

// The fallback is only for a missing property; text that does not start with a number reads as 0.
// Numbers are decimal, so a colour must be stored as decimal digits, as show does with
// "baseColor".
std::uint32_t propertyNumber(Widget& widget, const std::string& key, std::uint32_t fallback) {
    if (!widget.hasProperty(key)) return fallback;
    return static_cast<std::uint32_t>(std::strtoul(widget.getPropertyOr(key, "").c_str(), nullptr, 10));
}

}  // namespace

// --- PowerCounter ------------------------------------------------------------------------------

void PowerCounter::start(Label* label, int cost, double flightTimeMs) {
    // Stored even when null, which turns update off.
    m_label = label;
    if (!label) return;
    // The label's first text is its format. It is saved as a property because show overwrites the
    // text, and a later start would otherwise take the last number for the format.
    if (!label->hasProperty("format")) label->setProperty("format", label->getText());
    m_format = label->getPropertyOr("format", "");
    m_cost = cost;
    m_flightTime = flightTimeMs;
    // The power read here already has the cost taken off, so the count starts above it: power 40
    // and cost 10 count from 50 down to 40.
    m_startValue = static_cast<int>(clamp8(Pentagram::getPower())) + cost;
    // Set to 255 so that the first counted value differs and is announced, unless it is 255
    // itself.
    m_lastShown = 255;
    show(label, m_startValue);
}

void PowerCounter::show(Label* label, int value) {
    if (!label || m_format.empty()) return;
    // The label shows how many new elements the power pays for, rounded down: 47 at 5 each shows
    // 9. The minimum of 1 prevents a division by zero.
    const int per = std::max(1, static_cast<int>(clamp8(Pentagram::getPowerPerNewElement())));
    label->setText(false, safeFormat(localizeOrKey(m_format), {std::to_string(value / per)}));
    // The normal colour is saved once, before the alarm colour can be applied; saved later, the
    // alarm colour could be taken for the normal one.
    if (std::atoi(label->getPropertyOr("init", "0").c_str()) == 0) {
        label->setProperty("baseColor", std::to_string(label->getTextColor()));
        label->setProperty("init", "1");
    }
    const auto alarm = static_cast<int>(propertyNumber(*label, "alarm", 5));
    const std::uint32_t alarmColor = propertyNumber(*label, "alarmColor", 0xffff0000u);
    const std::uint32_t baseColor = propertyNumber(*label, "baseColor", 0xffffffffu);
    // The limit is compared with the power itself, not the number shown: with the default of 5, a
    // power of 5 alarms and 6 does not.
    label->setColor(value > alarm ? baseColor : alarmColor);
    label->setVisible(Pentagram::getLightType() != Pentagram::kNoLightType);
}

void PowerCounter::update(double clockMs) {
    if (!m_label) return;
    const double d = m_flightTime;
    // The count runs in the last third of the flight. With 3000 ms it waits until 2000, and at
    // 2500 a count from 50 with cost 10 stands at 45.
    if (clockMs < 2 * d / 3) return;
    const double p = d > 0 ? std::min((clockMs - 2 * d / 3) / (d / 3), 1.0) : 1.0;
    const double counted = static_cast<double>(m_startValue) - m_cost * p;
    const int value = static_cast<int>(std::clamp(counted, 0.0, 255.0));
    if (value == m_lastShown) return;
    show(m_label, value);
    // Updated before the event, since listeners get a pointer to this field and read the new value
    // through it.
    m_lastShown = value;
    sendNamedEvent(m_label->widgetEvents(), kPowerDrainEvent, 0, toEventParam(&m_lastShown));
}

// --- BaseLayoutReaction ------------------------------------------------------------------------

BaseLayoutReaction::BaseLayoutReaction() = default;

BaseLayoutReaction::~BaseLayoutReaction() {
    if (!m_pentagramImage.empty())
        if (ImageManager* images = Installed<ImageManager>::get()) images->releaseImage(m_pentagramImage);
}

// One second plus 20 ms for each missing point of power: 40 of 100 gives 2200 ms, full power 1000.
// Power above the maximum counts as full, which keeps the unsigned subtraction from wrapping.
double BaseLayoutReaction::flightTimeFor(unsigned maxPower, unsigned power) {
    const unsigned max = clamp8(maxPower);
    const unsigned held = std::min(clamp8(power), max);
    return 1000.0 + 2000.0 * static_cast<double>(max - held) / 100.0;
}

// Falls back to 0, 0 when the layout has no "center".
ofPoint BaseLayoutReaction::meetingPoint() {
    Widget* center = findChild("center", true);
    return center ? center->getPosition() : ofPoint(0, 0, 0);
}

void BaseLayoutReaction::willAppear() {
    Layout::willAppear();
    m_effects.clear();
    GameFlow* flow = widgetGameFlow();
    // Without a game flow or a waiting reaction the screen logs an error and still runs, on an
    // empty play.
    std::optional<ReactionPlay> play = flow ? flow->reactionResults().takeReaction() : std::nullopt;
    if (!play) ofLogError("Reaction") << "the reaction screen shows with no reaction waiting";
    m_play = play ? std::move(*play) : ReactionPlay();
    m_gameName = m_play.outcome.game;
    m_results.clear();
    // Only the copy in m_results drops nameless entries; finishReaction posts the outcome with all
    // of them.
    for (const ReactionResultEntry& result : m_play.outcome.results)
        if (!result.name.empty()) m_results.push_back(result);
    m_cost = static_cast<std::uint8_t>(std::clamp(m_play.outcome.lightSpent, 0, 255));
    m_flightTime = flightTimeFor(Pentagram::getMaxPower(), Pentagram::getPower());
    m_reactionClock = 0;

    // The setup steps read m_play, m_cost and m_flightTime, so those must be filled in first.
    setupElements();
    setupAnimation();
    setupPentagram();
    setupPowerLabel();

    Game* game = flow ? flow->findGame(m_gameName) : nullptr;
    if (auto* statusBar = dynamic_cast<PaneControllerWidget*>(findChild("status_bar", true))) {
        if (game) {
            statusBar->showPage(game->getGameType(), "");
            // Only a property that is present and reads as 0 hides the bar; a game without it
            // shows the bar.
            const bool hidden = game->hasProperty("showStatusBar") &&
                                std::atoi(game->getPropertyOr("showStatusBar", "").c_str()) == 0;
            statusBar->setVisible(!hidden);
        } else {
            statusBar->setVisible(true);
        }
    }
    playSound("flight");
    // Arms finishReaction again for this show, once everything is set up.
    m_finished = false;
}

void BaseLayoutReaction::didDisappear() {
    m_createdWidgets.clear();  // each leaves its parent as it goes
    m_effects.clear();
    // The counter keeps a plain pointer to the label, so it must let go of it when the screen
    // leaves.
    m_counter.forgetLabel();
    Layout::didDisappear();
}

bool BaseLayoutReaction::mouseReleased(const ofPoint& /*point*/) {
    finishReaction();
    return true;
}

// The reaction was taken when the screen appeared, so coming back after a pause leads to the
// groups layout, not here.
void BaseLayoutReaction::onAppPause() { setResumeTarget(kGroupsLayout); }

void BaseLayoutReaction::takeResumeTarget(std::string& out) { out = kGroupsLayout; }

void BaseLayoutReaction::onBackPressed() { finishReaction(); }

bool BaseLayoutReaction::handleCommand(const std::string& name, const std::vector<std::string>& /*params*/) {
    if (name == "skip")
        finishReaction();
    else if (name == "initialize")
        switchTo(kGroupsLayout);
    return false;
}

void BaseLayoutReaction::finishReaction() {
    if (m_finished) return;
    ScopedLock lock(m_finishLock);
    // Checked again under the lock: a caller that waited there while another finished must not
    // post and switch a second time.
    if (m_finished) return;
    // The result screen takes it from there, once.
    if (GameFlow* flow = widgetGameFlow()) flow->reactionResults().postResult(m_play.outcome);
    switchTo(kResultLayout);
    m_finished = true;
}

// Takes ownership; the widget is destroyed in didDisappear.
void BaseLayoutReaction::trackWidget(Widget* widget) {
    if (widget) m_createdWidgets.emplace_back(widget);
}

void BaseLayoutReaction::addNamedEffector(const std::string& name, Effector* effector, bool owned) {
    m_effects.addNamed(effector, name, owned);
}

void BaseLayoutReaction::addEffector(Effector* effector, bool owned) { m_effects.add(effector, owned); }

void BaseLayoutReaction::setupPowerLabel() {
    m_counter.start(dynamic_cast<Label*>(findChild("power", true)), m_cost, m_flightTime);
}

void BaseLayoutReaction::setupAnimation() {
    const ofPoint c = meetingPoint();
    auto* left = dynamic_cast<ParticleWidget*>(findChild("ps_left_element", true));
    auto* right = dynamic_cast<ParticleWidget*>(findChild("ps_right_element", true));
    if (left) left->setPosition(c);
    if (right) right->setPosition(c);

    auto burst = std::make_unique<ParticleWidget>("ps_center");
    burst->file = getPropertyOr("particleSystemName", "");
    burst->setVisible(false);
    burst->lifetime = 100;
    burst->timeLeft = 100;
    // Called by hand, after the file is set, because the burst is created after the layout's own
    // willAppear has run.
    burst->willAppear();
    burst->setPosition(c);
    auto* show = new EffectorWidgetSetVisible(true);
    // The effect keeps a plain pointer, taken before the burst is moved to its parent; the move
    // hands over ownership and leaves the widget where it is.
    show->setTarget(burst.get());
    // The burst appears as the flight ends, together with the flash sound. Both effects wait out
    // this delay, which keeps m_effects from running empty and ending the screen early.
    show->setDelay(m_flightTime);
    // Without the trails' parent the burst goes on the screen itself, so that it is never lost.
    Widget* parent = left && left->getParent() ? left->getParent() : this;
    parent->addOwnedChild(std::move(burst), 100, true);
    addEffector(show, true);

    if (Widget* reaction = findChild("reaction", true)) {
        auto* fade = new EffectorWidgetAlpha(reaction, 0, 0, 0.0f, 1.0f);
        fade->setDuration(1000.0 / 3);
        addEffector(fade, true);
    }
    auto* flash = new ActionPlaySound();
    flash->sound = "flash";
    flash->setDelay(m_flightTime);
    addEffector(flash, true);
}

void BaseLayoutReaction::setupPentagram() {
    const unsigned type = Pentagram::getLightType();
    const unsigned power = clamp8(Pentagram::getPower());
    // Less power gives a higher picture number: 19 gives 3, 20 gives 2 and 40 gives 1. Type 2 with
    // power 25 loads "interface/pentagram_02_2.png".
    const unsigned level = power < 20 ? 3 : power < 40 ? 2 : 1;
    auto* picture = dynamic_cast<KImage*>(findChild("reaction_pentagram", true));
    ImageManager* images = Installed<ImageManager>::get();
    if (!picture || !images) return;
    const std::string name = safeFormat("interface/pentagram_0%1d_%1d.png", {type, level});
    // The new image is fetched before the old one is released, so a show with the same picture
    // does not drop its last reference in between.
    ScalingImage* image = images->getImage(name);
    // One reference per show: the previous show's goes back.
    if (!m_pentagramImage.empty()) images->releaseImage(m_pentagramImage);
    // Left empty when loading fails, so that the next show and the destructor release nothing.
    m_pentagramImage = image ? name : std::string();
    picture->setImage(image);
}

void BaseLayoutReaction::update(double dtMs) {
    Layout::update(dtMs);
    m_effects.update(dtMs);
    m_reactionClock += dtMs;
    // Centres a trail on its icon and hides it with the icon. It runs after the effects, so it
    // uses the positions of this frame.
    const auto trail = [this](const char* trailName, const char* iconName) {
        Widget* particles = findChild(trailName, true);
        Widget* icon = findChild(iconName, true);
        if (!particles || !icon) return;
        const ofRectangle bounds = icon->getBounds();
        const ofPoint at = icon->getPosition();
        particles->setPosition(at.x + bounds.width / 2, at.y + bounds.height / 2);
        particles->setVisible(icon->isVisible());
    };
    trail("ps_left_element", "0");
    trail("ps_right_element", "1");
    m_counter.update(m_reactionClock);
    // The end takes more than one frame: the first update without effects marks the burst for
    // deletion and returns, and a later one that no longer finds it finishes the reaction.
    if (!m_effects.empty()) return;
    if (Widget* burst = findChild("ps_center", true)) {
        burst->markForDelete();
        return;
    }
    if (!m_finished) finishReaction();
}
