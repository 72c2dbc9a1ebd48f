/*
 * Three tutorials that count events in onEvent and act on the counts in step, which runs at the
 * next evaluation. TutorialShowHint cycles between states 0 and 1 with a growing threshold,
 * TutorialShowSearch goes from 0 through 1 to completed, and TutorialHintDialog keeps a separate
 * box state and completes only when its message box closes. In the two arrow tutorials state 1
 * means the arrow is up, and the next event ends it. Progress is saved at the end of each arrow or
 * dialog, not while counting.
 */
#include "progress/TutorialHints.h"

#include <tinyxml.h>

#include <algorithm>

#include "core/Device.h"
#include "core/EventNames.h"
#include "core/KEvent.h"
#include "core/StringUtils.h"
#include "core/IAppInterface.h"
#include "core/IApplication.h"
#include "core/ICommodity.h"
#include "render/ScreenScaler.h"
#include "ui/Widget.h"

namespace {
const ofPoint kNoOffset(0, 0, 0);
// At most this wide a landscape window points at the hint button from above.
constexpr float kNarrowLandscape = 1.4f;
// The paid edition's game type; every other edition gets the free-to-play text.
constexpr int kPaidGameType = 4;
}  // namespace

// --- TutorialShowHint ---------------------------------------------------------------------------------

TutorialShowHint::TutorialShowHint() {
    // The members are initialised before this body runs, so the first target is 3.
    m_target = m_thresholds[m_index];
    listenTo({kEventElementReaction, kEventElementReactionFailed, kEventWidgetDidChange, kEventGroupLayoutChanged,
              kEventOpenHintDialog});
}

TutorialShowHint::~TutorialShowHint() = default;

// The -1 can equal no failure count, as those start at 0 and only grow or return to 0.
std::int32_t TutorialShowHint::currentThreshold() const {
    return m_index < m_thresholds.size() ? m_thresholds[m_index] : -1;
}

void TutorialShowHint::saveState(TiXmlElement* element) {
    TutorialCondition::saveState(element);
    // The target is not written; loadState derives it from the index.
    if (element) element->SetAttribute("index_amount", std::to_string(m_index).c_str());
}

void TutorialShowHint::loadState(const TiXmlElement* element) {
    TutorialCondition::loadState(element);
    m_index = 0;
    if (const char* text = element ? element->Attribute("index_amount") : nullptr) {
        bool accepted = false;
        const int value = parseInt(text, &accepted);
        // An index of 2 gives a target of 10, while 4 is past the list and falls back to index 0
        // and target 3.
        if (accepted && value >= 0 && static_cast<std::size_t>(value) < m_thresholds.size())
            m_index = static_cast<std::uint32_t>(value);
    }
    if (m_index < m_thresholds.size()) m_target = m_thresholds[m_index];
}

// Only the index moves; m_target follows at the next load or after the next arrow.
void TutorialShowHint::skipToEnd() {
    m_index = m_thresholds.empty() ? 0 : static_cast<std::uint32_t>(m_thresholds.size() - 1);
}

bool TutorialShowHint::onEvent(Event* event) {
    if (event) {
        if (m_state == 0 && event->name == kEventElementReaction) m_failures = 0;
        if (event->name == kEventOpenHintDialog) m_hintDialogSeen = true;
        if (m_state == 0 && event->name == kEventElementReactionFailed) {
            ++m_failures;
            // The index moves on here but m_target keeps its old value, so the coming step still
            // matches. The third failure sets index 1, step compares 3 with target 3 and shows the
            // arrow, and only then does the target become 5. At the last threshold the index
            // stays, so 20 repeats.
            if (m_failures == currentThreshold() && dynamic_cast<KEvent*>(event) && !m_thresholds.empty())
                m_index = std::min<std::uint32_t>(m_index + 1, static_cast<std::uint32_t>(m_thresholds.size() - 1));
        }
    }
    m_upToDate = false;
    return false;
}

