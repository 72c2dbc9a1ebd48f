/*
 * Runs actions inside actions: repeated, side by side or in sequence. Loading turns child elements
 * into actions through createActionFromXml, which calls load on them in turn, so nested containers
 * are built by recursion. A container passes target, reset and finish down to its children, and
 * its update advances its own effector time before theirs. Whether it has finished follows from
 * the children's state or from counters kept here, so a parent container can treat it like a leaf
 * action.
 */
#include "anim/ActionContainers.h"

#include <tinyxml.h>

#include <algorithm>

#include "core/ExpressionParser.h"
#include "core/XmlUtils.h"
#include "ui/WidgetXmlSymbolResolver.h"

std::unique_ptr<EffectorWidget> createActionFromXml(const TiXmlElement* element) {
    if (!element || !element->Value()) return nullptr;
    auto action = Factory::create<EffectorWidget>(element->Value());
    if (!action || !action->load(element)) return nullptr;
    return action;
}

// --- ActionRepeat ---------------------------------------------------------------------------

std::unique_ptr<ActionRepeat> ActionRepeat::create(std::unique_ptr<EffectorWidget> action, int count) {
    auto repeat = std::make_unique<ActionRepeat>();
    repeat->m_action = std::move(action);
    repeat->m_repeatCount = count;
    return repeat;
}

bool ActionRepeat::countedOut() const { return m_repeatCount > 0 && m_completed >= m_repeatCount; }

// The time test leaves out the delay: with m_delay 500 and m_duration 2000 it turns true at m_time
// 2500, even in mid-iteration. A duration of 0 sets no time limit.
bool ActionRepeat::isFinished() const {
    if (m_finished || m_conditionFailed || countedOut()) return true;
    return m_duration > 0 && m_time - m_delay >= m_duration;
}

void ActionRepeat::apply(float /*progress*/) {
    if (isFinished()) markFinished();
}

void ActionRepeat::update(double dtMs) {
    Effector::update(dtMs);
    if (!m_action || m_time - m_delay < 0 || isFinished()) return;
    // The inner action gets one step per update; time left over when it ends is dropped, not
    // carried into the next iteration.
    m_action->update(dtMs);
    if (!m_action->isFinished()) return;
    ++m_completed;
    // Evaluated after a completed iteration, so the first one runs whatever the condition says.
    // Names in it are resolved from m_target.
    if (!m_condition.empty()) {
        WidgetXmlSymbolResolver resolver(m_target);
        ExpressionParser parser(&resolver);
        if (!parser.evaluate(m_condition)) {
            m_conditionFailed = true;
            return;
        }
    }
    // No rewind after the last iteration: a count of 3 resets the inner action after iterations 1
    // and 2 and leaves it at its end after 3.
    if (!isFinished()) m_action->reset();
}

void ActionRepeat::reset() {
    Effector::reset();
    m_conditionFailed = false;
    if (m_action) {
        m_action->reset();
        m_completed = 0;
    }
}

void ActionRepeat::finish() {
    if (isFinished()) return;
    Effector::finish();
    if (m_action) m_action->finish();
    // The count stays as loaded, so a later start runs every iteration again.
    if (m_repeatCount > 0) markFinished();
}

void ActionRepeat::setTarget(Widget* widget) {
    Action::setTarget(widget);
    if (m_action) m_action->setTarget(widget);
}

Widget* ActionRepeat::resolveTarget(Widget* root, Widget* fallback) {
    Widget* own = Action::resolveTarget(root, fallback);
    // A target found for the container takes precedence over the caller's fallback, so it serves
    // an inner action that names none.
    if (m_action) m_action->resolveTarget(root, own ? own : fallback);
    return own;
}

bool ActionRepeat::load(const TiXmlElement* element) {
    Action::load(element);
    m_repeatCount = xmlAttrInt(element, "repeat", -1);
    m_condition = xmlAttrString(element, "repeat_if", "");
    m_action.reset();
    if (!element) return true;
    for (const TiXmlElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement()) {
        if (auto action = createActionFromXml(child)) {
            m_action = std::move(action);
            break;
        }
    }
    return true;
}

// --- ActionGroup ----------------------------------------------------------------------------

void ActionGroup::setActions(Actions actions) {
    // The old children are destroyed when m_actions is already empty, so code reached from their
    // destructors finds no half-destroyed list.
    Actions old;
    old.swap(m_actions);
    old.clear();
    m_actions = std::move(actions);
}

void ActionGroup::updateChildren(double dtMs) {
    for (auto& action : m_actions)
        if (action) action->update(dtMs);
}

void ActionGroup::update(double dtMs) {
    Effector::update(dtMs);
    updateChildren(dtMs);
}

bool ActionGroup::isFinished() const {
    // The group's own duration plays no part. Null entries count as finished, so they cannot hold
    // the group open.
    return std::all_of(m_actions.begin(), m_actions.end(),
                       [](const auto& action) { return !action || action->isFinished(); });
}

void ActionGroup::reset() {
    Effector::reset();
    for (auto& action : m_actions)
        if (action) action->reset();
}

void ActionGroup::finish() {
    if (isFinished()) return;
    Effector::finish();
    for (auto& action : m_actions)
        if (action) action->finish();
}

void ActionGroup::setTarget(Widget* widget) {
    Action::setTarget(widget);
    for (auto& action : m_actions)
        if (action) action->setTarget(widget);
}

Widget* ActionGroup::resolveTarget(Widget* root, Widget* fallback) {
    Widget* own = Action::resolveTarget(root, fallback);
    for (auto& action : m_actions)
        if (action) action->resolveTarget(root, own ? own : fallback);
    return own;
}

bool ActionGroup::load(const TiXmlElement* element) {
    Action::load(element);
    Actions actions;
    if (element) {
        for (const TiXmlElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement())
            if (auto action = createActionFromXml(child)) actions.push_back(std::move(action));
    }
    // The qualified call bypasses the override in ActionChain, which is why ActionChain::load sets
    // its index back itself.
    ActionGroup::setActions(std::move(actions));
    return true;
}

// --- ActionChain ----------------------------------------------------------------------------

std::unique_ptr<ActionChain> ActionChain::create(Actions actions) {
    auto chain = std::make_unique<ActionChain>();
    chain->setActions(std::move(actions));
    return chain;
}

void ActionChain::setActions(Actions actions) {
    ActionGroup::setActions(std::move(actions));
    m_current = 0;
}

void ActionChain::updateChildren(double dtMs) {
    // Also guards the index: once the chain is finished, m_current is past the last element.
    if (isFinished()) return;
    EffectorWidget* step = m_actions[m_current].get();
    if (step) step->update(dtMs);
    // With undelayed steps of 100 ms and updates of 40 ms, the first step ends in the third update
    // and the second step gets its first 40 ms in the fourth. A null entry uses up one update.
    if (!step || step->isFinished()) ++m_current;
}

bool ActionChain::isFinished() const { return m_current >= m_actions.size(); }

void ActionChain::reset() {
    // Every step is reset, not just the current one; a step already passed would otherwise still
    // be finished when the chain reaches it again.
    ActionGroup::reset();
    m_current = 0;
}

void ActionChain::finish() {
    if (isFinished()) return;
    Effector::finish();
    for (auto& action : m_actions)
        if (action) action->finish();
    // isFinished looks only at the index, so it has to move past the end: to 3 for three steps.
    m_current = m_actions.size();
}

bool ActionChain::load(const TiXmlElement* element) {
    ActionGroup::load(element);
    m_current = 0;
    return true;
}
