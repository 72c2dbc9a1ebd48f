#pragma once
// The base of the promo operators and the entry machinery they share: an operator turns the
// promo manager's records of its promo type into entries, keeps them in the promo order and
// hands out the next ready one. Entries point into the manager's records, valid until its next
// applied text, which is followed at once by reload(). Main thread only.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/CrtRand.h"
#include "promo/PromoManager.h"

class JsonNode;

class PromoOperator {
public:
    // Registers with the manager (not owned; it must outlive the operator).
    explicit PromoOperator(PromoManager& manager);
    // Leaves the manager's list.
    virtual ~PromoOperator();
    PromoOperator(const PromoOperator&) = delete;
    PromoOperator& operator=(const PromoOperator&) = delete;

    // Rebuilds the entries from the manager's current records.
    virtual void reload() = 0;

    PromoManager& manager() const { return m_manager; }

private:
    PromoManager& m_manager;
};

// One promo as the main-menu, reaction-result and artefact operators keep it.
struct PromoEntry {
    std::int32_t verticalPriority = 0;
    std::int32_t horizontalPriority = 0;
    PromoRecord* record = nullptr;  // not owned; never null once read
    PromoFile* image = nullptr;     // not owned; null when the record has no such file
    PromoTarget target;
    std::string link;

    virtual ~PromoEntry() = default;
    // The image exists in the cache folder.
    static bool isReady(const PromoEntry& entry, const PromoManager& manager);
};

struct ArtefactPromo : PromoEntry {
    std::string header;
};

// A content item of a promo as the readers see it.
struct PromoItem {
    std::string type;  // "file", "url", "text", "param"
    std::string name;
};

// Reads the two priorities of the record's JSON and hands every "content" item to the reader, in
// order. A JSON text that does not parse leaves the priorities 0 and reads no item.
void readPromo(const PromoRecord& record, std::int32_t& vertical, std::int32_t& horizontal,
               const std::function<void(const PromoItem&, const JsonNode&)>& reader);
// "url", "platform", "store", "game_type", "game_id" of a "url" item, as text.
void readPromoLink(const JsonNode& item, std::string& link, PromoTarget& target);
// The record's file named by the item's "path" + "filename"; null when the manager kept none.
PromoFile* findPromoFile(const PromoRecord& record, const JsonNode& item);

// Opens a promo link through the device, http and https addresses only (others are logged and
// refused); true when it went to the device.
bool openPromoLink(const std::string& link);

// The promo order: highest vertical priority first (a stable selection); inside each run of
// equal vertical priority a random order weighted by the horizontal priority (host::crtRand),
// entries of weight 0 (or below, which counts 0) after every weighted one.
template <class T>
void orderPromoEntries(std::vector<std::unique_ptr<T>>& entries) {
    const std::size_t n = entries.size();
    for (std::size_t pos = 0; pos < n; ++pos) {
        std::size_t best = pos;
        for (std::size_t i = pos + 1; i < n; ++i)
            if (entries[i]->verticalPriority > entries[best]->verticalPriority) best = i;
        std::swap(entries[pos], entries[best]);
    }
    auto weight = [](const std::unique_ptr<T>& e) -> long long { return e->horizontalPriority > 0 ? e->horizontalPriority : 0; };
    for (std::size_t first = 0; first < n;) {
        std::size_t end = first + 1;
        while (end < n && entries[end]->verticalPriority == entries[first]->verticalPriority) ++end;
        long long total = 0;
        for (std::size_t i = first; i < end; ++i) total += weight(entries[i]);
        for (std::size_t q = first; q < end; ++q) {
            long long r = total == 0 ? 0 : host::crtRand() % total + 1;
            long long sum = 0;
            for (std::size_t s = q; s < end; ++s) {
                sum += weight(entries[s]);
                if (r <= sum) {
                    total -= weight(entries[s]);
                    std::swap(entries[q], entries[s]);
                    break;
                }
            }
        }
        first = end;
    }
}

// The rotation: the first ready entry moves to the back; when it was the last of the cycle
// (its record id is lastId) the list is ordered anew and lastId becomes the new last one's id.
// Null, and nothing changes, when none is ready.
template <class T>
T* nextInRotation(std::vector<std::unique_ptr<T>>& entries, std::int32_t& lastId,
                  const std::function<bool(const T&)>& ready) {
    auto it = std::find_if(entries.begin(), entries.end(), [&](const std::unique_ptr<T>& e) { return ready(*e); });
    if (it == entries.end()) return nullptr;
    std::unique_ptr<T> taken = std::move(*it);
    entries.erase(it);
    T* entry = taken.get();
    entries.push_back(std::move(taken));
    if (entry->record && entry->record->id == lastId) {
        orderPromoEntries(entries);
        if (!entries.empty() && entries.back()->record) lastId = entries.back()->record->id;
    }
    return entry;
}
