/*
 * Keeps the small displays of the status bar in step with the game: counts, progress, commodity
 * icons, an artifact title, quest texts and the page on show. The usual path is that willAppear()
 * finds the child widgets, refreshes once and starts listening, after which onEvent() calls
 * refresh() to read the current state again. The counters add a blink whose time update() advances
 * and whose colour updateText() asks for. StatusBarWidget drops the listeners on disappearance, so
 * they are added anew at the next appearance.
 */
#include "screens/main/StatusBar.h"

#include <set>
#include <tinyxml.h>

#include "GameFlow/GameFlow.h"
#include "anim/AnimationController.h"
#include "core/EventPayload.h"
#include "core/Localization.h"
#include "core/SafeFormat.h"
#include "core/XmlUtils.h"
#include "game/Game.h"
#include "core/IApplication.h"
#include "core/ICommodity.h"
#include "screens/main/PaneControllerWidget.h"
#include "ui/Label.h"
#include "ui/WidgetHost.h"

namespace {

// Null both without a game flow and while no game is current, so callers have one check to make.
Game* currentGame(const Widget& widget) {
    GameFlow* flow = widget.widgetGameFlow();
    return flow ? flow->getCurrentGame() : nullptr;
}

// GetText() gives null for an element without leading text, and a std::string must not be built
// from null; a missing element, a missing child and an empty child therefore all give "".
std::string childText(const TiXmlElement* element, const char* name) {
    const TiXmlElement* child = element ? element->FirstChildElement(name) : nullptr;
    const char* text = child ? child->GetText() : nullptr;
    return text ? text : "";
}

}  // namespace

std::string intToString(std::int32_t value) { return std::to_string(value); }

// --- ColorBlinker ------------------------------------------------------------------------------

void ColorBlinker::start(std::uint32_t color, std::int32_t pulses, double duration) {
    durationMs = duration;
    pulseCount = pulses;
    elapsedMs = 0;
    pulseIndex = 0;
    blinkColor = color;
    active = true;
}

// Blends the four bytes of the colour separately, the top one included. From 200 to 100 with t =
// 0.25 a byte becomes 175; fractions are cut off.
std::uint32_t blendColor(std::uint32_t from, std::uint32_t to, double t) {
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const int a = static_cast<int>((from >> shift) & 0xFF);
        const int b = static_cast<int>((to >> shift) & 0xFF);
        int channel = static_cast<int>(a + (b - a) * t);
        // A frame longer than a pulse leaves t above 1 once; the byte must not spill over.
        channel = channel < 0 ? 0 : (channel > 255 ? 255 : channel);
        out |= static_cast<std::uint32_t>(channel) << shift;
    }
    return out;
}

// Advances the blink as well as reading it, so a call can move to the next pulse or end the blink.
// With 4 pulses in 2000 ms a step is 500 ms: at 600 ms elapsed, the index becomes 1, 100 ms are
// carried over and t is 0.2.
std::uint32_t ColorBlinker::current(std::uint32_t baseColor) {
    if (!active) return baseColor;
    // Guards the two divisions below, by the pulse count and by the step.
    if (pulseCount <= 0 || durationMs <= 0) {
        active = false;
        return baseColor;
    }
    const double step = durationMs / pulseCount;
    // At most one pulse is passed per call. With a step of 500 ms and 1300 ms elapsed, 800 remain
    // and t is 1.6, which blendColor() has to clamp.
    if (elapsedMs >= step) {
        ++pulseIndex;
        elapsedMs -= step;
        if (pulseIndex >= static_cast<std::uint32_t>(pulseCount)) {
            active = false;
            return baseColor;
        }
    }
    const double t = elapsedMs / step;
    // Even pulses fade from the blink colour to the base and odd ones back again, so the colour
    // has no jump where two pulses meet.
    return pulseIndex % 2 == 0 ? blendColor(blinkColor, baseColor, t) : blendColor(baseColor, blinkColor, t);
}

// --- The family's shared steps -----------------------------------------------------------------

StatusBarWidget::~StatusBarWidget() {
    if (EventManager::exists()) EventManager::instance().removeListenerFromAll(this);
}

// Undoes the addListener() calls that widgets such as the counters make in willAppear(). An
// override has to call this one, as StatusBarControl does.
void StatusBarWidget::didDisappear() {
    widgetEvents().removeListenerFromAll(this);
    Widget::didDisappear();
}

std::string StatusBarWidget::localizedAlias(const std::string& alias) {
    // An empty alias is returned as it is and never looked up as a translation key.
    if (alias.empty()) return alias;
    return localizeOrKey(alias);
}

// --- Counters ----------------------------------------------------------------------------------

