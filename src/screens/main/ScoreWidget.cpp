/*
 * Shows event-driven values in two independent widgets. The score widget turns a JSON document
 * into label text, and its starting value takes the same route through apply() as later events.
 * The synergy widget reads the pentagram's percentage when one event arrives and waits for a
 * second event before update() lets the bar fall, so the old level stays visible until then.
 */
#include "screens/main/ScoreWidget.h"

#include <vector>

#include "core/EventPayload.h"
#include "core/JsonDocument.h"
#include "core/JsonNode.h"
#include "core/Localization.h"
#include "core/SafeFormat.h"
#include "core/XmlUtils.h"
#include "game/Pentagram.h"
#include "ui/Label.h"
#include "ui/ProgressBar.h"
#include "ui/WidgetHost.h"

namespace {

const char* const kPowerChanged = "pentagram_power_changed";
const char* const kPowerChangedDrain = "pentagram_power_changed_d";

}  // namespace

// --- ScoreWidget -------------------------------------------------------------------------------

ScoreWidget::~ScoreWidget() {
    if (EventManager::exists()) EventManager::instance().removeListenerFromAll(this);
}

void ScoreWidget::loadFromXml(const std::string& filePath, const TiXmlElement* element) {
    Widget::loadFromXml(filePath, element);
    m_catchName = xmlAttrString(element, "catch", "");
    m_sendName = xmlAttrString(element, "send", "");
    const bool two = xmlAttrInt(element, "two", 0) != 0;
    // "two" matters only when "alias" is missing, since it merely picks the default format.
    m_format = xmlAttrString(element, "alias", two ? "%d/%d" : "%d");
    m_valueLabel = dynamic_cast<Label*>(findChild("value", true));
}

void ScoreWidget::willAppear() {
    Widget::willAppear();
    widgetEvents().addListener(m_catchName, this);
    // A format of one number starts at one 0.
    JsonDocument initial(formatFits(localizeOrKey(m_format), {0}) ? kOneNumberDocument : kDefaultDocument);
    apply(&initial);
}

bool ScoreWidget::onEvent(Event* event) {
    if (event && !m_catchName.empty() && event->name == m_catchName) apply(eventDocument(event));
    return false;
}

// Without a label or with an empty document nothing happens, and the animation event is not sent
// either. With the format "%d/%d", the values [3, 10] show as "3/10".
void ScoreWidget::apply(JsonDocument* document) {
    if (!m_valueLabel || !document || document->isEmpty()) return;
    const JsonNode value = document->child("value");
    if (value.type() == JSON_ARRAY) {
        const std::string format = localizeOrKey(m_format);
        // A translated format with the wrong placeholders is filled safely and logged.
        const std::string text = value.childCount() == 1
                                     ? safeFormat(format, {value.at(0).getInt()})
                                     : safeFormat(format, {value.at(0).getInt(), value.at(1).getInt()});
        m_valueLabel->setText(false, text);
    } else if (value.type() == JSON_INT) {
        // {"value": n} (the mini-games' score) reaches a widget whose format shows one number.
        const std::string format = localizeOrKey(m_format);
        // A single number that does not fit the format leaves the old text in place, yet the
        // animation event below can still go out.
        if (formatFits(format, {value.getInt()})) m_valueLabel->setText(false, safeFormat(format, {value.getInt()}));
    }
    const JsonNode playAni = document->child("playAni");
    // A document that does not mention "playAni" asks for the animation; only an explicit false
    // stops it.
    const bool play = playAni.isNull() ? true : playAni.getBool();
    if (play && !m_sendName.empty()) {
        const std::vector<std::string> commands{"play"};
        sendTextListEvent(widgetEvents(), m_sendName, toEventParam(this), commands);
    }
}

// --- SynergyWidget -----------------------------------------------------------------------------

SynergyWidget::SynergyWidget() {
    // Listening starts at construction, not at appearance, so changes of power are also recorded
    // while the widget is off screen.
    widgetEvents().addListener(kPowerChanged, this);
    widgetEvents().addListener(kPowerChangedDrain, this);
}

SynergyWidget::SynergyWidget(const std::string& name) : Widget(name) {
    widgetEvents().addListener(kPowerChanged, this);
    widgetEvents().addListener(kPowerChangedDrain, this);
}

SynergyWidget::~SynergyWidget() {
    if (EventManager::exists()) EventManager::instance().removeListenerFromAll(this);
}

void SynergyWidget::loadFromXml(const std::string& filePath, const TiXmlElement* element) {
    Widget::loadFromXml(filePath, element);
    m_previous = m_target = static_cast<int>(Pentagram::getPowerPercent());
    m_displayed = static_cast<float>(m_previous);
}

void SynergyWidget::showDisplayed() {
    // The mask takes the missing share: 80 percent of light gives a value of 0.2.
    if (m_mask) m_mask->setValue(1.0 - m_displayed / 100.0f);
}

void SynergyWidget::willAppear() {
    Widget::willAppear();
    // Cleared before the search so that no pointer from an earlier appearance survives. If "_mask"
    // is absent or is no progress bar, showDisplayed() does nothing.
    m_mask = nullptr;
    for (Widget* child : m_children) {
        if (child && child->getName() == "_mask") {
            m_mask = dynamic_cast<ProgressBarWidget*>(child);
            break;
        }
    }
    // Starts from the level before the last fall, which the drain event then lets run down to the
    // target.
    m_displayed = static_cast<float>(m_previous);
    showDisplayed();
}

void SynergyWidget::willDisappear() {
    // The next appearance starts at the settled value instead of repeating an old drain. This is
    // also where draining ends, as update() does not stop it.
    m_previous = m_target;
    m_draining = false;
    Widget::willDisappear();
}

bool SynergyWidget::onEvent(Event* event) {
    if (!event) return false;
    if (event->name == kPowerChanged) {
        // A fall from 80 to 50 keeps 80 as the previous value and 50 as the target, so the next
        // appearance can show the drop. After a rise from 50 to 80 both become 80, and nothing is
        // left to drain.
        m_previous = m_target;
        m_target = static_cast<int>(Pentagram::getPowerPercent());
        if (m_target > m_previous) m_previous = m_target;
    } else if (event->name == kPowerChangedDrain) {
        m_draining = true;
    }
    return false;
}

void SynergyWidget::update(double dtMs) {
    Widget::update(dtMs);
    if (!m_draining) return;
    // From 80 towards 50 the first call removes 0.026 * 30 = 0.78 and leaves 79.22, the next
    // removes about 0.76. Steps shrink with the distance, so the bar slows down as it nears the
    // target.
    m_displayed -= kDrainStep * (m_displayed - static_cast<float>(m_target));
    showDisplayed();
}
