#pragma once
// Counts of new, not yet viewed elements per group name. Not saved.

#include <cstdint>
#include <map>
#include <string>

class NewElementMng {
public:
    virtual ~NewElementMng() = default;

    // 1 for a name not yet counted, else one more.
    void addNewInGroup(const std::string& name) { ++m_newByGroup[name]; }
    // 0 when the name is not counted.
    virtual uint32_t getNewCount(const std::string& name) const {
        auto it = m_newByGroup.find(name);
        return it == m_newByGroup.end() ? 0 : it->second;
    }
    void clearNewCounts() { m_newByGroup.clear(); }
    // The group is no longer counted (its new elements were seen).
    void clearNewInGroup(const std::string& name) { m_newByGroup.erase(name); }

protected:
    std::map<std::string, uint32_t> m_newByGroup;
};
