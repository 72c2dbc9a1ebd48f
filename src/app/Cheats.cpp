#include "app/Cheats.h"

#include <utility>

Cheats& Cheats::instance() {
    static Cheats table;
    return table;
}

bool Cheats::registerCheat(std::uint32_t code, Action action) {
    if (!action || hasCheat(code)) return false;
    m_actions.emplace(code, std::move(action));
    return true;
}

bool Cheats::run(std::uint32_t code) const {
    auto it = m_actions.find(code);
    if (it == m_actions.end()) return false;
    // A copy: the action may register further cheats.
    const Action action = it->second;
    action();
    return true;
}
