#pragma once
// Runs its effectors one after another. A finished effector hands over in the same update: the
// next one gets one update of 0 ms there (its start state, or its end when it has neither delay
// nor duration), never the rest of the step. Main thread only.

#include <deque>

#include "anim/base/Effector.h"

class EffectorChain : public Effector {
public:
    EffectorChain() = default;
    // Deletes the owned effectors still queued.
    ~EffectorChain() override;

    // Appends an owned entry; a null effector counts as finished.
    void add(Effector* effector);
    // Removes every entry, deleting the owned effectors.
    void clear();
    std::size_t size() const { return m_entries.size(); }

    void update(double dtMs) override;
    // The first queued effector only.
    void draw() override;
    // True when every queued effector is finished, and when none is queued.
    bool isFinished() const override;

private:
    struct Entry {
        Effector* effector;  // owned when owned is set
        bool owned;
    };
    void dispose(Entry& entry);

    std::deque<Entry> m_entries;
};
