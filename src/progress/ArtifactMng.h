#pragma once
// The artifacts manager: every artifact of data/artifacts.xml by id, the player's state of them in
// "artifacts_save.xml" (with a table of free properties the attempt counter keeps), availability
// from the opened elements, the "NEW_ARTIFACTS" count and the in-game notification. The title's
// game object owns the one manager and asks it after every reaction; the first manager made
// while none lives loads and is ArtifactMng::instance() until it goes. Main thread only.
//
// It also answers the episode tree for locked episodes: which artifacts an episode needs, which of
// them are still to craft, and marking the current game openable once nothing is missing.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/IReload.h"
#include "core/StringStringProperty.h"
#include "progress/Artifact.h"

class Game;
class GameFlow;

inline constexpr char kArtifactsFile[] = "data/artifacts.xml";
inline constexpr char kArtifactsSaveFile[] = "artifacts_save.xml";
inline constexpr char kEventNewArtifacts[] = "NEW_ARTIFACTS";
inline constexpr char kArtifactNotifMessage[] = "ARTIFACT_NOTIF_MSG";
inline constexpr char kArtifactNotifIcon[] = "/artifacts_menu/lock_notif.png";

class ArtifactMng : public StringStringProperty, public IReload {
public:
    using Map = std::map<std::string, std::unique_ptr<Artifact>>;  // ascending byte order of the id

    // Registers for reloads. While another manager is the instance this one stays empty;
    // otherwise it reads the definitions and the save and becomes the instance.
    ArtifactMng();
    // Clears the instance when it is this manager.
    ~ArtifactMng() override;
    ArtifactMng(const ArtifactMng&) = delete;
    ArtifactMng& operator=(const ArtifactMng&) = delete;

    // Null for an empty id or one no artifact has.
    Artifact* getArtifact(const std::string& id) const;
    std::vector<std::string> getArtifactIds() const;
    bool hasArtifacts() const { return !m_artifacts.empty(); }
    const Map& artifacts() const { return m_artifacts; }

    // Writes the whole save file through the device's safe write (tab indent).
    void save();
    // Reads the save file; a missing or broken file changes nothing.
    void loadSave();
    // The save only; the definitions stay.
    void reload() override;

    // Recomputes availability; sends "NEW_ARTIFACTS" with the number of new artifacts when above 0.
    void checkNewArtifacts();
    void checkNewArtifacts(const ElementTable& opened);
    // Recomputes availability; one notification for all artifacts that became available and were
    // never announced, which are then marked announced (saved with the next save).
    void notifyNewArtifacts();
    void notifyNewArtifacts(const ElementTable& opened);
    // The new artifacts become seen; sends "NEW_ARTIFACTS" with -1 and saves.
    void markNewArtifactsSeen();
    // The number of artifacts that are available and not yet seen (no recomputation).
    int newArtifactCount() const;
    // How many times notifyNewArtifacts ran on this manager.
    int checkCount() const { return m_checks; }

    // --- Locked episodes ------------------------------------------------------------------------
    // The artifact ids the game's episode names under "NeedArtifacts", in its order; empty for a
    // null game or one without an episode.
    static std::vector<std::string> neededArtifacts(const Game* game);
    // Those of the game's needed artifacts that are not crafted yet (an id no artifact has counts
    // as missing: it can never be crafted).
    std::vector<std::string> missingArtifacts(const Game* game) const;
    // Marks the game openable ("CanOpened", saved) when none of its needed artifacts is missing;
    // true when it did. The current game of the game flow for a null game.
    bool markOpenableIfComplete(Game* game = nullptr);
    // Sets the game's "CanOpened" flag and saves the game; the current game for null. False when
    // there is no game.
    static bool markGameOpenable(Game* game = nullptr);

    // The live manager; null before one has loaded and after it is gone.
    static ArtifactMng* instance() { return s_instance; }

    // The free-to-play mode: the device's game type is 16, 32 or 48. Limits the submit attempts
    // and makes the episode skip cost mana.
    static bool freeToPlay();

    // The opened elements of every game (the visible list of the game flow's registry); empty
    // without a game flow.
    static ElementTable openedElementTable();

    // The game flow whose games the manager reads, handed in by its owner; not owned, outlives
    // the manager.
    void setGameFlow(GameFlow* flow) { m_flow = flow; }

private:
    void loadDefinitions();
    // The live manager's flow; null without a live manager or a flow handed in.
    static GameFlow* gameFlow();

    Map m_artifacts;
    GameFlow* m_flow = nullptr;  // not owned
    int m_checks = 0;
    static ArtifactMng* s_instance;
};
