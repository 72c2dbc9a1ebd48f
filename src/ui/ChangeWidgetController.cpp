/*
 * Steps a display area from one named layout to the next as a state machine driven by update.
 * changeLayout acquires the target and queues a request; the idle state picks it up, the current
 * layout is told it is leaving, startSwitch exchanges the names and starts the animation, and the
 * last states finish the outgoing layout and give it back. Layouts are looked up by name through
 * the delegate at each use, so one that has gone is simply found as null. The preload queue and
 * the animations work with widget pointers instead, which is why both are cleared when layouts are
 * purged.
 */
#include "ui/ChangeWidgetController.h"

#include <algorithm>

#include "core/Event.h"
#include "core/EventNames.h"
#include "core/Factory.h"
#include "core/MessageBoard.h"
#include "platform/host/Clock.h"
#include "ui/LayoutSwitchAnimation.h"
#include "ui/WidgetHost.h"

namespace {

const std::string kIntermediatePrefix = "intermediate_";

}  // namespace

// Gives null for an empty name, so callers pass m_outgoingName or m_currentName without checking
// whether there is one.
Widget* ChangeWidgetController::find(const std::string& name) {
    return m_delegate && !name.empty() ? m_delegate->findWidget(this, name) : nullptr;
}

// Holds at most one acquisition per name. A name already held is only looked up, so preloading a
// layout and then switching to it still needs a single release.
Widget* ChangeWidgetController::getOrAcquire(const std::string& name) {
    if (m_acquired.count(name))
        if (Widget* found = find(name)) return found;
    Widget* acquired = m_delegate ? m_delegate->acquireWidget(this, name) : nullptr;
    if (acquired) {
        // A name found again after a purge is acquired afresh; the earlier count went with the layout.
        m_acquired.insert(name);
    }
    return acquired;
}

// The name leaves the set before the delegate is called, so a second release of the same name does
// nothing.
void ChangeWidgetController::releaseAcquired(const std::string& name) {
    if (!m_acquired.erase(name)) return;
    if (m_delegate) m_delegate->releaseWidget(this, name);
}

bool ChangeWidgetController::hasPendingRequest() const {
    ScopedLock lock(m_requestLock);
    return !m_requests.empty();
}

void ChangeWidgetController::changeLayout(const std::string& name, const std::string& animation) {
    // Going back is not resolved here but in startSwitch, because the history may still change
    // before the request is served.
    if (name != kBack) {
        Widget* layout = getOrAcquire(name);
        if (!layout) return;
        m_preloadQueue.push_back(layout);
    }
    if (name == m_currentName) return;
    ScopedLock lock(m_requestLock);
    m_requests.push_back({name, animation});
}

void ChangeWidgetController::dropRequests() {
    std::deque<Request> dropped;
    {
        ScopedLock lock(m_requestLock);
        // The swap keeps the lock short: the releases below call the delegate, and they run after
        // it is let go.
        dropped.swap(m_requests);
    }
    // A dropped request gives its acquisition back unless the name is still on screen.
    for (const Request& request : dropped) {
        if (request.name == kBack || request.name == m_currentName || request.name == m_outgoingName) continue;
        releaseAcquired(request.name);
    }
}

void ChangeWidgetController::abandonSwitch() {
    // The animation was given pointers to both layouts, so it must go before the outgoing one is
    // released.
    m_animations.clear();
    const std::string outgoing = std::move(m_outgoingName);
    m_outgoingName.clear();
    // Past will-disappear, the outgoing layout is finished and given back.
    if (!outgoing.empty() && outgoing != m_currentName) {
        if (Widget* layout = find(outgoing)) layout->didDisappear();
        releaseAcquired(outgoing);
    }
    m_state = kIdle;
}

void ChangeWidgetController::setLayoutNow(const std::string& name) {
    if (name.empty() || name == kBack) return;
    if (Widget* current = find(m_currentName)) {
        current->willDisappear();
        current->didDisappear();
    }
    const std::string previous = m_currentName;
    // With no current name, abandonSwitch finishes and releases whatever was outgoing. In a switch
    // from A to B, a call for A thus tells A did-disappear and releases it, then releases B, and A
    // is acquired afresh and appears.
    m_currentName.clear();
    abandonSwitch();
    if (previous != name) releaseAcquired(previous);
    m_currentName = name;
    if (Widget* layout = getOrAcquire(name)) {
        layout->willAppear();
        layout->didAppear();
    }
    // Comes last because dropRequests spares the current name; earlier, a pending request for the
    // new layout would release it.
    dropRequests();
}