void BaseStatusBarCounter::loadFromXml(const std::string& filePath, const TiXmlElement* element) {
    Widget::loadFromXml(filePath, element);
    m_alias = xmlAttrString(element, "alias", "");
}

void BaseStatusBarCounter::willAppear() {
    Widget::willAppear();
    m_valueLabel = dynamic_cast<Label*>(findChild("value", true));
    if (m_valueLabel) m_valueLabel->setNoFormat(true);
    refresh();
    widgetEvents().addListener("event_update_statusbar", this);
}

void BaseStatusBarCounter::update(double dtMs) {
    Widget::update(dtMs);
    ColorBlinker& blink = blinker();
    blink.elapsedMs += dtMs;
    // The state is tested before the text is written, so the call in which the blink runs out
    // still writes once more and leaves the number in its base colour.
    if (blink.active) updateText();
}

bool BaseStatusBarCounter::onEvent(Event* event) {
    if (event && event->name == "event_update_statusbar") {
        // The new counts are read first; the blink then starts, and the second write gives them
        // its colour.
        refresh();
        blinker().start(kBlinkColor, kBlinkPulses, kBlinkMs);
        updateText();  // red at once, not from the next frame
    }
    return false;
}

// Formats in two steps: the count is first wrapped in colour markup, for example
// "{{color=ffff0000}}12{{/color}}", then placed in the alias. Both values reach the alias as text,
// so its placeholders must be for strings, not numbers.
void BaseStatusBarCounter::updateText() {
    if (!m_valueLabel) return;
    const std::uint32_t colour = blinker().current(m_valueLabel->getTextColor());
    const std::string count = safeFormat("{{color=%08x}}%d{{/color}}", {colour, m_count});
    const std::string total = std::to_string(m_total);
    m_valueLabel->setText(false, safeFormat(localizedAlias(m_alias), {count, total}));
}

// One object serves the whole class and lives until the program ends, so the blink state does not
// belong to a single widget. The groups have their own, and the two kinds can blink independently.
ColorBlinker& BaseStatusBarElements::sharedBlinker() {
    static ColorBlinker blinker;
    return blinker;
}

ColorBlinker& BaseStatusBarGroups::sharedBlinker() {
    static ColorBlinker blinker;
    return blinker;
}

// Both counters count the current game, as its tile on the play menu does: a total the episode on
// screen cannot reach (the whole package's) would tell the player of elements missing for good.
void StatusBarElements::refresh() {
    if (!m_valueLabel) return;
    // Without a current game the last counts are kept and written again.
    if (Game* game = currentGame(*this)) {
        m_count = static_cast<std::uint32_t>(game->getOpenedElements().size());
        m_total = static_cast<std::uint32_t>(game->getElements().size());
    }
    updateText();
}

void StatusBarGroups::refresh() {
    if (Game* game = currentGame(*this)) {
        m_count = static_cast<std::uint32_t>(game->getOpenedGroups().size());
        m_total = static_cast<std::uint32_t>(game->getGroups().size());
    }
    updateText();
}

// --- Progress ----------------------------------------------------------------------------------

void StatusBarProgress::loadFromXml(const std::string& filePath, const TiXmlElement* element) {
    Widget::loadFromXml(filePath, element);
    m_alias = xmlAttrString(element, "alias", "");
    m_includeClosedButDiscovered = xmlAttrInt(element, "includeClosedButDiscovered", 0) != 0;
}

void StatusBarProgress::willAppear() {
    Widget::willAppear();
    m_valueLabel = dynamic_cast<Label*>(findChild("value", true));
    refresh();
    widgetEvents().addListener("event_element_opened", this);
}

bool StatusBarProgress::onEvent(Event* event) {
    // Without a current game the percentage already shown stays.
    if (event && event->name == "event_element_opened" && currentGame(*this)) refresh();
    return false;
}

void StatusBarProgress::refresh() {
    Game* game = currentGame(*this);
    if (!m_valueLabel || !game) return;
    const auto progress = game->getProgress(false, false, m_includeClosedButDiscovered);
    const auto done = static_cast<std::uint32_t>(progress.first);
    const auto total = static_cast<std::uint32_t>(progress.second);
    // Whole-number division rounds down: 199 of 200 gives 99, so 100 appears only when nothing is
    // missing. An empty game shows 0 instead of dividing by zero.
    const std::uint32_t percent = total == 0 ? 0 : done * 100u / total;
    m_valueLabel->setText(false, safeFormat(localizedAlias(m_alias), {intToString(static_cast<std::int32_t>(percent))}));
}

// --- Commodity item ----------------------------------------------------------------------------

void StatusBarItem::loadFromXml(const std::string& filePath, const TiXmlElement* element) {
    Widget::loadFromXml(filePath, element);
    m_commodity = xmlAttrString(element, "commodity", "");
}

