#pragma once
// The static definition of one game mode, read from its episode file: element catalogue, reactions,
// start and reset lists, conditions, save name, layout, type, parameters and string properties.
// Owned by the EpisodeLibrary and rebuilt on every reload of the game list: keep no pointer to an
// episode across a reload.

#include <cstdint>
#include <list>
#include <map>
#include <set>
#include <string>

#include "core/StringStringProperty.h"
#include "game/LogicCondition.h"
#include "game/LogicElementInfo.h"
#include "game/LogicReactionInfo.h"

class LogicEpisode : public StringStringProperty {
public:
    explicit LogicEpisode(const std::string& name) : m_name(name) {}
    ~LogicEpisode() override = default;
    LogicEpisode(const LogicEpisode&) = delete;
    LogicEpisode& operator=(const LogicEpisode&) = delete;

    using StringStringProperty::load;
    // Reads the episode file (data path) and the elements and reactions files it names (relative to
    // it). A missing or broken file gives empty tables. Problems of the data (broken XML, reactions
    // or start entries naming unknown elements, repeats) are logged with the file and line; reactions
    // naming an unknown element are left out.
    virtual void load(const std::string& path);

    const std::string& getName() const { return m_name; }
    const std::string& getFilePath() const { return m_filePath; }
    const LogicElementTable& getElements() const { return m_elements; }
    LogicElementTable& getElements() { return m_elements; }
    const ReactionTable& getReactions() const { return m_reactions; }
    bool hasReactionsTable() const { return m_reactionsTable; }  // read in table (CSV) form
    ConditionTable& getActions() { return m_actions; }
    const ConditionTable& getActions() const { return m_actions; }
    const std::set<std::string>& getStartElements() const { return m_startElements; }
    const std::set<std::string>& getResetElements() const { return m_resetElements; }
    const std::string& getSaveName() const { return m_saveName; }
    const std::map<std::string, std::string>& getParameters() const { return m_parameters; }
    // "" when absent
    std::string getParameter(const std::string& name) const;
    const std::string& getLayout() const { return m_layout; }
    const std::string& getGameType() const { return m_gameType; }
    uint32_t getSpecTotal() const { return m_specTotal; }
    const std::list<std::string>& getNeededArtifacts() const { return m_neededArtifacts; }
    int getVersion() const { return m_version; }

    // Set by the game list right after loading.
    const std::string& getInheritProgress() const { return m_inheritProgress; }
    void setInheritProgress(const std::string& game) { m_inheritProgress = game; }
    bool isUnlocked() const { return m_unlocked; }
    void setUnlocked(bool unlocked) { m_unlocked = unlocked; }
    bool isResetNext() const { return m_resetNext; }
    void setResetNext(bool resetNext) { m_resetNext = resetNext; }
    bool canBeOpened() const { return m_canBeOpened; }
    void setCanBeOpened(bool canBeOpened) { m_canBeOpened = canBeOpened; }
    uint32_t getPackageElementTotal() const { return m_packageElementTotal; }
    uint32_t getPackageGroupTotal() const { return m_packageGroupTotal; }
    void setPackageTotals(uint32_t elements, uint32_t groups) {
        m_packageElementTotal = elements;
        m_packageGroupTotal = groups;
    }

private:
    void dropReactionsWithUnknownElements(const std::string& reactionsPath, const ReactionLines& lines);

    std::string m_filePath;
    std::string m_inheritProgress;
    LogicElementTable m_elements;
    ReactionTable m_reactions;
    bool m_reactionsTable = false;
    ConditionTable m_actions;
    std::set<std::string> m_startElements;
    std::set<std::string> m_resetElements;
    std::string m_saveName;
    std::map<std::string, std::string> m_parameters;
    uint32_t m_packageElementTotal = 0;
    uint32_t m_packageGroupTotal = 0;
    std::string m_layout;
    std::string m_gameType;
    bool m_unlocked = false;
    bool m_resetNext = false;
    std::string m_name;
    bool m_canBeOpened = true;
    uint32_t m_specTotal = 0;
    std::list<std::string> m_neededArtifacts;
    int m_version = 0;
};