Widget* ChangeWidgetController::preloadLayout(const std::string& name) {
    Widget* layout = getOrAcquire(name);
    if (layout) m_preloadQueue.push_back(layout);
    return layout;
}

// The match itself is popped too, since startSwitch appends it again on arrival. With history A,
// B, C and the name B, C and B are popped, A is left, and the switch makes it A, B.
void ChangeWidgetController::backToLayout(const std::vector<std::string>& names, const std::string& animation) {
    std::string target;
    while (!m_history.empty()) {
        target = m_history.back();
        m_history.pop_back();
        if (std::find(names.begin(), names.end(), target) != names.end()) break;
    }
    dropRequests();
    changeLayout(target, animation);
}

// Unlike backToLayout this keeps the match: A, B, C trimmed to B leaves A, B.
void ChangeWidgetController::popHistoryTo(const std::vector<std::string>& names) {
    while (!m_history.empty() && std::find(names.begin(), names.end(), m_history.back()) == names.end())
        m_history.pop_back();
}

void ChangeWidgetController::reset() {
    m_historyEnabled = true;
    dropRequests();
    abandonSwitch();
    // Everything held is given back, so a purge after the reset can delete it.
    const std::set<std::string> held = m_acquired;
    for (const std::string& name : held) releaseAcquired(name);
    m_currentName.clear();
    m_history.clear();
    m_preloadQueue.clear();
}

void ChangeWidgetController::layoutsWillBePurged(const std::vector<Widget*>& layouts) {
    m_preloadQueue.clear();
    if (m_state == kIdle) return;
    Widget* current = find(m_currentName);
    Widget* outgoing = find(m_outgoingName);
    const auto doomed = [&layouts](Widget* w) { return w && std::find(layouts.begin(), layouts.end(), w) != layouts.end(); };
    // A switch between layouts that both stay goes on undisturbed; it has lost only the preload
    // queue.
    if (!doomed(current) && !doomed(outgoing)) return;
    // The switch cannot end on layouts that are going: it ends here, the incoming one stays current.
    if (outgoing && !doomed(outgoing)) outgoing->didDisappear();
    m_animations.clear();
    releaseAcquired(m_outgoingName);
    m_outgoingName.clear();
    m_state = kIdle;
}

// The clock is read before each widget, not during one, so a single slow preload can overrun the
// budget. The widget is popped first because preload is handed the queue itself.
bool ChangeWidgetController::workPreloadQueue(double budgetMs) {
    const std::uint64_t start = host::clock().monotonicMillis();
    const bool async = budgetMs != 0;
    while (!m_preloadQueue.empty() &&
           (budgetMs == 0 || static_cast<double>(host::clock().monotonicMillis() - start) < budgetMs)) {
        Widget* widget = m_preloadQueue.back();
        m_preloadQueue.pop_back();
        if (widget) widget->preload(m_preloadQueue, async);
    }
    return m_preloadQueue.empty();
}

void ChangeWidgetController::update(double dtMs) {
    // Animations move before the states, so kAnimating notices in the same frame that the group
    // has emptied. The loop then runs on until a state returns false; a switch without an
    // animation completes in one update.
    m_animations.update(dtMs);
    while (runState(dtMs)) {
    }
    workPreloadQueue(kPreloadBudgetMs);
}

void ChangeWidgetController::draw() {
    if (Widget* outgoing = find(m_outgoingName)) outgoing->draw();
    if (Widget* current = find(m_currentName)) current->draw();
}

// Takes the message off the board, as the layout is being left. A message "intermediate_map" marks
// the layout "map" for one stay: isIntermediateIncoming only looks at it on entering, so it is
// still there for this call.
bool ChangeWidgetController::isIntermediateCurrent(Widget* layout) {
    if (layout && layout->isIntermediate()) return true;
    MessageBoard* messages = widgetBoard(m_host);
    return messages && !m_currentName.empty() && !messages->popMessage(kIntermediatePrefix + m_currentName).empty();
}

// Relies on startSwitch having already set m_currentName to the incoming name.
bool ChangeWidgetController::isIntermediateIncoming(Widget* layout) {
    if (layout && layout->isIntermediate()) return true;
    MessageBoard* messages = widgetBoard(m_host);
    return messages && !m_currentName.empty() && messages->hasMessages(kIntermediatePrefix + m_currentName);
}

