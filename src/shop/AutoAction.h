#pragma once
// Timed automatic sales. The application makes one in its load stage and advances it every full
// frame, which drops the sales whose time is over. Main thread only.
//
// So far no sale is ever started: the update has nothing to drop; it is counted.

class AutoAction {
public:
    AutoAction() = default;
    virtual ~AutoAction() = default;
    AutoAction(const AutoAction&) = delete;
    AutoAction& operator=(const AutoAction&) = delete;

    virtual void update() { ++m_updates; }
    int updateCount() const { return m_updates; }

private:
    int m_updates = 0;
};
