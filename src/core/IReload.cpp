/*
 * Keeps the process-wide list of live IReload objects and reloads them by walking a copy of it.
 * Constructors and the destructor edit the list, so a reload() that creates or destroys objects
 * changes it mid-walk.
 */
#include "core/IReload.h"

#include <algorithm>
#include <cstdint>

namespace {

struct Entry {
    IReload* object;       // not owned
    std::uint64_t serial;  // tells a new object from a destroyed one at the same address
};

struct Registry {
    std::vector<Entry> entries;
    std::uint64_t nextSerial = 0;
};

// Made on first use and never destroyed, so objects with static lifetime may leave it at exit.
Registry& registry() {
    static auto* instance = new Registry;
    return *instance;
}

std::vector<Entry>::iterator findEntry(IReload* object) {
    auto& entries = registry().entries;
    return std::find_if(entries.begin(), entries.end(), [object](const Entry& e) { return e.object == object; });
}

}  // namespace

IReload::IReload() { add(this); }

IReload::IReload(const IReload&) { add(this); }

IReload::~IReload() { remove(this); }

void IReload::add(IReload* object) {
    auto& r = registry();
    // Null and already listed objects are ignored; serials only grow, so none is reused after a
    // removal.
    if (object && findEntry(object) == r.entries.end()) r.entries.push_back({object, r.nextSerial++});
}

void IReload::remove(IReload* object) {
    auto it = findEntry(object);
    if (it != registry().entries.end()) registry().entries.erase(it);
}

void IReload::reloadAll(IReload* first) {
    std::vector<Entry> snapshot = registry().entries;
    auto firstIt = std::find_if(snapshot.begin(), snapshot.end(), [first](const Entry& e) { return e.object == first; });
    // Moves one entry and keeps the rest in order: A B C with first C becomes C A B.
    if (firstIt != snapshot.end()) std::rotate(snapshot.begin(), firstIt, firstIt + 1);
    for (const Entry& entry : snapshot) {
        auto it = findEntry(entry.object);
        // The copied pointer may dangle, so it is looked up before use. If serial 3 died and
        // serial 7 took its address, the mismatch skips it.
        if (it != registry().entries.end() && it->serial == entry.serial) entry.object->reload();
    }
}

std::vector<IReload*> IReload::registered() {
    std::vector<IReload*> objects;
    for (const Entry& e : registry().entries) objects.push_back(e.object);
    return objects;
}
