/*
 * Plays a queue from the front: update runs the first effector, drops it once finished and goes on
 * to the next in the same call. The base's timing is bypassed, so the chain's own delay, duration
 * and delegate play no part in update.
 */
#include "anim/base/EffectorChain.h"

EffectorChain::~EffectorChain() { clear(); }

void EffectorChain::add(Effector* effector) { m_entries.push_back({effector, true}); }

void EffectorChain::dispose(Entry& entry) {
    if (entry.owned) delete entry.effector;
    entry.effector = nullptr;
}

void EffectorChain::clear() {
    std::deque<Entry> entries;
    // Emptied before the deletions, so a destructor that calls back finds no entries.
    entries.swap(m_entries);
    for (Entry& entry : entries) dispose(entry);
}

void EffectorChain::update(double dtMs) {
    double step = dtMs;
    while (!m_entries.empty()) {
        Effector* effector = m_entries.front().effector;
        if (effector) {
            effector->update(step);
            if (!effector->isFinished()) return;
        }
        // The front may have changed if the effector's delegate cleared the chain.
        if (m_entries.empty() || m_entries.front().effector != effector) continue;
        // Copied because pop_front destroys the queued entry that dispose still needs.
        Entry entry = m_entries.front();
        m_entries.pop_front();
        dispose(entry);
        step = 0;
    }
}

void EffectorChain::draw() {
    if (!m_entries.empty() && m_entries.front().effector) m_entries.front().effector->draw();
}

bool EffectorChain::isFinished() const {
    for (const Entry& entry : m_entries)
        if (entry.effector && !entry.effector->isFinished()) return false;
    return true;
}