void TutorialShowHint::step() {
    Widget* layout = tutorialCurrentLayout(host());
    if (!layout) return;
    if (m_hintDialogSeen) {
        m_popup.removeAllArrows();
        m_hintDialogSeen = false;
    }
    // The first event after the arrow ends it: counting resumes, the new index is saved, and the
    // tutorial stays out of date for a look next frame. Failures that arrive in state 1 are not
    // counted.
    if (m_state == 1) {
        m_upToDate = false;
        m_state = 0;
        saveCurrentGame();
        return;
    }
    if (m_state != 0) return;
    if (m_failures != m_target) {
        m_upToDate = true;
        return;
    }
    std::string buttonName = "hint";
    std::int32_t direction = kTutorialLeft;
    if (!tutorialLayoutsAreLandscape(host())) {
        buttonName = "hints";
        direction = kTutorialDown;
    } else {
        const ScreenScaler& scaler = ScreenScaler::instance();
        // The height test guards the division. A 1024 by 768 window gives 1.33 and is pointed at
        // from above, 1920 by 1080 gives 1.78 and keeps the left arrow.
        if (scaler.screenHeight > 0 &&
            static_cast<float>(scaler.screenWidth) / static_cast<float>(scaler.screenHeight) <= kNarrowLandscape)
            direction = kTutorialDown;
    }
    Widget* toolbar = layout->findChild("toolbar", true);
    Widget* button = toolbar ? toolbar->findChild(buttonName, true) : nullptr;
    if (button) m_popup.attachToWidget("tutorial_arrow_hint", "HINT_DLG_USE_HINT", direction, button, kNoOffset);
    // Without the button the run still counts as shown.
    m_upToDate = true;
    m_state = 1;
    // Takes up the index that onEvent has already moved, and the count for the next arrow starts
    // from 0.
    if (m_index < m_thresholds.size()) m_target = m_thresholds[m_index];
    m_failures = 0;
}

// --- TutorialShowSearch -------------------------------------------------------------------------------

TutorialShowSearch::TutorialShowSearch() { listenTo({kEventElementSelected, kEventGroupLayoutChanged}); }

// Counts only in state 0. Nine group changes followed by an element selection start again from 0.
bool TutorialShowSearch::onEvent(Event* event) {
    if (event && m_state == 0) {
        if (event->name == kEventGroupLayoutChanged) ++m_groupChanges;
        else if (event->name == kEventElementSelected) m_groupChanges = 0;
    }
    m_upToDate = false;
    return false;
}

void TutorialShowSearch::step() {
    Widget* layout = tutorialCurrentLayout(host());
    if (!layout) return;
    if (m_state == 0) {
        // State 1 follows even if the search button is not found; showAtWidget then just hides the
        // arrow.
        if (m_groupChanges >= kChangesBeforeArrow) {
            m_popup.showAtWidget("tutorial_arrow_search", "HINT_DLG_USE_SEACRH", kTutorialLeft,
                                 layout->findChild("search_button_left", true), kNoOffset);
            m_state = 1;
        }
        m_upToDate = true;
    } else if (m_state == 1) {
        // Reached at the first event after the arrow. Completion is set before the save, so the
        // save holds 999, and no further events are needed.
        m_upToDate = true;
        m_state = kCompleted;
        leaveAllEvents();
        saveCurrentGame();
    }
}

// --- TutorialHintDialog -------------------------------------------------------------------------------

TutorialHintDialog::TutorialHintDialog() { listenTo({kEventOpenHintDialog}); }
TutorialHintDialog::~TutorialHintDialog() = default;

void TutorialHintDialog::skipToEnd() { m_boxState = kCompleted; }

bool TutorialHintDialog::onEvent(Event* event) {
    // Once shown (or no longer wanted) the box is not due again, also while it is still open.
    if (event && m_state != kCompleted && m_boxState == 0 && event->name == kEventOpenHintDialog) {
        IApplication* app = IApplication::instance();
        ICommodityManager* goods = app ? app->getCommodityManager() : nullptr;
        for (const char* name : {"hint1", "hint2", "hint3"}) {
            ICommodity* commodity = goods ? goods->getCommodity(name) : nullptr;
            // The cast gives null both for a missing commodity and for one that does not recharge,
            // so one test skips both.
            auto* recharging = dynamic_cast<IRechargingCommodity*>(commodity);
            if (!recharging) continue;
            // One used-up kind is enough: a hint1 recharging with two left does not count, a hint2
            // recharging with none left makes the box due.
            if (recharging->isRecharging() && commodity->getCount() == 0) {
                m_boxState = 1;
                break;
            }
        }
    }
    m_upToDate = false;
    return false;
}

void TutorialHintDialog::step() {
    if (m_boxState != 1) return;  // costs nothing; looked at again next frame
    // Set before the box opens: the tutorial is still out of date, so step runs again next frame
    // and would otherwise open a second box.
    m_boxState = kCompleted;
    Device* device = getDevice();
    // Without a device the free-to-play text is used.
    const bool paid = device && device->getGameType() == kPaidGameType;
    if (IAppInterface* ui = IAppInterface::instance())
        ui->showMessageBox(this, 0,
                           paid ? "MESSAGEBOX_TUTORIAL_HINT_DIALOG_PAID" : "MESSAGEBOX_TUTORIAL_HINT_DIALOG_F2P",
                           "MESSAGEBOX_CONTINUE", "");
}

void TutorialHintDialog::dialogDidClose(Dialog*, int) {
    m_upToDate = true;
    // Set before the save, so the box does not come back after loading.
    m_state = kCompleted;
    saveCurrentGame();
}
