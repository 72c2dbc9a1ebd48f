/*
 * Hands out message boxes and takes them back, moving each box between two maps of sets that are
 * keyed by its pool key. getBox puts a box in the used map, release moves it to the free map, and
 * deleteAll empties a map for good. An entry is removed together with its last box, so getBox can
 * take the first box of any free entry it finds without checking for an empty set.
 */
#include "KMessageBoxManager/KMessageBoxManager.h"

#include <cassert>
#include <vector>

#include "ui/KMessageBox.h"

namespace {

std::size_t countIn(const std::map<std::string, std::set<KMessageBox*>>& boxes, const std::string& key) {
    auto entry = boxes.find(key);
    return entry == boxes.end() ? 0 : entry->second.size();
}

void deleteAll(std::map<std::string, std::set<KMessageBox*>>& boxes) {
    // Taken out first: a box's destructor must not find itself in a map being walked.
    std::vector<KMessageBox*> doomed;
    for (auto& entry : boxes) doomed.insert(doomed.end(), entry.second.begin(), entry.second.end());
    boxes.clear();
    for (KMessageBox* box : doomed) {
        // With its pool cleared, the box does not call back into this manager while it is being
        // destroyed.
        box->setPool(nullptr);
        delete box;
    }
}

}  // namespace

KMessageBoxManager::KMessageBoxManager(WidgetHost* host)
    : m_host(host) {}

KMessageBoxManager::~KMessageBoxManager() {
    deleteAll(m_usedBoxes);
    deleteAll(m_freeBoxes);
}

KMessageBox* KMessageBoxManager::getBox(const std::string& layoutPath) {
    // The lambda holds the path by reference, which is enough because make is called, if at all,
    // before getBox returns.
    return getBox(layoutPath, [&layoutPath] { return std::make_unique<KMessageBox>(layoutPath); });
}

KMessageBox* KMessageBoxManager::getBox(const std::string& layoutPath,
                                        const std::function<std::unique_ptr<KMessageBox>()>& make) {
    KMessageBox* box = nullptr;
    auto free = m_freeBoxes.find(layoutPath);
    if (free != m_freeBoxes.end()) {
        box = *free->second.begin();
        free->second.erase(free->second.begin());
        if (free->second.empty()) m_freeBoxes.erase(free);
        // The pool key and pool are set only when a box is made, so resetContent has to leave them
        // alone.
        box->resetContent();
    } else {
        // Filled before it is shown, so before its tree is the dialogs' root.
        Widget::HostLoan loan(m_host);
        // make must return a box, as the result is used at once; from here on the pool has to
        // delete it.
        box = make().release();
        box->setPoolKey(layoutPath);
        box->setPool(this);
    }
    const bool newOne = m_usedBoxes[layoutPath].insert(box).second;
    assert(newOne && "a box in use was handed out again");
    (void)newOne;
    box->setTag("");
    return box;
}

void KMessageBoxManager::release(KMessageBox* box) {
    if (!box) return;
    auto used = m_usedBoxes.find(box->getPoolKey());
    // A second release of the same box, or a box this pool did not hand out, stops here and never
    // reaches the free map.
    if (used == m_usedBoxes.end() || used->second.erase(box) == 0) return;
    if (used->second.empty()) m_usedBoxes.erase(used);
    m_freeBoxes[box->getPoolKey()].insert(box);
}

void KMessageBoxManager::purgeFree() { deleteAll(m_freeBoxes); }

std::size_t KMessageBoxManager::freeCount(const std::string& layoutPath) const { return countIn(m_freeBoxes, layoutPath); }

std::size_t KMessageBoxManager::usedCount(const std::string& layoutPath) const { return countIn(m_usedBoxes, layoutPath); }
