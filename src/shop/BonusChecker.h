#pragma once
// The checker of pending bonuses and the one way to show a granted bonus pack: one global
// instance, made by the load stage and deleted by the application when it goes. Main thread only.
//
// So far it keeps no checks (restoring them reads nothing; it is counted), and the reward box is
// the default message box with the pack's text.

#include <cstdint>
#include <memory>
#include <string>

class BonusPack;
class DialogDelegate;

class BonusChecker {
public:
    virtual ~BonusChecker() = default;
    BonusChecker(const BonusChecker&) = delete;
    BonusChecker& operator=(const BonusChecker&) = delete;

    // A new global checker in place of the one before.
    static BonusChecker& create() {
        slot() = std::unique_ptr<BonusChecker>(new BonusChecker);
        return *slot();
    }
    // Null while there is none.
    static BonusChecker* instance() { return slot().get(); }
    static void destroy() { slot().reset(); }

    virtual void restoreChecks() { ++m_restores; }
    int restoreCount() const { return m_restores; }

    // Shows a granted pack in the reward box and, when the pack asks for it (needApply), grants
    // it now, whether or not the player ever sees the box. boughtPack: a pack the player paid for
    // (its goods are granted as bought, with pack's items added to it); pack: a free pack. Either
    // may be null; with both null nothing is shown. messageKey: the text key of the box's message.
    // delegate (may be null) hears the box open and close. Both packs are copied: the caller's
    // packs may go as soon as the call returns. When the shown pack gives mana, the statistics
    // event "STAT_MANA_REWARD_RECEIVED" carries the pack's JSON.
    virtual void showBonusBox(const BonusPack* boughtPack, const BonusPack* pack, const std::string& messageKey,
                              DialogDelegate* delegate);
    int shownBoxes() const { return m_shownBoxes; }

protected:
    BonusChecker() = default;

private:
    static std::unique_ptr<BonusChecker>& slot() {
        static std::unique_ptr<BonusChecker> checker;
        return checker;
    }
    int m_restores = 0;
    int m_shownBoxes = 0;
};

// The box's pack: a copy of boughtPack with pack's items merged in (an item of a good already
// there adds its amount), or a copy of pack; bought tells which. Null when both are null.
std::unique_ptr<BonusPack> mergeBonusPacks(const BonusPack* boughtPack, const BonusPack* pack, bool& bought);
// The reward box's text: the pack's header and a line break (free packs with a header only), the
// message key's text, then one line per item that shows its amount ("?" for an unknown amount).
std::string bonusBoxText(const BonusPack& pack, bool bought, const std::string& messageKey);
