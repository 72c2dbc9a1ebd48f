/*
 * Advances a list of effectors together and drops the finished ones. Entries leave through erase,
 * which unlinks them before dispose deletes an owned effector or, during a walk, parks it in the
 * graveyard. Both update and draw walk a copy of the pointers and look each one up again before
 * using it. The base's timing is bypassed, so the group's own delay and duration play no part in
 * update.
 */
#include "anim/base/EffectorGroup.h"

#include <algorithm>

EffectorGroup::~EffectorGroup() {
    clear();
    m_graveyard.clear();
}

void EffectorGroup::add(Effector* effector, bool owned) { m_entries.push_back({effector, owned, {}}); }

void EffectorGroup::addNamed(Effector* effector, const std::string& name, bool owned) {
    m_entries.push_back({effector, owned, name});
}

Effector* EffectorGroup::findNamed(const std::string& name) const {
    if (name.empty()) return nullptr;
    auto it = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.name == name; });
    return it == m_entries.end() ? nullptr : it->effector;
}

void EffectorGroup::dispose(Effector* effector, bool owned) {
    if (!owned || !effector) return;
    if (m_walks > 0)
        m_graveyard.emplace_back(effector);
    else
        delete effector;
}

void EffectorGroup::erase(Entries::iterator entry) {
    // Copied first, as the list erase destroys the node while the pointer and the owned flag are
    // still needed.
    Entry removed = *entry;
    m_entries.erase(entry);
    // Other entries of an effector about to be deleted would point at freed memory: they go too.
    if (removed.owned && removed.effector)
        m_entries.remove_if([&](const Entry& e) { return e.effector == removed.effector; });
    dispose(removed.effector, removed.owned);
}

void EffectorGroup::removeNamed(const std::string& name) {
    if (name.empty()) return;
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (it->name != name) {
            ++it;
            continue;
        }
        erase(it);
        it = m_entries.begin();  // an owned one may have taken other entries along
    }
}

void EffectorGroup::clear() {
    while (!m_entries.empty()) erase(m_entries.begin());
}

void EffectorGroup::update(double dtMs) {
    // Walk a snapshot: an effector's delegate may add or remove entries while we are in the loop.
    std::vector<Effector*> snapshot;
    snapshot.reserve(m_entries.size());
    for (const Entry& entry : m_entries) snapshot.push_back(entry.effector);
    ++m_walks;
    for (Effector* effector : snapshot) {
        // The snapshot pointer is only compared until an entry with it is found. An effector
        // entered twice is in the snapshot twice, so while unfinished it gets the step twice: 32
        // ms for a 16 ms update.
        auto entry = std::find_if(m_entries.begin(), m_entries.end(),
                                  [&](const Entry& e) { return e.effector == effector; });
        if (entry == m_entries.end()) continue;  // removed meanwhile
        if (effector) effector->update(dtMs);
        // Null entries fall through here and are removed on the first update.
        if (effector && !effector->isFinished()) continue;
        // Looked up again because the update may have removed this entry, which would leave the
        // earlier iterator dangling.
        entry = std::find_if(m_entries.begin(), m_entries.end(),
                             [&](const Entry& e) { return e.effector == effector; });
        if (entry != m_entries.end()) erase(entry);
    }
    // Walks can nest when a callback updates or draws the group again; only the outermost one
    // empties the graveyard, as outer loops may still be using those effectors.
    if (--m_walks == 0) m_graveyard.clear();
}

void EffectorGroup::draw() {
    std::vector<Effector*> snapshot;
    for (const Entry& entry : m_entries) snapshot.push_back(entry.effector);
    ++m_walks;
    for (Effector* effector : snapshot) {
        bool present = std::any_of(m_entries.begin(), m_entries.end(),
                                   [&](const Entry& e) { return e.effector == effector; });
        if (present && effector) effector->draw();
    }
    if (--m_walks == 0) m_graveyard.clear();
}

bool EffectorGroup::isFinished() const {
    return std::all_of(m_entries.begin(), m_entries.end(),
                       [](const Entry& e) { return !e.effector || e.effector->isFinished(); });
}
