#pragma once
// The state of one game mode (an episode, quest or puzzle of the game list), built from one
// LogicEpisode: every element with its count and flags, the opened elements and groups, the ghost
// elements that wait for light, the reactions possible now and those made, the last reactions, the
// lifecycle flags, text properties and the save file. Owned by the game flow. Main thread only.
//
// Events sent (first parameter the game): "event_element_opened" (second: the ElementInfo),
// "e_group_opened" (the LogicGroupInfo), "event_element_reaction" (the ReactionInfo),
// "event_game_reset" (the game), "e_game_unlocked" (0), "event_check_achievement" (0),
// "event_game_complete" (the game). Pointers are valid only during the send.

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/Installed.h"
#include "core/Factory.h"
#include "core/IUpdatable.h"
#include "core/StringStringProperty.h"
#include "game/LogicElementInfo.h"
#include "game/LogicReactionInfo.h"
#include "game/NewElementMng.h"

struct Command;
class GameOwner;
class GameSaveFile;
class LogicEpisode;
class TiXmlElement;

// Posts the social completion action of a completed game (kind "episode", "puzzle" or "quest";
// the episode's "openGraphId"); a game asks its owner for one (GameOwner::getOpenGraphPoster),
// which the application hands the online feature's; there may be none. Main thread only.
class OpenGraphPoster {
public:
    virtual ~OpenGraphPoster() = default;
    virtual void postOpenGraph(const std::string& kind, const std::string& id) = 0;
};

class Game : public im::FactoryObject, public IUpdatable, public StringStringProperty, public NewElementMng {
public:
    // An element of this game: the definition plus the player's state.
    class ElementInfo : public LogicElementInfo {
    public:
        ElementInfo() = default;
        explicit ElementInfo(const LogicElementInfo& definition) : LogicElementInfo(definition) {}
        ~ElementInfo() override = default;
        ElementInfo(const ElementInfo&) = default;
        ElementInfo& operator=(const ElementInfo&) = default;

        // One "Element" entry: attributes "ghost_time", "count", "initial", "discovered", children
        // "Final" and "HasPair", then the definition's own form. Always true.
        bool save(TiXmlElement* element) override;
        // Reads that form back; absent values give 0 / false. Always true.
        bool load(const TiXmlElement* element) override;

        int64_t ghostTime = 0;  // 0: real; else a ghost until this wall-clock second (< 2^32)
        bool Final = false;     // a source of no reaction possible now
        bool HasPair = false;   // a source of a possible reaction whose sources are all opened
        int32_t initial = 0;    // 1: received (start, reset, inherited) rather than found
        uint32_t flagEpoch = 0;  // bookkeeping of the game's flag pass; not saved
        bool opened = false;     // in the game's opened table; bookkeeping, not saved
    };

    // A reaction the player made, with how often.
    class ReactionInfo : public LogicReactionInfo {
    public:
        ReactionInfo() = default;
        explicit ReactionInfo(const LogicReactionInfo& reaction) : LogicReactionInfo(reaction) {}
        ~ReactionInfo() override = default;
        ReactionInfo(const ReactionInfo& other) : LogicReactionInfo(other), madeCount(other.madeCount) {}
        ReactionInfo& operator=(const ReactionInfo& other) {
            LogicReactionInfo::operator=(other);
            madeCount = other.madeCount;
            return *this;
        }
        // Raises a count below 1 to 1.
        void clampCount() {
            if (madeCount < 1) madeCount = 1;
        }

        int32_t madeCount = 0;
    };

    // Orders reactions by source names, then result names.
    struct LessBySourceThenResult {
        bool operator()(const LogicReactionInfo& a, const LogicReactionInfo& b) const {
            if (a.source < b.source) return true;
            if (b.source < a.source) return false;
            return a.result < b.result;
        }
    };

    // A reaction possible now, with the records of its sources (for the flag pass).
    class AvailableReaction : public LogicReactionInfo {
    public:
        using LogicReactionInfo::LogicReactionInfo;
        AvailableReaction(const AvailableReaction&) = default;
        AvailableReaction& operator=(const AvailableReaction&) = default;
        ~AvailableReaction() override = default;
        std::vector<ElementInfo*> sourceElements;  // not owned; the game's records, in source order
    };

