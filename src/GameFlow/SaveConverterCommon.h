#pragma once
// Bringing every game's save file up to save format 2, and the title's hooks around that run.
// The title registers its own converter with the class factory under the game id followed by
// "SaveConverter". Made for one run. Main thread only.

#include <string>

#include "core/Factory.h"

class Game;
class GameFlow;

class SaveConverterCommon : public im::FactoryObject {
public:
    SaveConverterCommon() = default;
    ~SaveConverterCommon() override = default;

    // One step from save version v for the game; true while another step should follow.
    //   below 1: the progress is inherited from the game the episode names ("inherit_progress"),
    //            brought up to date first, or started from the start elements; version 1;
    //   1:       restored and written again as version 2;
    //   2 and up: nothing.
    // Needs the flow (setFlow) for inheriting; without one every game starts from scratch.
    virtual bool upgradeStep(int version, const std::string& name, Game& game);
    // Before and after a run of upgradeGameSaves; the common converter does nothing.
    virtual void beforeUpgrade() {}
    virtual void afterUpgrade() {}

    void setFlow(GameFlow* flow) { m_flow = flow; }
    GameFlow* flow() const { return m_flow; }

private:
    GameFlow* m_flow = nullptr;  // not owned
};

// Every game of the flow in name order: its save version read again, then steps until the
// converter answers false. A game without a save file (version 2) is not touched.
void upgradeGameSaves(GameFlow& flow, SaveConverterCommon& converter);
void upgradeGameSave(SaveConverterCommon& converter, Game& game);
// Reset in load mode, the start elements opened and made initial, version 1, saved.
void startSaveFromScratch(Game& game);
// As startSaveFromScratch, plus every visible opened element of the source (restored from its
// save) that the game knows.
void inheritSaveFrom(Game& game, Game& source);

// The converter registered under the device's game id + "SaveConverter", else a plain
// SaveConverterCommon; never null. Its flow is set.
std::unique_ptr<SaveConverterCommon> makeTitleSaveConverter(GameFlow& flow);

// The application's converter run, at load (afterCloudRestore false) and after a downloaded
// cloud save was unpacked (true): the legacy import of the device's title, the save upgrade
// between the title converter's beforeUpgrade (only after a cloud restore) and afterUpgrade,
// and the reset of a kids-safe switch that a reset PIN code left on.
void runSaveConverters(GameFlow& flow, bool afterCloudRestore);
// After a profile switch: the save upgrade alone, without the title's hooks.
void convertOldSaves(GameFlow& flow);
