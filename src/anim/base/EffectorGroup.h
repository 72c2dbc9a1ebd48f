#pragma once
// Runs its effectors side by side, each with the same step, and removes each one as it finishes.
// Effectors may be entered under a name (case-sensitive; several under one name) to be found or
// removed later. Removals asked for while the group is being updated or drawn take effect at
// once for the list, but the effectors they delete go only when the walk is over.
// Main thread only.

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "anim/base/Effector.h"

class EffectorGroup : public Effector {
public:
    EffectorGroup() = default;
    // Deletes the owned effectors.
    ~EffectorGroup() override;

    // owned: deleted by the group when its entry goes away, and every other entry of it with it.
    void add(Effector* effector, bool owned);
    // An empty name enters nothing into the index.
    void addNamed(Effector* effector, const std::string& name, bool owned);
    // The first effector entered under the name, or null.
    Effector* findNamed(const std::string& name) const;
    // Removes every entry entered under the name.
    void removeNamed(const std::string& name);
    // Erases entries from the front until none is left.
    void clear();
    std::size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }

    void update(double dtMs) override;
    // Every effector, in list order.
    void draw() override;
    // True when every effector is finished, and when there is none.
    bool isFinished() const override;

private:
    struct Entry {
        Effector* effector;  // owned when owned is set
        bool owned;
        std::string name;  // empty: not findable by name
    };
    using Entries = std::list<Entry>;

    void erase(Entries::iterator entry);
    void dispose(Effector* effector, bool owned);

    Entries m_entries;
    int m_walks = 0;                                // update or draw under way
    std::vector<std::unique_ptr<Effector>> m_graveyard;  // owned effectors removed during a walk
};