    using ElementMap = std::map<std::string, ElementInfo*>;  // by name; pointers into the table
    // At most one entry per source multiset, ordered by source names.
    using AvailableReactions = std::map<ReactionSource, AvailableReaction>;
    using GroupMap = std::map<std::string, LogicGroupInfo>;
    using MadeReactions = std::set<ReactionInfo, LessBySourceThenResult>;
    using Ghosts = std::multimap<int64_t, std::string>;  // ghost time -> element name

    // Play keeps at most this many last reactions (a loaded save keeps what it holds until the next one).
    static constexpr std::size_t kMaxLastReactions = 100;
    // collectGroupElements lists a consumable at most this many times: a save may hold any
    // 32-bit count, and a list of billions of entries would exhaust the memory.
    static constexpr std::size_t kMaxListedCopies = 999;

    Game();
    ~Game() override;
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // --- Binding and lifecycle --------------------------------------------------------------
    // The owner answers for the other games and the package (not owned; may be null: a game of
    // its own). The owner sets itself as it makes the game, before init.
    void setOwner(GameOwner* owner) { m_owner = owner; }
    GameOwner* getOwner() const { return m_owner; }
    // Binds the episode (not owned; must outlive the game or be rebound) and builds the element
    // table from its catalogue. Null leaves an empty game.
    virtual void init(LogicEpisode* episode);
    // 0: restore from the save (and write it); 1: full reset (the player starts again);
    // 2: restore without writing. Other values only clear the state. A restore first writes a
    // save that failed before, and keeps the state as it is while that write still fails.
    virtual void reset(int mode);
    // Brings the state up to the episode's version through the episode converters.
    virtual void convertEpisode();
    void openStartElements(bool force);
    void openResetElements();
    void inheritFrom(Game* other);
    void unlock();
    void setCompleted(bool completed);
    bool canBeOpened() const;
    // (found, total): progress towards completion.
    virtual std::pair<int, int> getProgress(bool withStart, bool withReset, bool byDiscovered);
    // The same counts from the elements alone, whatever the save version and the completed flag
    // (the progress of a save the save converters have not raised yet); with foundAmong, only
    // those names count as found.
    // Without foundAmong it answers from counts kept until what they count changes (an element
    // opened, closed, found or made real, a start element marked, a load, a reset, the adult
    // filter), so a condition asking every frame walks no elements.
    std::pair<int, int> countProgress(bool withStart, bool withReset, bool byDiscovered,
                                      const std::set<std::string>* foundAmong = nullptr);
    // The same counted afresh from every element (what the kept counts must equal).
    std::pair<int, int> recountProgress(bool withStart, bool withReset, bool byDiscovered,
                                        const std::set<std::string>* foundAmong = nullptr);
    // The first command of the first ready condition that is not completed; null when none.
    Command* getFirstPendingCommand();
    // Each frame while current (the step is not used): ghosts become real while the light system
    // is off; a save that failed before is written again.
    void update(double frameMs) override;
    static int getSavedScore(const Game* game);

    // --- Elements ------------------------------------------------------------------------------
    ElementInfo* findElement(const std::string& name) const;
    // The visible elements (all, or the non-adult ones while adult elements are hidden).
    const ElementMap& getElements();
    // The opened elements that are visible (ghosts included).
    const ElementMap& getOpenedElements();
    // Every opened element, visible or not.
    const ElementMap& getAllOpenedElements() const { return m_openedElements; }
    const ElementMap& getElementTable() const { return m_elements; }
    const GroupMap& getGroups();
    const GroupMap& getOpenedGroups();
    const std::map<std::string, ElementMap>& getOpenedElementsByGroup();
    // Opened, visible and not a ghost.
    bool isElementOpen(const std::string& name);
    bool isElementDiscovered(const std::string& name) const;
    virtual const std::string& getGameType() const;

