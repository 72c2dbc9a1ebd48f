#pragma once
// The debug cheat table: hidden actions run by a code that the player enters as four small
// numbers (on the options screen, or as a new PIN on the PIN screen) and confirms with the
// trigger code. The application owns one table (its constructor registers the built-in codes);
// other parts, the title's game object among them, add codes to it through
// Application::getCheats(). Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class Application;
class MessageBoxDebugCheat;

class Cheats {
public:
    using Action = std::function<void()>;

    // Confirms a code: the selection (3, 3, 3, 3).
    static constexpr std::uint32_t kTriggerCode = 0x04040404;
    static constexpr std::uint32_t kAddMana = 0x03040602;
    static constexpr std::uint32_t kRequestPromos = 0x07030208;
    static constexpr std::uint32_t kShowFullscreenPromo = 0x06080304;
    static constexpr std::uint32_t kShowGameOver = 0x02060703;
    static constexpr std::uint32_t kToggleAdvancedConfiguration = 0x04030906;
    static constexpr std::uint32_t kShowAdDebug = 0x08060407;
    static constexpr std::uint32_t kShowDebugCheatBox = 0x03090204;
    // The cloud's debug upload (the whole save folder keyed by the device id); no other way runs it.
    static constexpr std::uint32_t kCloudDebugUpload = 0x09050302;
    static constexpr std::uint32_t kGrantedMana = 10000;

    // An empty table.
    Cheats();
    // The table of the application with the eight built-in codes; app not owned, outlives the table.
    explicit Cheats(Application& app);
    // A developer box still queued or shown leaves the application's dialog queue first.
    ~Cheats();
    Cheats(const Cheats&) = delete;
    Cheats& operator=(const Cheats&) = delete;

    // The developer box of the last kShowDebugCheatBox; null before the first. Owned here.
    MessageBoxDebugCheat* debugBox() const { return m_debugBox.get(); }

    // Keeps the first action registered under a code: false (nothing stored) for code 0, an empty
    // action or a code already taken.
    bool registerCheat(std::uint32_t code, Action action);
    bool hasCheat(std::uint32_t code) const { return m_actions.count(code) != 0; }
    // Runs the code's action; false when the code has none.
    bool run(std::uint32_t code) const;
    // Runs the candidate's action when the confirming selection packs to the trigger and the
    // candidate packs to another code that is not 0.
    void check(const std::vector<int>& candidate, const std::vector<int>& confirming) const;

    // Four byte values as they stand, the first in the top byte: packCode(7, 9, 10, 6) is 0x07090A06.
    static constexpr std::uint32_t packCode(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d) {
        return (std::uint32_t{a} << 24) | (std::uint32_t{b} << 16) | (std::uint32_t{c} << 8) | d;
    }
    // The code of a selection: 0 for fewer than four values; else each of the first four values
    // plus 1 (low 8 bits), the first in the top byte, then the fourth, the third and the second.
    static std::uint32_t packCode(const std::vector<int>& selection);

private:
    std::map<std::uint32_t, Action> m_actions;
    Application* m_app = nullptr;  // not owned; the application's table only
    // Owned here, so a box closed before it appeared, or still waiting at exit, is freed too.
    std::unique_ptr<MessageBoxDebugCheat> m_debugBox;
};
