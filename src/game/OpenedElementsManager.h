#pragma once
// Which elements the player has ever opened, across games and runs: one list for the main games
// together and one per quest game, kept in two files of the save folder
// ("opened_elements_save.xml", "quest_opened_elements_save.xml"). It copies every newly opened
// real element of an unlocked main or quest game from the game events. The visible list (the
// main list without the adult elements while the adult-content filter is on) is what features
// beyond one game read. Owned by the game flow. Main thread only.

#include <map>
#include <memory>
#include <string>

#include "core/Event.h"
#include "core/QueuedSave.h"
#include "game/Game.h"

class TiXmlElement;

class OpenedElementsManager : public EventListener {
public:
    using OwnedList = std::map<std::string, std::unique_ptr<Game::ElementInfo>>;
    using VisibleList = std::map<std::string, Game::ElementInfo*>;  // not owned

    static constexpr const char* kMainFile = "opened_elements_save.xml";
    static constexpr const char* kQuestFile = "quest_opened_elements_save.xml";

    OpenedElementsManager() = default;
    // Saves when dirty and leaves the event bus.
    ~OpenedElementsManager() override;
    OpenedElementsManager(const OpenedElementsManager&) = delete;
    OpenedElementsManager& operator=(const OpenedElementsManager&) = delete;

    // Reads the adult-content setting, loads both files, subscribes to the game events.
    void setup();
    // Stores a copy of the element in its game's list; true when a new entry was made.
    bool addElement(Game* game, const Game::ElementInfo* element);
    // Re-reads the adult-content setting and rebuilds the visible list.
    void applyKidsSafe();
    // Writes both files when a list changed since the last save; a failed write leaves the
    // registry dirty (logged once), so the next save tries again.
    void save();
    // The frame's save: as save(), but after a failed one only once a pause has passed (250 ms
    // of frame time, doubled by each further failure in a row, up to 30 s).
    void saveIfDue(double frameMs);
    // Reads both files; each file is read on its own, so one missing file leaves the other's
    // lists alone.
    void load();
    void clearMainLists();
    // Empties the quest lists; with clearMainLists, what a reload for another save folder needs.
    void clearQuestLists();
    // Never consumes the event.
    bool onEvent(Event* event) override;
    virtual void saveMainList(TiXmlElement* parent);
    virtual void loadMainList(const TiXmlElement* root);

    const VisibleList& getVisibleList() const { return m_visible; }
    const OwnedList& getMainList() const { return m_main; }
    const std::map<std::string, OwnedList>& getQuestLists() const { return m_quests; }
    bool isKidsSafe() const { return m_kidsSafe; }
    bool isDirty() const { return m_dirty; }

private:
    // Learns how the queued writes went; false (and dirty again) when one failed.
    bool settleWrites();
    bool store(OwnedList& list, const Game::ElementInfo& element, bool isMain);
    void readList(const TiXmlElement* parent, OwnedList& list, bool isMain);
    void readKidsSafe();
    // A file that was read but is no save of ours is kept aside before the next save replaces it.
    void keepAside(const std::string& fileName, const std::string& text);

    OwnedList m_main;
    VisibleList m_visible;
    std::map<std::string, OwnedList> m_quests;
    bool m_kidsSafe = false;
    bool m_dirty = false;
    bool m_subscribed = false;
    QueuedSave m_mainFile, m_questFile;  // their writes, on the save worker
    bool m_writeFailed = false;  // the last save failed; logged once per run of failures
    double m_retryPauseMs = 0;    // 0 until a save failed
    double m_sinceFailureMs = 0;  // frame time since the last failed save
};
