#pragma once
// The debug cheat table: a cheat is a code of four step values (1 to 10, one per byte, the first
// in the top byte) that the player enters on the options or PIN screen, followed by the trigger
// code; its action then runs. One table per process. Main thread only.

#include <cstdint>
#include <functional>
#include <map>

class Cheats {
public:
    using Action = std::function<void()>;

    static Cheats& instance();

    // Keeps the first action registered under a code: false (nothing stored) for an empty
    // action or a code already taken.
    bool registerCheat(std::uint32_t code, Action action);
    bool hasCheat(std::uint32_t code) const { return m_actions.count(code) != 0; }
    // Runs the code's action; false when the code has none.
    bool run(std::uint32_t code) const;

    // Four step values packed into a code: packCode(7, 9, 10, 6) is 0x07090A06.
    static constexpr std::uint32_t packCode(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d) {
        return (std::uint32_t{a} << 24) | (std::uint32_t{b} << 16) | (std::uint32_t{c} << 8) | d;
    }

private:
    std::map<std::uint32_t, Action> m_actions;
};
