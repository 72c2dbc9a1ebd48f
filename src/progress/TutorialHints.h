#pragma once
// The tutorials that step in when help is due. TutorialShowHint ("tutorial_show_hint") points at
// the hint button after a run of failed combinations, again after longer runs; it never
// completes. TutorialShowSearch ("tutorial_show_search") points once at the search button after
// ten group openings and closings without an element picked. TutorialHintDialog
// ("tutorial_hint_dialog") shows a message box once, the first time the hint dialog opens while a
// hint kind is used up and recharging. Main thread only.

#include <cstdint>
#include <vector>

#include "core/DialogDelegate.h"
#include "progress/TutorialCondition.h"

class TutorialShowHint : public TutorialCondition {
public:
    // States: 0 counting, 1 arrow shown.
    TutorialShowHint();
    ~TutorialShowHint() override;

    // The base's "state", then "index_amount".
    void saveState(TiXmlElement* element) override;
    // index from "index_amount": 0 when absent, not a decimal number or past the thresholds.
    void loadState(const TiXmlElement* element) override;
    // Moves to the last threshold (a converted old save has seen the short runs).
    void skipToEnd() override;
    void step() override;
    bool onEvent(Event* event) override;

    // thresholds[index], or -1 past the list.
    std::int32_t currentThreshold() const;
    std::int32_t failures() const { return m_failures; }
    std::int32_t target() const { return m_target; }
    std::uint32_t index() const { return m_index; }
    const std::vector<std::int32_t>& thresholds() const { return m_thresholds; }

private:
    std::int32_t m_failures = 0;  // failed combinations since the last success or the last arrow
    std::int32_t m_target = 3;    // failures the next arrow needs
    std::uint32_t m_index = 0;    // into m_thresholds; saved as "index_amount"
    std::vector<std::int32_t> m_thresholds{3, 5, 10, 20};
    bool m_hintDialogSeen = false;
};

class TutorialShowSearch : public TutorialCondition {
public:
    static constexpr std::int32_t kChangesBeforeArrow = 10;

    // States: 0 counting, 1 arrow shown, 999 completed.
    TutorialShowSearch();

    void step() override;
    bool onEvent(Event* event) override;

    std::int32_t groupChanges() const { return m_groupChanges; }

private:
    std::int32_t m_groupChanges = 0;  // group openings and closings since the last element selection
};

class TutorialHintDialog : public TutorialCondition, public DialogDelegate {
public:
    TutorialHintDialog();
    ~TutorialHintDialog() override;

    // The box is no longer wanted; the state stays.
    void skipToEnd() override;
    void step() override;
    bool onEvent(Event* event) override;
    // Whatever the button: completed and saved.
    void dialogDidClose(Dialog* dialog, int dialogId) override;

    // 0 nothing due, 1 the box is due, 999 shown or no longer wanted (not saved).
    std::int32_t boxState() const { return m_boxState; }

private:
    std::int32_t m_boxState = 0;
};