    // ghost: 0 for a real element; countAgain: an element already opened gains one count.
    void openElement(const std::string& name, uint32_t ghost, bool countAgain);
    void setInitial(const std::string& name);
    void consumeSourceElement(const std::string& name);
    void setHideAdult(bool hide);
    bool isHideAdult() const { return m_hideAdult; }
    // Makes a ghost real and saves; its ghosts entry stays until the next load.
    void makeGhostReal(const std::string& name);
    // The elements of the group for display, a consumable once per count (at most
    // kMaxListedCopies times), sorted by their names in the current language's alphabet order.
    virtual void collectGroupElements(const std::string& group, bool ownedOnly, std::vector<ElementInfo*>& out);
    // Sets Final and HasPair of every opened element from the available reactions.
    void updateFinalFlags();
    // The same for the elements whose flags may have changed since the last update: those opened
    // or closed since, the sources of the reactions they take part in and of the conditional
    // reactions. After a reaction this walks a few reactions instead of all of them.
    void updateChangedFlags();

    // --- Reactions -------------------------------------------------------------------------------
    const AvailableReactions& getAvailableReactions();
    // The shared empty result when no available reaction has these sources.
    const ReactionResult& findReactionResult(const ReactionSource& source);
    bool isReactionMade(const LogicReactionInfo& reaction) const;
    virtual void react(const ReactionSource& source);
    virtual void addLastReaction(const LogicReactionInfo& reaction);
    // Seconds a ghost waits before it may become real; grows with the player's progress.
    int64_t getGhostDelay() const;
    // The delay for n distinct opened elements of the main package.
    static int64_t ghostDelayFor(uint32_t openedCount);
    void setLightLacking(bool lacking);
    bool isLightLacking() const { return m_lightLacking; }
    virtual bool hasLight();
    virtual bool usesLight() const;
    virtual bool canPlaceResults(const std::vector<std::string>& results, const std::vector<std::string>& sources,
                                 int limit);
    virtual bool hasEnoughSources(const std::vector<std::string>& sources);
    virtual LogicReactionInfo pickRandomHint();
    virtual LogicReactionInfo pickRandomReaction();
    const MadeReactions& getMadeReactions() const { return m_madeReactions; }
    const std::list<LogicReactionInfo>& getLastReactions() const { return m_lastReactions; }
    const Ghosts& getGhosts() const { return m_ghosts; }
    const ReactionTable& getHintedReactions() const { return m_hintedReactions; }

    // --- Save file -------------------------------------------------------------------------------
    // Writes the whole save file. A failed write is logged and tried again at the next update or
    // save; false when it failed.
    bool save();
    // Fills parent (renamed "Save") with the whole save tree.
    bool save(TiXmlElement* parent) override;
    using StringStringProperty::load;
    // Reads a save text. False, with nothing changed, when it is not XML whose first element is
    // "Save".
    virtual bool load(const std::string& text);
    // The save text as save() writes it.
    std::string buildSaveText();
    // The same text printed from the tree of save (parent); slower, kept to check the fast form.
    std::string buildSaveTextFromTree();
    std::string getSaveFilePath() const;
    int32_t getSaveVersion();
    void setSaveVersion(int32_t version) { m_saveVersion = version; }
    int32_t getEpisodeVersion() const { return m_episodeVersion; }
    void setEpisodeVersion(int32_t version) { m_episodeVersion = version; }
    bool hasPendingSave() const;
    // While held, save() keeps the text and reading the save answers it; releasing writes the
    // last kept text once (a conversion of several steps writes its file once). Nests; the result
    // is that of the write, true when nothing was kept.
    void holdSaveWrites();
    bool releaseSaveWrites();
    // A failed save tried again once its growing pause has passed (frame milliseconds); true when
    // it was written now.
    bool retryPendingSave(double frameMs);

    // --- Flags ---------------------------------------------------------------------------------------
    LogicEpisode* getEpisode() const { return m_episode; }
    const std::string& getName() const;
    bool isUnlocked() const { return m_unlocked; }
    // Unlocked by itself or by the game list's flag of its episode.
    bool isUnlockedOrByEpisode() const;
    bool isCompleted() const { return m_completed; }
    const std::string& getRememberedElement() const { return m_rememberedElement; }
    bool getCanOpen() const { return m_canOpen; }
    // The saved "CanOpened" flag (the episode may be opened although it is locked by artifacts).
    void setCanOpen(bool canOpen) { m_canOpen = canOpen; }


protected:
    friend class GameSaveFile;  // reads and writes the state below

