/*
 * Raises each game's save one version at a time until a step answers false, with the legacy
 * imports before that run and the title's hooks around it. A game below version 1 is filled from
 * its own start elements, plus those of the game it inherits from if there is one; a game at
 * version 1 is written again as version 2. The loop reads the version back from the game after
 * each step, so whatever fills a save also has to set its version.
 */
#include "GameFlow/SaveConverterCommon.h"

#include <memory>

#include "GameFlow/GameFlow.h"
#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "core/Device.h"
#include "game/Game.h"
#include "core/IApplication.h"
#include "game/LogicEpisode.h"
#include "GameFlow/SaveConverter.h"

namespace {

void openStartElementsAsInitial(Game& game) {
    LogicEpisode* episode = game.getEpisode();
    if (!episode) return;
    for (const std::string& name : episode->getStartElements()) {
        game.openElement(name, 0, false);
        game.setInitial(name);
    }
}

}  // namespace

bool SaveConverterCommon::upgradeStep(int version, const std::string& /*name*/, Game& game) {
    if (version < 1) {
        LogicEpisode* episode = game.getEpisode();
        Game* source = m_flow && episode ? m_flow->findGame(episode->getInheritProgress()) : nullptr;
        // A game that names itself as its source would recurse here without end, so it starts from
        // scratch instead.
        if (source && source != &game) {
            // The flow's order says nothing about who inherits from whom, so the source is
            // upgraded here rather than left to its own turn.
            upgradeGameSave(*this, *source);
            inheritSaveFrom(game, *source);
        } else {
            startSaveFromScratch(game);
        }
        // A game at version 0 leaves this step at 1; the next step takes it to 2 and answers
        // false.
        return true;
    }
    if (version == 1) {
        // The progress is restored before the new version is set, so that save() writes it under
        // that version.
        game.reset(0);
        game.setSaveVersion(2);
        game.save();
        return false;
    }
    return false;
}

void upgradeGameSave(SaveConverterCommon& converter, Game& game) {
    // the steps save in turn, each over the last one's text; the file is written once at the end
    game.holdSaveWrites();
    game.setSaveVersion(-1);
    // Each step raises the version; the bound stops a converter that does not.
    for (int steps = 0; steps < 16; ++steps)
        if (!converter.upgradeStep(game.getSaveVersion(), game.getName(), game)) break;
    game.releaseSaveWrites();
}

void upgradeGameSaves(GameFlow& flow, SaveConverterCommon& converter) {
    for (const auto& [name, game] : flow.getGames())
        if (game) upgradeGameSave(converter, *game);
}

void startSaveFromScratch(Game& game) {
    game.reset(0);
    openStartElementsAsInitial(game);
    game.setSaveVersion(1);
    game.save();
}

void inheritSaveFrom(Game& game, Game& source) {
    openStartElementsAsInitial(game);
    // The source's opened elements are read below, so its save has to be restored first.
    source.reset(0);
    std::vector<std::string> names;
    for (const auto& entry : source.getOpenedElements()) names.push_back(entry.first);
    for (const std::string& name : names) {
        // Elements the game does not know are skipped: if the source has a, b and c open and the
        // game knows a and c, it gets those two.
        if (!game.findElement(name)) continue;
        game.openElement(name, 0, false);
        game.setInitial(name);
    }
    game.setSaveVersion(1);
    game.save();
}

std::unique_ptr<SaveConverterCommon> makeTitleSaveConverter(GameFlow& flow) {
    Device* device = getDevice();
    const std::string id = device ? device->getGameID() : std::string();
    std::unique_ptr<SaveConverterCommon> converter = Factory::createOrDefault<SaveConverterCommon>(id + "SaveConverter");
    // upgradeStep finds the source game through the flow; without it nothing would be inherited.
    converter->setFlow(&flow);
    return converter;
}

void runSaveConverters(GameFlow& flow, bool afterCloudRestore) {
    Device* device = getDevice();
    const std::string id = device ? device->getGameID() : std::string();
    Config* config = appConfig();
    if (id == "ZibbleSky") {
        SaveConverterZS16xTo2x converter(flow);
        runSaveConverter(config, converter);
    } else if (id == "ZibbleFiend") {
        SaveConverterZF14xTo2x converter(flow);
        runSaveConverter(config, converter);
    }

    std::unique_ptr<SaveConverterCommon> converter = makeTitleSaveConverter(flow);
    // Only beforeUpgrade depends on the flag; afterUpgrade runs at load as well.
    if (afterCloudRestore) converter->beforeUpgrade();
    upgradeGameSaves(flow, *converter);
    converter->afterUpgrade();
    converter.reset();

    // Both conditions must hold: with any PIN code other than -1 the switch stays as it is, and
    // the config is not saved.
    if (config && config->getInt(cfg::kOptionsPinCode) == -1 && isLegacyFlag(config->getString(cfg::kOptionsKidsSafe))) {
        config->setString(cfg::kOptionsKidsSafe, "0");
        config->save();
    }
}

void convertOldSaves(GameFlow& flow) {
    std::unique_ptr<SaveConverterCommon> converter = makeTitleSaveConverter(flow);
    upgradeGameSaves(flow, *converter);
}
