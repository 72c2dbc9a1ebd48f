/*
 * Opens the Christmas content once for players whose saves show a completed main game, with a
 * setting as the record that it ran. beforeUpgrade clears that setting and afterUpgrade sets it as
 * its last step, so any early return leaves the work to be repeated.
 */
#include "ZibbleSky/ZSSaveConverter.h"

#include "GameFlow/GameFlow.h"
#include "core/Config.h"
#include "game/Game.h"
#include "core/IApplication.h"
#include "GameFlow/SaveConverter.h"
#include "kit/ofLog.h"

void ZSSaveConverter::beforeUpgrade() {
    if (Config* config = appConfig()) config->setBool(kDoneSetting, false);
}

void ZSSaveConverter::afterUpgrade() {
    Config* config = appConfig();
    GameFlow* games = flow();
    if (!config || !games || isLegacyFlag(config->getString(kDoneSetting))) return;
    Game* snow = games->findGame("snow");
    Game* tree = games->findGame("xmastree");
    if (!snow || !tree) return;

    // Both answers are taken before anything is opened, so opening "Snow" cannot influence the one
    // for "Ice".
    const auto& opened = games->getOpenedElements().getMainList();
    const bool snowKnown = opened.count("Snow") != 0;
    const bool iceKnown = opened.count("Ice") != 0;

    if (Game* second = games->findGame("main_game_2")) {
        second->reset(0);
        if (second->isCompleted()) {
            second->openElement("Snow", 0, !snowKnown);
            second->openElement("Ice", 0, !iceKnown);
            second->save();
        }
    }
    // Independent of the block above: with only "main_game_1" completed the episodes are unlocked,
    // but "Snow" and "Ice" are not opened in "main_game_2".
    if (Game* first = games->findGame("main_game_1")) {
        first->reset(0);
        if (first->isCompleted()) {
            snow->reset(0);
            legacy::unlockGame(*games, "snow");
            tree->reset(0);
            legacy::unlockGame(*games, "xmastree");
            if (Game* firework = games->findGame("firework")) {
                firework->reset(0);
                legacy::unlockGame(*games, "firework");
            }
        }
    }
    // Done only once every game it touched is written; a failed save keeps the fix-up for next time.
    for (const char* name : {"main_game_1", "main_game_2", "snow", "xmastree", "firework"}) {
        const Game* game = games->findGame(name);
        if (game && game->hasPendingSave()) {
            ofLogError("ZSSaveConverter") << name << ": save not written; the Christmas games are opened again next time";
            return;
        }
    }
    // Also reached when neither main game is completed; finishing one later does not run this
    // again until beforeUpgrade clears the setting.
    config->setUInt(kDoneSetting, 1);
}