    void clearState();
    // Picks one candidate at random and remembers it as hinted; with none, forgets the hinted
    // reactions and starts over with the hint pick (an empty record when none was remembered).
    LogicReactionInfo pickAndRemember(const std::vector<const LogicReactionInfo*>& candidates);
    void deleteElements();
    void invalidateCaches();
    // Something the progress counts count changed: they are counted again when next asked.
    void progressChanged() { ++m_progressEpoch; }
    // Rebuilds the whole table (after the visible elements changed).
    void buildAvailableReactions();
    // Re-evaluates only the reactions whose results carry conditions: the others depend on the
    // visible elements alone, which did not change. The sources of those reactions go to touched
    // (may be null).
    void refreshConditionalReactions(std::vector<ElementInfo*>* touched);
    void indexAvailable(const AvailableReaction& reaction);
    void unindexAvailable(const AvailableReaction& reaction);
    // Final and HasPair of one opened element from its available reactions.
    void refreshFlags(ElementInfo& element);
    // An element entered or left the opened table.
    void markOpened(ElementInfo& element, bool opened);
    // The reaction with its results filtered by their conditions; false when none is left.
    bool evaluateReaction(const LogicReactionInfo& reaction, AvailableReaction& out);
    LogicEpisode* m_episode = nullptr;  // not owned
    GameOwner* m_owner = nullptr;       // not owned
    bool m_lightLacking = false;
    bool m_hideAdult = false;
    std::vector<std::unique_ptr<ElementInfo>> m_elementRecords;  // owns the records, in name order
    ElementMap m_elements;  // by name, into m_elementRecords
    ElementMap m_visibleElements;
    ElementMap m_openedElements;
    ElementMap m_openedVisibleElements;
    GroupMap m_groups;
    GroupMap m_openedGroups;
    GroupMap m_openedVisibleGroups;
    std::map<std::string, ElementMap> m_openedByGroup;
    AvailableReactions m_availableReactions;
    std::vector<const LogicReactionInfo*> m_conditionalReactions;  // of the episode; rebuilt with the table
    uint32_t m_flagEpoch = 0;  // marks the opened elements during a flag pass
    // The available reactions by each of their sources (pointers into m_availableReactions).
    std::unordered_map<const ElementInfo*, std::vector<const AvailableReaction*>> m_availableBySource;
    std::vector<ElementInfo*> m_flagsPending;  // opened or closed since the last flag update
    MadeReactions m_madeReactions;
    Ghosts m_ghosts;
    std::list<LogicReactionInfo> m_lastReactions;
    bool m_unlocked = false;
    bool m_completed = false;
    ReactionTable m_hintedReactions;
    std::string m_rememberedElement;
    bool m_canOpen = false;
    int32_t m_saveVersion = -1;
    int32_t m_episodeVersion = 0;

    // The kept progress counts, by (start elements counted, by discovered); epoch 0 for none.
    struct KeptProgress {
        std::uint64_t epoch = 0;
        std::pair<int, int> counts;
    };
    KeptProgress m_keptProgress[2][2];
    std::uint64_t m_progressEpoch = 1;

    // Whether each cache holds its content; an empty cache may be valid.
    bool m_visibleValid = false;
    bool m_openedVisibleValid = false;
    bool m_groupsValid = false;
    bool m_openedVisibleGroupsValid = false;
    bool m_openedByGroupValid = false;
    bool m_availableValid = false;

    std::unique_ptr<GameSaveFile> m_saveFile;  // bound to this game
};

// The credits screen's copies of a catalogue.
void copyElementsToGameElements(std::map<std::string, Game::ElementInfo>& target,
                                const std::map<std::string, LogicElementInfo>& source);
void makeElementPointerTable(std::map<std::string, Game::ElementInfo*>& target,
                             std::map<std::string, Game::ElementInfo>& source);

// Reads a stored wall-clock second ("ghost_time", a reaction's "Time"): an unsigned decimal below
// 2^32, or a negative one as older saves wrote the low 32 bits signed. False for anything else.
bool parseStoredTime(const std::string& text, int64_t& out);
// The written form: the low 32 bits as an unsigned decimal.
std::string formatStoredTime(int64_t time);