void StatusBarItem::willAppear() {
    Widget::willAppear();
    refresh();
    widgetEvents().addListener("commodity_cgf_changed", this);
    widgetEvents().addListener("event_statusbar_item_flash", this);
}

void StatusBarItem::refresh() {
    Widget* on = findChild("icon_on", true);
    Widget* off = findChild("icon_off", true);
    IApplication* app = IApplication::instance();
    ICommodityManager* goods = app ? app->getCommodityManager() : nullptr;
    ICommodity* commodity = goods && !m_commodity.empty() ? goods->getCommodity(m_commodity) : nullptr;
    // An unset or unknown commodity hides the whole item. A later refresh that finds it must
    // therefore make the item visible again before choosing the icon.
    if (!commodity) {
        setVisible(false);
        return;
    }
    setVisible(true);
    // Only zero counts as not held; exactly one of the two icons is shown.
    const bool held = commodity->getCount() != 0;
    if (on) on->setVisible(held);
    if (off) off->setVisible(!held);
}

bool StatusBarItem::onEvent(Event* event) {
    if (!event) return false;
    if (event->name == "commodity_cgf_changed") {
        refresh();
    } else if (event->name == "event_statusbar_item_flash") {
        const std::vector<std::string>* names = eventTexts(event);
        // The event reaches all listening items, and its first text names the commodity that
        // should flash; further texts are ignored.
        if (names && !names->empty() && names->front() == m_commodity)
            if (auto* flash = dynamic_cast<AnimationController*>(findChild("flash", true))) flash->play(true);
    }
    return false;
}

// --- Artifact header ---------------------------------------------------------------------------

BaseInfo::BaseInfo(const TiXmlElement* element)
    : id(xmlAttrString(element, "id", "")), Name(childText(element, "Name")), Desc(childText(element, "Desc")) {}

StatusBarArtDescHeader::StatusBarArtDescHeader() {
    // Listening from construction lets a name arrive before the header first appears. It is stored
    // in m_artifactName, and the refresh in willAppear() shows it.
    widgetEvents().addListener("set_art_desc_header", this);
}

void StatusBarArtDescHeader::willAppear() {
    Widget::willAppear();
    m_textLabel = dynamic_cast<Label*>(findChild("text", true));
    refresh();
}

bool StatusBarArtDescHeader::onEvent(Event* event) {
    // The cast gives null for a null event as well as for an event of another type, so both are
    // covered by one test.
    const auto* withInfo = dynamic_cast<const BaseInfoEvent*>(event);
    if (withInfo && event->name == "set_art_desc_header" && withInfo->info()) {
        m_artifactName = withInfo->info()->Name;
        refresh();
    }
    return false;
}

void StatusBarArtDescHeader::refresh() {
    if (!m_textLabel) return;
    const std::string name = m_artifactName.empty() ? std::string() : localizeOrKey(m_artifactName);
    m_textLabel->setText(false, safeFormat(localizedAlias(getPropertyOr("alias", "")), {name}));
    // Until a name is known the label is hidden, because the alias around the name could otherwise
    // show by itself.
    m_textLabel->setVisible(!m_artifactName.empty());
}

// --- Quest end message -------------------------------------------------------------------------

void StatusBarQuestEndMsg::willAppear() {
    Widget::willAppear();
    m_textLabel = dynamic_cast<Label*>(findChild("text", true));
    m_progress = findChild("progress", true);
    refresh();
    widgetEvents().addListener("game_status_change", this);
}

bool StatusBarQuestEndMsg::onEvent(Event* event) {
    if (event && event->name == "game_status_change") refresh();
    return false;
}

// The status text and the progress widget take turns: a non-empty "game_status" shows the text and
// hides the progress, an empty one does the reverse. No current game counts as an empty status.
void StatusBarQuestEndMsg::refresh() {
    Game* game = currentGame(*this);
    const std::string status = game ? game->getPropertyOr("game_status", "") : std::string();
    if (m_textLabel) {
        m_textLabel->setText(true, status);
        m_textLabel->setVisible(!status.empty());
    }
    if (m_progress) m_progress->setVisible(status.empty());
}

// --- Quest goal --------------------------------------------------------------------------------

void StatusBarQuestGoal::loadFromXml(const std::string& filePath, const TiXmlElement* element) {
    Widget::loadFromXml(filePath, element);
    m_alias = xmlAttrString(element, "alias", kDefaultAlias);
}

void StatusBarQuestGoal::willAppear() {
    Widget::willAppear();
    m_valueLabel = dynamic_cast<Label*>(findChild("value", true));
    refresh();
    widgetEvents().addListener("event_element_opened", this);
}

