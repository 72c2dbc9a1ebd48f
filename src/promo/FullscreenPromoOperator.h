#pragma once
// Fullscreen promotions: message boxes of "message_box/fullscreen_promo.xml" covering the screen
// with a background, a logo, a text and a button that opens the promo link, from the promos of
// type "fullscreen". The rotation order survives restarts in "fullscreen_promo_playlist.xml" of
// the cache folder. A promo follows every N-th return to the game from the reaction screen
// ("count_element_to_show_promo_after_reaction", counted per game mode), a completed quest, a won
// puzzle and the cheat. Main thread only.
//
// The promo data is held from the moment a box is queued until it closes, so that a reply
// applied in between cannot take the entry the box is about to show.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/DialogDelegate.h"
#include "core/Installed.h"
#include "promo/PromoOperator.h"
#include "promo/PromoWidgets.h"
#include "promo/VideoPlaybackDelegate.h"

class Config;
class GameFlow;
class IAppInterface;

struct FullscreenPromoEntry {
    std::int32_t verticalPriority = 0;
    std::int32_t horizontalPriority = 0;
    PromoRecord* record = nullptr;  // not owned
    PromoFile* video = nullptr;     // not owned; each may be null
    PromoFile* background = nullptr;
    PromoFile* logo = nullptr;
    PromoTarget target;
    std::string link;
    std::string body;
};

class FullscreenPromoOperator : public PromoOperator, public DialogDelegate, public VideoPlaybackDelegate {
public:
    static constexpr const char* kLayout = "message_box/fullscreen_promo.xml";
    // The box's text until the promotion's own body replaces it, and its button's caption.
    static constexpr const char* kDefaultText = "FULLSCREEN_PROMO_TEXT";
    static constexpr const char* kOpenCaption = "PROMO_OPEN";
    static constexpr const char* kPlaylistFile = "fullscreen_promo_playlist.xml";
    static constexpr const char* kIntervalKey = "count_element_to_show_promo_after_reaction";
    static constexpr const char* kCountdownKey = "count_el_last_show_promo_after_reaction";
    static constexpr const char* kModeKey = "name_last_show_promo_after_reaction";

    struct Hooks {
        // The settings of the countdown; unset or null: none (no countdown is kept).
        std::function<Config*()> settings;
        // The interface's face the promotion's box is queued on; null: no box. Not owned.
        IAppInterface* face = nullptr;
        // The current game mode's name when that game exists and is unlocked; "" otherwise.
        // Unset: gameFlow's.
        std::function<std::string()> unlockedGame;
        // The game flow asked for the current game; not owned, outlives the operator. Null: no
        // game is unlocked.
        GameFlow* gameFlow = nullptr;
        // The application's wait screen, when it has one: shown as a box is queued, hidden when
        // the box appears and when it closes; neither does anything while there is none. Unset:
        // the process-wide wait screen (ui/WaitScreen.h: showWaitAgain, endWait).
        std::function<void()> showWaitScreen;
        std::function<void()> hideWaitScreen;
    };

    FullscreenPromoOperator(PromoManager& manager, Hooks hooks);
    ~FullscreenPromoOperator() override;
    // The installed one when a test installed one, else the process's, made on first use.
    static FullscreenPromoOperator& instance();

    void reload() override;
    // Queues the box of the next ready entry; nothing when none is ready.
    void showPromo();
    FullscreenPromoEntry* pickPromo();
    void finishPromo();
    bool shouldShowAfterReaction();
    void countDown();
    void resetCountdown();
    bool isPlaylistValid() const;
    void restorePlaylistOrder();
    void writePlaylist() const;

    bool onEvent(Event* event) override;
    void dialogDidShow(Dialog* dialog, int dialogId) override;
    void dialogDidClose(Dialog* dialog, int dialogId) override;
    void videoPlaybackStarted() override;
    void videoPlaybackFinished(bool closedByUser) override;

    bool isReady(const FullscreenPromoEntry& entry) const;
    const std::vector<std::unique_ptr<FullscreenPromoEntry>>& entries() const { return m_entries; }
    FullscreenPromoEntry* current() const { return m_current; }
    std::int32_t lastId() const { return m_lastId; }
    // showPromo calls, and the boxes it queued, so far.
    int showRequests() const { return m_showRequests; }
    int boxesQueued() const { return m_boxesQueued; }

private:
    Config* settings() const;
    void readPromos();
    void stat(const char* name);
    void showWaitScreen();
    void hideWaitScreen();

    Hooks m_hooks;
    std::int32_t m_lastId = 0;
    std::vector<std::unique_ptr<FullscreenPromoEntry>> m_entries;
    FullscreenPromoEntry* m_current = nullptr;  // in m_entries, or null
    PromoPicture m_background, m_logo;          // shown by the open box
    int m_openBoxes = 0;                        // queued and not closed: one data hold each
    int m_showRequests = 0;
    int m_boxesQueued = 0;
};
