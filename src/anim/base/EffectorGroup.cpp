#include "anim/base/EffectorGroup.h"

#include <algorithm>

EffectorGroup::~EffectorGroup() {
    clear();
    m_graveyard.clear();
}

void EffectorGroup::add(Effector* effector, bool owned) { m_entries.push_back({effector, owned}); }

void EffectorGroup::addNamed(Effector* effector, const std::string& name, bool owned) {
    if (!name.empty()) m_index.emplace(name, effector);
    add(effector, owned);
}

Effector* EffectorGroup::findNamed(const std::string& name) const {
    auto it = m_index.find(name);
    return it == m_index.end() ? nullptr : it->second;
}

void EffectorGroup::dispose(Effector* effector, bool owned) {
    if (!owned || !effector) return;
    if (m_walks > 0)
        m_graveyard.emplace_back(effector);
    else
        delete effector;
}

void EffectorGroup::erase(Entries::iterator entry) {
    for (auto it = m_index.begin(); it != m_index.end(); ++it) {
        if (it->second == entry->effector) {
            m_index.erase(it);
            break;
        }
    }
    Entry removed = *entry;
    m_entries.erase(entry);
    dispose(removed.effector, removed.owned);
}

void EffectorGroup::removeNamed(const std::string& name) {
    auto [first, last] = m_index.equal_range(name);
    for (auto pair = first; pair != last; ++pair) {
        auto entry = std::find_if(m_entries.begin(), m_entries.end(),
                                  [&](const Entry& e) { return e.effector == pair->second; });
        if (entry == m_entries.end()) continue;
        Entry removed = *entry;
        m_entries.erase(entry);
        dispose(removed.effector, removed.owned);
    }
    m_index.erase(name);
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
        auto entry = std::find_if(m_entries.begin(), m_entries.end(),
                                  [&](const Entry& e) { return e.effector == effector; });
        if (entry == m_entries.end()) continue;  // removed meanwhile
        if (effector) effector->update(dtMs);
        if (effector && !effector->isFinished()) continue;
        entry = std::find_if(m_entries.begin(), m_entries.end(),
                             [&](const Entry& e) { return e.effector == effector; });
        if (entry != m_entries.end()) erase(entry);
    }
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
