/*
 * Drives a tutorial step as a saved state number that is worked out again only when something may
 * have changed. Events, loading and resetting clear the up-to-date flag; the next isMet then
 * removes the old arrows and calls step(), which the derived condition supplies. Completion is a
 * particular state value, so saving and loading carry it along.
 */
#include "progress/TutorialCondition.h"

#include <tinyxml.h>

#include <array>

#include "GameFlow/GameFlow.h"
#include "core/StringUtils.h"
#include "game/Game.h"
#include "progress/Conditions.h"
#include "progress/TutorialCreateLava.h"
#include "progress/TutorialHints.h"
#include "ui/WidgetHost.h"

TutorialCondition::TutorialCondition() = default;

TutorialCondition::~TutorialCondition() {
    m_popup.removeAllArrows();
    // The bus holds a plain pointer to this listener, so it must be taken off before the object
    // goes.
    leaveAllEvents();
}

void TutorialCondition::listenTo(std::initializer_list<const char*> names) {
    EventManager& bus = EventManager::instance();
    for (const char* name : names) bus.addListener(name, this);
}

void TutorialCondition::leaveAllEvents() {
    // Checked first because the bus may already be gone when a condition is destroyed at shutdown.
    if (EventManager::exists()) EventManager::instance().removeListenerFromAll(this);
}

void TutorialCondition::saveState(TiXmlElement* element) {
    if (element) element->SetAttribute("state", std::to_string(m_state).c_str());
}

void TutorialCondition::loadState(const TiXmlElement* element) {
    if (element) {
        if (const char* text = element->Attribute("state")) {
            bool accepted = false;
            const int value = parseInt(text, &accepted);
            // Text that is not accepted as a number restarts at 0; a missing attribute keeps the
            // current state.
            m_state = accepted ? value : 0;
        }
    }
    m_upToDate = false;
}

void TutorialCondition::resetCommands() {
    LogicCondition::resetCommands();
    m_state = 0;
    m_upToDate = false;
}

void TutorialCondition::completeCommands() {
    LogicCondition::completeCommands();
    m_state = kCompleted;
    // Set so that isMet answers at once without running step() again.
    m_upToDate = true;
}

bool TutorialCondition::isDone() const { return m_state == kCompleted; }

bool TutorialCondition::isMet() {
    if (!m_upToDate) {
        m_popup.removeAllArrows();
        // The host is handed over before step(), so arrows the step shows have it available.
        m_popup.setHost(m_host);
        step();
    }
    return m_state == kCompleted;
}

bool TutorialCondition::onEvent(Event*) {
    // The event only marks the state as stale; the work waits for the next isMet. Returning false
    // leaves the event to other listeners.
    m_upToDate = false;
    return false;
}

Game* TutorialCondition::currentGame() const {
    GameFlow* flow = conditionFlow(*this);
    return flow ? flow->getCurrentGame() : nullptr;
}

std::string TutorialCondition::currentGameName() const {
    GameFlow* flow = conditionFlow(*this);
    return flow ? flow->getCurrentGameName() : std::string();
}

void TutorialCondition::saveCurrentGame() const {
    if (Game* game = currentGame()) game->save();
}

void registerTutorialConditions(Factory& registry) {
    static const std::array<FactoryRow, 4> rows{{
        {"tutorial_show_search", &factoryCreate<TutorialShowSearch>},
        {"tutorial_create_lava", &factoryCreate<TutorialCreateLava>},
        {"tutorial_hint_dialog", &factoryCreate<TutorialHintDialog>},
        {"tutorial_show_hint", &factoryCreate<TutorialShowHint>},
    }};
    runFactoryRows(rows, registry);
}