bool StatusBarQuestGoal::onEvent(Event* event) {
    if (event && event->name == "event_element_opened") refresh();
    return false;
}

// Builds the list and the tally in one pass over the game's elements, in the order the container
// gives them. With quest elements A found and B not, the alias receives
// "{{color=ff80e080}}A{{/color}}, B" and "1/2".
void StatusBarQuestGoal::refresh() {
    Game* game = currentGame(*this);
    if (!m_valueLabel) return;
    std::string names;
    int found = 0;
    int total = 0;
    if (game) {
        for (const auto& [name, element] : game->getElements()) {
            // Elements that are no quest goals count neither as found nor towards the total.
            if (!element || !element->Quest) continue;
            ++total;
            const bool open = game->isElementOpen(name);
            if (open) ++found;
            if (!names.empty()) names += ", ";
            // found ones in the counter's colour markup, the others plain
            names += open ? "{{color=ff80e080}}" + localizeOrKey(name) + "{{/color}}" : localizeOrKey(name);
        }
    }
    // A game without quest elements, or no game at all, clears the label rather than showing the
    // alias around "0/0".
    if (total == 0) {
        m_valueLabel->setText(false, "");
        return;
    }
    m_valueLabel->setText(false, safeFormat(localizedAlias(m_alias), {names, intToString(found) + "/" + intToString(total)}));
}

// --- Page control ------------------------------------------------------------------------------

void StatusBarControl::loadFromXml(const std::string& filePath, const TiXmlElement* element) {
    Widget::loadFromXml(filePath, element);
    m_eventName = xmlAttrString(element, "events", "");
    m_handlerName = xmlAttrString(element, "handler", "");
}

void StatusBarControl::willAppear() {
    Widget::willAppear();
    m_controller = dynamic_cast<PaneControllerWidget*>(findChild("controller", true));
    widgetEvents().addListener(m_eventName, this);
    if (!m_handlerName.empty()) widgetCommands().registerHandler(m_handlerName, this);
    Game* game = currentGame(*this);
    const std::string type = game ? game->getGameType() : std::string();
    // Opens the page named after the game type, but only if the controller has such a page and is
    // not already on it. The depth of 1 stands for this one opening, as in changePage().
    if (m_controller && !type.empty() && type != m_controller->getCurrentPage() && m_controller->findPage(type)) {
        m_controller->showPage(type, std::string());
        m_depth = 1;
    }
}

void StatusBarControl::didDisappear() {
    // Pairs with registerHandler() in willAppear(), so no commands are routed to a control that
    // has left the screen.
    if (!m_handlerName.empty()) widgetCommands().unregisterHandler(m_handlerName, this);
    StatusBarWidget::didDisappear();
}

bool StatusBarControl::onEvent(Event* event) {
    if (!event || m_eventName.empty() || event->name != m_eventName) return false;
    const std::vector<std::string>* texts = eventTexts(event);
    if (!texts || texts->empty()) return false;
    // Works on a copy, so the page and animation names do not depend on the event's own list while
    // the page changes.
    const std::vector<std::string> copy = *texts;
    changePage(copy[0], copy.size() > 1 ? copy[1] : std::string());
    return false;
}

bool StatusBarControl::handleCommand(const std::string& name, const std::vector<std::string>& params) {
    // The first parameter is the page and the optional second one the animation, the same order as
    // in the event's texts.
    if (name != "change" || params.empty()) return false;
    changePage(params[0], params.size() > 1 ? params[1] : std::string());
    return true;
}

// Counts how often the current page was asked for, so that each "back" cancels one request. After
// "shop" twice the depth is 2: the first "back" only lowers it to 1, the second sets 0 and really
// goes back.
void StatusBarControl::changePage(const std::string& requested, const std::string& animation) {
    if (requested.empty() || !m_controller) return;
    std::string page = requested;
    const std::string& current = m_controller->getCurrentPage();
    if (page == current) {
        Widget* shown = m_controller->findWidget(&m_controller->switcher(), current);
        // A page whose "toggle" property is a non-zero number closes on a repeated request: the
        // request is turned into "back" and follows the same depth rule.
        if (shown && shown->hasProperty("toggle") && std::atoi(shown->getProperty("toggle").c_str()) != 0)
            page = "back";
    }
    if (page == "back") {
        if (m_depth > 1) {
            --m_depth;
            return;
        }
        m_depth = 0;
        m_controller->showPage("back", animation);
    } else if (page == current) {
        // The page is already showing, so only the count grows and no animation is played.
        ++m_depth;
    } else {
        // A different page starts its own count; requests made for the page before it are
        // forgotten.
        m_depth = 1;
        m_controller->showPage(page, animation);
    }
}
