#pragma once
// The checker of pending bonuses: one global instance, made by the load stage and deleted by the
// application when it goes. Main thread only.
//
// So far it keeps no checks: restoring them reads nothing; it is counted.

#include <memory>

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

private:
    BonusChecker() = default;
    static std::unique_ptr<BonusChecker>& slot() {
        static std::unique_ptr<BonusChecker> checker;
        return checker;
    }
    int m_restores = 0;
};
