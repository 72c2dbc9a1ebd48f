#pragma once
// The match-three game's tutorial: the board tells it the moments a step may show at ("match",
// "nomatch", "chain", "rockz", "new_element", "startup"). This one has no steps yet: it remembers
// the keys it was told and never blocks or slows the board.

#include <set>
#include <string>
#include <vector>

namespace zs_directmatch {

class Tutorial {
public:
    void trigger(const std::string& key) {
        triggered.push_back(key);
        m_shown.insert(key);
    }
    void reset() {
        triggered.clear();
        m_shown.clear();
    }
    // The keys of every step, in byte order: the save keeps one mark per key.
    static const std::vector<std::string>& stepKeys() {
        static const std::vector<std::string> keys = {"chain", "match", "new_element", "nomatch", "rockz", "startup"};
        return keys;
    }
    void setShown(const std::string& key, bool shown) {
        if (shown)
            m_shown.insert(key);
        else
            m_shown.erase(key);
    }
    void hideStep(const std::string& /*key*/) {}
    bool isBlocking() const { return false; }
    std::string activeStep() const { return {}; }
    bool isSlowMotion() const { return false; }
    bool wasShown(const std::string& key) const { return m_shown.count(key) != 0; }

    std::vector<std::string> triggered;  // every key, in order, since the last reset

private:
    std::set<std::string> m_shown;
};

}  // namespace zs_directmatch