bool ChangeWidgetController::runState(double dtMs) {
    switch (m_state) {
        case kIdle:
            if (hasPendingRequest()) {
                m_state = kRequested;
                return true;
            }
            if (Widget* current = find(m_currentName)) current->update(dtMs);
            return false;
        case kRequested:
            m_state = kLeaving;
            return true;
        case kLeaving:
            if (Widget* current = find(m_currentName)) current->willDisappear();
            m_state = kSwitching;
            return true;
        case kSwitching:
            return startSwitch();
        case kEntering:
            if (Widget* current = find(m_currentName)) current->update(0);
            m_state = kAnimating;
            return true;
        case kAnimating:
            if (m_animations.empty()) {
                m_state = kArrived;
                return true;
            }
            if (Widget* current = find(m_currentName)) current->update(dtMs);
            if (Widget* outgoing = find(m_outgoingName)) outgoing->update(dtMs);
            return false;
        case kArrived:
            if (Widget* current = find(m_currentName)) {
                current->didAppear();
                const std::vector<std::string> preload = current->getPreloadList();
                for (const std::string& name : preload) {
                    // The outgoing layout is released in the next state, so queueing it here would
                    // leave a pointer to a layout already given back.
                    if (name == m_outgoingName) continue;
                    if (Widget* layout = getOrAcquire(name)) m_preloadQueue.push_back(layout);
                }
            }
            m_state = kFinishing;
            return true;
        case kFinishing: {
            if (Widget* outgoing = find(m_outgoingName)) outgoing->didDisappear();
            // Preloading a layout keeps it acquired; leaving it gives it back unless it is current again.
            if (m_outgoingName != m_currentName) releaseAcquired(m_outgoingName);
            // A changeLayout called by the delegate or by a listener of the event only queues its
            // request; returning false leaves it to kIdle in the next frame.
            if (m_delegate) m_delegate->widgetDidChange(this, m_currentName);
            m_outgoingName.clear();
            if (m_didChangeEvent) sendNamedEvent(widgetEvents(m_host), kEventWidgetDidChange, toEventParam(this), toEventParam(&m_currentName));
            m_state = kIdle;
            return false;
        }
        default:
            m_state = kIdle;
            return false;
    }
}

bool ChangeWidgetController::startSwitch() {
    // Must be asked before m_currentName changes, since the message is looked up under the name of
    // the layout being left.
    const bool currentIntermediate = isIntermediateCurrent(find(m_currentName));
    Request request;
    {
        ScopedLock lock(m_requestLock);
        if (m_requests.empty()) {
            m_state = kIdle;
            return false;
        }
        request = m_requests.front();
        m_requests.pop_front();
    }
    std::string target = request.name;
    if (request.name == kBack && m_historyEnabled) {
        // With history A, B and B on screen, B is popped and A becomes the target. An intermediate
        // layout shown after B never entered the history, so nothing is popped and the target is
        // B.
        if (!currentIntermediate && !m_history.empty()) m_history.pop_back();
        target = m_history.empty() ? std::string() : m_history.back();
    }
    if (target == m_currentName || target.empty() || target == kBack) {
        // There is nowhere to go, but kLeaving has already told the layout will-disappear. The
        // pair is completed and the layout appears again, so its calls stay balanced.
        if (Widget* current = find(m_currentName)) {
            current->didDisappear();
            current->willAppear();
            current->didAppear();
        }
        m_state = kIdle;
        return false;
    }
    m_outgoingName = m_currentName;
    m_currentName = target;
    // A budget of 0 empties the whole queue in the foreground, so this frame waits until what was
    // queued has been loaded, before the incoming layout appears.
    workPreloadQueue(0);
    // Usually finds the layout changeLayout acquired. A target taken from the history may have
    // been released when it was left, and is acquired again here.
    Widget* incoming = getOrAcquire(target);
    if (incoming) incoming->willAppear();
    // Going back adds nothing, as the target is already the last entry, and a name is not entered
    // twice in a row.
    if (m_historyEnabled && !isIntermediateIncoming(incoming) && request.name != kBack &&
        (m_history.empty() || m_history.back() != target))
        m_history.push_back(target);
    if (m_delegate) m_delegate->widgetWillChange(this, m_currentName);
    // When no animation is made, the group stays empty and kAnimating passes straight on to
    // kArrived.
    if (std::unique_ptr<LayoutSwitchAnimation> animation = Factory::create<LayoutSwitchAnimation>(request.animation)) {
        animation->setOldLayout(find(m_outgoingName));
        animation->setNewLayout(find(m_currentName));
        m_animations.add(animation.release(), true);
        m_animations.update(0);
    }
    m_state = kEntering;
    return true;
}
