/*
 * Runs the tutorial as two small state machines, one for the panel and one for the tool bar,
 * driven by reports from the event bus. trigger queues a step and asks for the tool bar to go; its
 * hidden report leads to showNext, which fills the label and requests the panel. Each hidden panel
 * report brings the next step or the tool bar back. A request sets kMoving, and the matching
 * report settles the state.
 */
#include "minigames/directmatch/Tutorial.h"

#include "core/EventPayload.h"
#include "core/Localization.h"
#include "ui/Label.h"
#include "ui/Widget.h"
#include "ui/WidgetHost.h"

namespace zs_directmatch {

namespace {

struct StepInfo {
    const char* key;
    const char* textKey;
    bool autoHide;
};
// A step marked false is not sent the auto-hide request, so its panel stays until hideStep or
// another cause hides it.
const StepInfo kSteps[] = {
    {"chain", "BEJ_TUT_CHAIN", true},   {"match", "BEJ_TUT_MATCH", true},
    {"new_element", "BEJ_TUT_NEW_ELEMENT", true}, {"nomatch", "BEJ_TUT_NOMATCH", true},
    {"rockz", "BEJ_TUT_ROCKZ", true},   {"startup", "BEJ_TUT_STARTUP", false},
};

}  // namespace

Tutorial::~Tutorial() { clear(); }

// Never destroyed: saves made during the application's teardown at exit still read it.
const std::vector<std::string>& Tutorial::stepKeys() {
    static const std::vector<std::string>* const keys = [] {
        auto* out = new std::vector<std::string>;
        for (const StepInfo& s : kSteps) out->push_back(s.key);
        return out;
    }();
    return *keys;
}

void Tutorial::reset(WidgetHost* host) {
    // Leaves the bus first, so a repeated reset does not register this listener twice.
    clear();
    triggered.clear();
    for (const StepInfo& s : kSteps) steps[s.key] = TutorialStep{false, s.autoHide, localizeOrKey(s.textKey)};
    EventManager& bus = EventManager::instance();
    for (const char* name : {kHudHidden, kHudShowed, kTutorialShowed, kTutorialHidden}) bus.addListener(name, this);
    m_listening = true;
    panelState = kHidden;
    toolBarState = kShown;
    label = nullptr;
    if (Widget* layout = host ? host->getCurrentLayout() : nullptr)
        label = dynamic_cast<Label*>(layout->findChild("tutorial", true));
}

void Tutorial::clear() {
    queue.clear();
    steps.clear();
    // The bus may already be gone at teardown; exists() is asked before instance() is used.
    if (m_listening && EventManager::exists()) EventManager::instance().removeListenerFromAll(this);
    m_listening = false;
}

void Tutorial::trigger(const std::string& key) {
    triggered.push_back(key);
    auto it = steps.find(key);
    // A step counts as shown only once showNext takes it, so the same key can be queued twice; the
    // second copy is dropped there.
    if (it == steps.end() || it->second.shown) return;
    queue.push_back(key);
    if (toolBarState == kShown) hideToolBar();
}

void Tutorial::hideStep(const std::string& key) {
    if (!isBlocking()) return;
    // Also accepts a panel still on its way in, since only kHidden is excluded.
    if (panelState != kHidden && !key.empty() && key == currentStep) {
        panelState = kMoving;
        send(kHideTutorial);
    }
}

bool Tutorial::isAutoHide(const std::string& key) const {
    auto it = steps.find(key);
    return it != steps.end() && it->second.autoHide;
}

bool Tutorial::wasShown(const std::string& key) const {
    auto it = steps.find(key);
    return it != steps.end() && it->second.shown;
}

void Tutorial::setShown(const std::string& key, bool shown) {
    auto it = steps.find(key);
    if (it != steps.end()) it->second.shown = shown;
}

// The board is held from the first queued step until the tool bar reports itself shown again, so
// even an auto-hiding step blocks while the bar is away.
bool Tutorial::isBlocking() const {
    return !queue.empty() || (panelState == kShown && !isAutoHide(currentStep)) ||
           toolBarState != kShown;
}

std::string Tutorial::activeStep() const { return isBlocking() ? currentStep : std::string(); }

bool Tutorial::isSlowMotion() const {
    if (!isBlocking()) return false;
    // currentStep keeps its value after its panel hides, so slow motion lasts until the tool bar
    // is back.
    if (isAutoHide(currentStep)) return true;
    for (const std::string& key : queue)
        if (isAutoHide(key) && !wasShown(key)) return true;
    return false;
}

void Tutorial::hideToolBar() {
    if (toolBarState == kHidden) return;
    // The state changes before the send, so a listener that reports back during the call is not
    // overwritten by kMoving.
    toolBarState = kMoving;
    send(kHideToolBar);
}

void Tutorial::showToolBar() {
    if (toolBarState == kShown) return;
    toolBarState = kMoving;
    send(kShowToolBar);
}

void Tutorial::showNext() {
    // A step may start only when the tool bar is away and no panel is up or moving.
    if (toolBarState != kHidden || panelState != kHidden) return;
    while (true) {
        if (queue.empty() || !label) {
            showToolBar();
            return;
        }
        currentStep = queue.front();
        queue.pop_front();
        auto it = steps.find(currentStep);
        if (it == steps.end() || it->second.shown) continue;
        // Marked at the request, not at the panel's report, so a trigger arriving while the panel
        // moves in does not queue the step again.
        it->second.shown = true;
        label->setText(false, it->second.text);
        panelState = kMoving;
        send(kShowTutorial);
        if (it->second.autoHide) send(kAutoHideTutorial);
        return;
    }
}

bool Tutorial::onEvent(Event* event) {
    if (!event) return false;
    const std::string& name = event->name;
    if (name == kTutorialHidden) {
        // A repeated report is ignored; otherwise it could start the next step a second time.
        if (panelState != kHidden) {
            panelState = kHidden;
            if (queue.empty())
                showToolBar();
            else
                showNext();
        }
    } else if (name == kTutorialShowed) {
        panelState = kShown;
    } else if (name == kHudShowed) {
        toolBarState = kShown;
    } else if (name == kHudHidden) {
        if (toolBarState != kHidden) {
            toolBarState = kHidden;
            showNext();
        }
    }
    return false;
}

void Tutorial::send(const char* name) {
    // The event lives on the stack, so listeners must not keep its pointer after sendEvent
    // returns.
    Event event(name, toEventParam(this), EventParam{});
    EventManager::instance().sendEvent(&event);
}

}  // namespace zs_directmatch
