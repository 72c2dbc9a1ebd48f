#pragma once
// What new cells of the match-three board are drawn from: the elements opened in this game, each
// weighted by the reactions it has with the pool (3 per result the pool holds, 10 per result it
// lacks), so that elements that lead somewhere new come more often. Main thread only.

#include <string>
#include <vector>

namespace zs_directmatch {

class LayoutMatchDirect;

class SpawnPool {
public:
    struct Entry {
        std::string name;
        int weight = 0;
        int cumulative = 0;      // running sum of the eligible weights up to this one, as of the last pick
        bool noPartner = false;  // weight 0: never picked
    };

    // board: not owned; its pair table and kids-safe rule give the weights. May be null (no weights).
    explicit SpawnPool(const LayoutMatchDirect* board = nullptr) : m_board(board) {}

    // Appends the names not in the pool yet; the weights are computed again only when one was.
    void addNames(const std::vector<std::string>& names);
    bool contains(const std::string& name) const;
    void recomputeWeights();
    // A name drawn with host::crtRand in proportion to the weights; "" when none is eligible (then
    // nothing is drawn).
    std::string pickRandom();
    void clear() { m_entries.clear(); }

    const std::vector<Entry>& entries() const { return m_entries; }
    void setBoard(const LayoutMatchDirect* board) { m_board = board; }

private:
    std::vector<Entry> m_entries;
    const LayoutMatchDirect* m_board;  // not owned
};

}  // namespace zs_directmatch
