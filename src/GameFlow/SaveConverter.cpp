/*
 * Recognises an older version's settings and turns them, with the old plain save files, into new
 * settings, game saves and commodity grants. runSaveConverter takes the legacy settings from the
 * store and passes them to a converter, which copies the options, walks the main package, imports
 * the found elements and only then makes its grants and saves the store. Write results are
 * gathered along the way without stopping, so one failed save doesn't keep the other games from
 * being imported. A failure makes the converter answer false, which leaves the legacy text in
 * place, so the import steps have to stand being repeated.
 */
#include "GameFlow/SaveConverter.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "GameFlow/GameFlow.h"
#include "core/Command.h"
#include "core/Device.h"
#include "core/SavePath.h"
#include "game/Game.h"
#include "core/IAppInterface.h"
#include "core/IApplication.h"
#include "core/ICommodity.h"
#include "game/LogicCondition.h"
#include "game/LogicEpisode.h"
#include "kit/ofLog.h"
#include "core/Dictionary.h"
#include "core/StringUtils.h"

bool hasLegacyProgressZS16x(const Config* store) {
    // Only the presence of the keys counts, not their values: a "max_episode" of 0 still marks
    // legacy progress.
    return store && !store->has(cfg::kVersion) && store->has("max_episode") && store->has("has_save_princess") &&
           store->has("passed_save_princess");
}

bool hasLegacyProgressZF14x(const Config* store) {
    return store && !store->has(cfg::kVersion) && store->has("max_episode");
}

// The game id has to choose the check, because the two overlap: any settings that pass the ZS16x
// check also pass the ZF14x one.
bool hasLegacyProgress(const Config* store) {
    Device* device = getDevice();
    if (!device) return false;
    const std::string id = device->getGameID();
    if (id == "ZibbleSky") return hasLegacyProgressZS16x(store);
    if (id == "ZibbleFiend") return hasLegacyProgressZF14x(store);
    return false;
}

void installLegacyProgressCheck(Config& store) {
    // The device is asked for its id each time the detector runs, not when it is installed.
    store.setLegacyDetector([](const Config& candidate) { return hasLegacyProgress(&candidate); });
}

void copyLegacySetting(Config& store, const Config& legacy, const std::string& oldKey, const std::string& newKey) {
    // The value travels as text, so no number or switch is reinterpreted here. A missing old key
    // leaves whatever the store already has.
    if (legacy.has(oldKey)) store.setString(newKey, legacy.getString(oldKey));
}

namespace {

// Reads a count, giving 0 for text that parseUInt rejects. The minus sign is looked for
// separately, so "-1" counts as 0 even if the parser takes it and wraps it to a huge number.
std::uint64_t wholeUnsigned(const std::string& text) {
    bool accepted = false;
    const unsigned value = parseUInt(text, &accepted);
    if (!accepted) return 0;
    for (char c : text)
        if (c == '-') return 0;  // a negative count is no count
    return value;
}

}  // namespace

void addLegacySetting(Config& store, const Config& legacy, const std::string& oldKey, const std::string& newKey) {
    if (!legacy.has(oldKey)) return;
    // Added in 64 bits so that the sum can't wrap before the cap: 4294967295 and 5 make
    // 4294967300, stored as 4294967295.
    std::uint64_t sum = wholeUnsigned(store.getString(newKey)) + wholeUnsigned(legacy.getString(oldKey));
    sum = std::min<std::uint64_t>(sum, std::numeric_limits<std::uint32_t>::max());
    store.setUInt(newKey, static_cast<std::uint32_t>(sum));
}

bool isLegacyFlag(const std::string& text) {
    bool accepted = false;
    const int value = parseInt(text, &accepted);
    return accepted && value != 0;
}

int legacyHintGrant(int extraHints) {
    if (extraHints == 0) return 0;
    // 5 gives 2, and 1 gives 1 where plain halving would give 0. A negative count also ends at 1.
    return std::max(1, extraHints / 2);
}

std::vector<std::string> parseFoundElements(const std::string& text) {
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // A last line without a line feed runs to the end of the text; start then lands past the
        // end and the loop stops. "fire", an empty line and "water" give two names.
        if (end == std::string::npos) end = text.size();
        std::string name = trim(text.substr(start, end - start));
        if (!name.empty()) names.push_back(name);
        start = end + 1;
    }
    return names;
}

std::string removeCrLf(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The extra step skips the LF, and the loop's own step moves past it. In CR CR LF the
        // first CR is kept, because the character after it is not an LF. The bound check lets a CR
        // at the very end stay.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            ++i;
            continue;
        }
        out += text[i];
    }
    return out;
}

std::string renameVuvurIzedKeys(const std::string& dictionaryText) {
    Dictionary dictionary(dictionaryText);
    static const std::pair<const char*, const char*> kRenames[] = {
        {"formatVersion", "version"}, {"curLevel", "level"}, {"scores", "score"}};
    for (const auto& [oldKey, newKey] : kRenames)
        if (dictionary.has(oldKey)) dictionary.setString(newKey, dictionary.getString(oldKey, ""));
    return dictionary.toString();
}

// --- Importing an older version's progress -------------------------------------------------------

namespace {

ICommodity* findCommodity(const std::string& name) {
    IApplication* app = IApplication::instance();
    ICommodityManager* manager = app ? app->getCommodityManager() : nullptr;
    // Null when the application, its commodity manager or the commodity itself is missing, so
    // callers need one check only.
    return manager ? manager->getCommodity(name) : nullptr;
}

void grantEarned(const std::string& name, std::int64_t amount) {
    // Adds to what the player already has, so each call counts; an unknown commodity is passed
    // over without failing the conversion.
    if (ICommodity* commodity = findCommodity(name)) commodity->add(amount, false);
}

// The application's sound, voice and music switches from its settings.
void applySoundSwitches() {
    IApplication* app = IApplication::instance();
    Config* config = app ? app->getConfig() : nullptr;
    IAppInterface* ui = IAppInterface::instance();
    if (!config || !ui) return;
    // The switches are read from the application's settings, not from the store being converted,
    // so the options must be copied before this is called.
    ui->setSoundSwitches(config->getBool(cfg::kOptionsSound), config->getBool(cfg::kOptionsVoice),
                         config->getBool(cfg::kOptionsMusic));
}

using KeyPairs = std::initializer_list<std::pair<const char*, const char*>>;

void copyAll(Config& store, const Config& legacy, KeyPairs keys) {
    for (const auto& [oldKey, newKey] : keys) copyLegacySetting(store, legacy, oldKey, newKey);
}

// The option switches every older version kept under the same names, then the version's own
// ones; the sound switches take effect at once.
void copyLegacyOptions(Config& store, const Config& legacy, KeyPairs own) {
    copyAll(store, legacy,
            {{"sound", cfg::kOptionsSound},
             {"voice", cfg::kOptionsVoice},
             {"music", cfg::kOptionsMusic},
             {"pin_code", cfg::kOptionsPinCode},
             {"kids_safe", cfg::kOptionsKidsSafe}});
    // Runs after the shared pairs, so a version's own pair would win if both wrote the same new
    // key.
    copyAll(store, legacy, own);
    applySoundSwitches();
}

// The main package walked up to the old episodes and the found elements of the one being played
// (its name goes to playing); true when every save was written.
bool importMainProgress(GameFlow& flow, const Config& legacy, std::string& playing) {
    // The walk goes first because it finds the name the import needs. Its result is joined in only
    // after the import, so a save that failed in the walk doesn't skip the found elements.
    bool written = legacy::walkMainPackage(flow, legacy.getInt("max_episode"), legacy.getInt("episode"), playing);
    bool imported = false;
    return legacy::importFoundElements(flow, "found_elements_save.txt", playing, imported) && written;
}

// Logged when a save was not written: the legacy text stays for the next run.
bool reportWritten(bool written) {
    if (!written)
        ofLogError("SaveConverter") << "a game save of the older version's progress was not written; the "
                                       "conversion runs again next time";
    return written;
}

}  // namespace

namespace legacy {

bool saveGame(Game& game) {
    const LogicEpisode* episode = game.getEpisode();
    // Counts as success: answering false here would hold back the whole conversion over a game
    // that has nothing to write.
    if (!episode || episode->getSaveName().empty()) return true;  // a game that keeps no file
    return game.save();
}

bool readSaveFolderFile(const std::string& file, std::string& text) {
    Device* device = getDevice();
    // Cleared before reading, so a missing device leaves no text from an earlier file behind.
    text.clear();
    return device && device->readDocumentFile(getSavePath(file), text);
}

Game* unlockGame(GameFlow& flow, const std::string& name) { return flow.unlockGame(name, false); }

// Brings a game to the state of having been played through: completed, with its listed elements
// open and the games it unlocks unlocked. It doesn't save, which is left to the caller. A game
// already completed is left as it is, so a repeated conversion does this work once per completed
// game.
bool completeGameAsPlayed(GameFlow& flow, Game& game) {
    if (game.isCompleted()) return true;
    game.setCompleted(true);
    LogicEpisode* episode = game.getEpisode();
    if (!episode) return true;
    for (const auto& entry : episode->getElements().elements) game.openElement(entry.first, 0, false);
    for (auto& [id, condition] : episode->getActions()) {
        if (id == "check_finish" || !condition) continue;
        for (Command& command : condition->commands()) {
            if (command.name != "unlock") continue;
            // The unlock is done here by hand and its command marked completed, so that the
            // command doesn't stay pending in a game that is already finished.
            command.completed = true;
            if (!command.params.empty()) unlockGame(flow, command.params.front());
        }
    }
    return true;
}

void forEachInitialCommand(GameFlow& flow, const std::string& name,
                           const std::function<void(Command&, Game&)>& visitor) {
    Game* game = flow.findGame(name);
    if (!game || !game->getEpisode()) return;
    for (auto& [id, condition] : game->getEpisode()->getActions()) {
        if (!condition || !isConditionOfClass(*condition, "initial")) continue;
        // Commands are passed by reference, so what the visitor marks stays in the game. It runs
        // in the middle of iterating the actions and their commands and must not add or remove
        // either.
        for (Command& command : condition->commands()) visitor(command, *game);
    }
}

void markShowTeaserDone(Command& command, Game&) {
    // Only marks the command; the teaser itself is not shown.
    if (command.name == "show_teaser" && !command.completed) command.completed = true;
}

void markOpenElementDone(Command& command, Game& game) {
    if (command.name != "open_element" || command.completed) return;
    // Marking alone would lose the element, so it is opened here in the command's place. A command
    // completed earlier is skipped above and its element not opened again.
    command.completed = true;
    if (!command.params.empty()) game.openElement(command.params.front(), 0, false);
}

void markLayoutCommandsDone(GameFlow& flow, const std::string& name) {
    Game* game = flow.findGame(name);
    if (!game || !game->getEpisode()) return;
    for (auto& [id, condition] : game->getEpisode()->getActions()) {
        if (!condition) continue;
        // Covers the commands of every condition of the game, not just the "initial" ones that
        // forEachInitialCommand visits.
        for (Command& command : condition->commands())
            if ((command.name == "show_layout" || command.name == "next_episode") && !command.completed)
                command.completed = true;
    }
}

void skipGameTutorials(GameFlow& flow, const std::string& name) {
    Game* game = flow.findGame(name);
    if (!game || !game->getEpisode()) return;
    // Only the tutorial steps move: every other condition's skipToEnd does nothing.
    for (auto& [id, condition] : game->getEpisode()->getActions())
        if (condition) condition->skipToEnd();
}

// With maxEpisode 5 and episode 3, games 1 and 2 are completed, game 3 gives the name, and games 4
// and 5 are only unlocked. If episode lies beyond maxEpisode, every game walked is completed and
// name stays empty.
bool walkMainPackage(GameFlow& flow, int maxEpisode, int episode, std::string& name) {
    name.clear();
    bool written = true;
    EpisodeLibrary& library = flow.getLibrary();
    int k = 1;
    for (const std::string& gameName : library.getPackageGames(library.getMainGame(), true)) {
        if (k > maxEpisode) break;
        const LogicEpisode* definition = library.findEpisode(gameName);
        // Skipped before k moves on, so both episode numbers count main-type games only and games
        // of other types in the package don't shift them.
        if (!definition || definition->getGameType() != "main") continue;
        Game* game = unlockGame(flow, gameName);
        if (k == episode)
            name = gameName;
        else if (k < episode && game)
            written = completeGameAsPlayed(flow, *game) && written;
        ++k;
        // Done for completed and merely unlocked games alike, and before the save below so that
        // the file holds these marks.
        forEachInitialCommand(flow, gameName, markShowTeaserDone);
        skipGameTutorials(flow, gameName);
        forEachInitialCommand(flow, gameName, markOpenElementDone);
        markLayoutCommandsDone(flow, gameName);
        // The save stands left of the && so that it runs even after an earlier one failed; the
        // other way round, the first failure would skip all later saves.
        if (game) written = saveGame(*game) && written;
    }
    return written;
}

bool importFoundElements(GameFlow& flow, const std::string& file, const std::string& name, bool& imported) {
    imported = false;
    Game* game = flow.findGame(name);
    std::string text;
    // A missing game or file is nothing to import, not a failure; imported stays false so the
    // caller can tell the two kinds of true apart.
    if (!game || !readSaveFolderFile(file, text)) return true;
    const std::vector<std::string> names = parseFoundElements(text);
    if (names.empty()) return true;
    for (const std::string& element : names) game->openElement(element, 0, false);
    // Counted from the imported names: a fresh save's version is raised only by the upgrade that
    // follows (its progress would read as nothing found), and what the older version found decides.
    const std::set<std::string> foundNames(names.begin(), names.end());
    const auto [found, total] = game->countProgress(false, false, false, &foundNames);
    // With all elements found the game is also completed, which unlocks the games that follow it.
    if (found == total) completeGameAsPlayed(flow, *game);
    imported = true;
    return saveGame(*game);
}

bool importMiniGameSave(GameFlow& flow, const std::string& file, const SaveConverter& converter,
                        const std::string& name, bool& imported) {
    imported = false;
    Game* game = flow.findGame(name);
    std::string text;
    // A non-empty "converter" property marks a save imported earlier. Skipping it keeps a repeated
    // conversion from overwriting progress made since then with the old file.
    if (!game || !game->getPropertyOr("converter", "").empty() || !readSaveFolderFile(file, text)) return true;
    unlockGame(flow, name);
    game->setProperty("userData", removeCrLf(text));
    // Set together with the data and before the save, so that the mark and the text it vouches for
    // are written in one go.
    game->setProperty("converter", converter.getVersion());
    imported = true;
    return saveGame(*game);
}

bool importVuvurIzedSave(GameFlow& flow, const SaveConverter& converter) {
    bool imported = false;
    if (!importMiniGameSave(flow, "tetrix_save.txt", converter, "vuvurized", imported)) return false;
    // Only text imported just now has its keys renamed; a game skipped as already imported keeps
    // its data untouched.
    if (!imported) return true;
    Game* game = flow.findGame("vuvurized");
    game->setProperty("userData", renameVuvurIzedKeys(game->getPropertyOr("userData", "")));
    return saveGame(*game);
}

bool importZozerideSave(GameFlow& flow, const SaveConverter& converter) {
    bool imported = false;
    return importMiniGameSave(flow, "match_save.txt", converter, "zozeride", imported);
}

}  // namespace legacy

// Goes from recognition to options, main games, mini-games, quests and last the grants. Everything
// before the grants can be repeated after a failure, which is why they wait behind the check of
// written.
bool SaveConverterZS16xTo2x::convert(Config& store, const Config& old) {
    if (!hasLegacyProgressZS16x(&old)) return false;
    copyLegacyOptions(store, old, {{"tap_points", "tap_points"}});

    // Games first: the grants below are not idempotent, so they wait until every save is written.
    std::string playing;
    bool written = importMainProgress(m_flow, old, playing);
    bool imported = false;
    // The mini-game files are looked at only when the old settings say the player had those games.
    if (isLegacyFlag(old.getString("has_games"))) {
        written = legacy::importVuvurIzedSave(m_flow, *this) && written;
        written = legacy::importZozerideSave(m_flow, *this) && written;
    }
    // Quest 2 reads "found_elements_save_q2.txt" into the game "quest_2".
    for (int q = 1; q <= 3; ++q) {
        const std::string quest = "quest_" + std::to_string(q);
        written = legacy::importFoundElements(m_flow, "found_elements_save_q" + std::to_string(q) + ".txt", quest,
                                              imported) &&
                  written;
        // A quest whose file gave no names is not unlocked, and its introductions stay to be
        // played.
        if (!imported) continue;
        Game* game = legacy::unlockGame(m_flow, quest);
        legacy::forEachInitialCommand(m_flow, quest, legacy::markShowTeaserDone);
        legacy::skipGameTutorials(m_flow, quest);
        legacy::forEachInitialCommand(m_flow, quest, legacy::markOpenElementDone);
        // Saved a second time, because the unlocking and the marks above came after
        // importFoundElements wrote the game.
        if (game) written = legacy::saveGame(*game) && written;
    }
    if (!reportWritten(written)) return false;

    // An old count of 5 adds 2 to each of the two hints; a missing or zero count adds none.
    if (const int grant = legacyHintGrant(old.getInt("extra_hints")); grant != 0) {
        grantEarned("hint1", grant);
        grantEarned("hint2", grant);
    }
    if (isLegacyFlag(old.getString("has_fan_pass"))) grantEarned("mana", 500);
    // The result of this save decides whether the caller clears the legacy text.
    return store.save();
}

bool SaveConverterZF14xTo2x::convert(Config& store, const Config& old) {
    if (!hasLegacyProgressZF14x(&old)) return false;
    copyLegacyOptions(store, old, {{"language", cfg::kOptionsLanguage}, {"tap", "tap_points"}});
    // Unlike the commodity grants, these amounts go into settings by plain overwriting, so copying
    // them again gives the same values.
    copyAll(store, old,
            {{"hint1", cfg::kInitgameParamsHint1},
             {"hint2", cfg::kInitgameParamsHint2},
             {"hint3", cfg::kInitgameParamsHint3},
             {"money", cfg::kInitgameParamsMana},
             {"show_final", cfg::kInitgameParamsFinalBuy},
             {"show_unpaired", cfg::kInitgameParamsNonpairedBuy},
             {"luck", cfg::kInitgameParamsLuckBuy},
             {"no_repeat", cfg::kInitgameParamsDisableRepetitionsBuy},
             {"pentagram", cfg::kInitgameParamsLightPower},
             {"pentatype", cfg::kInitgameParamsLightType}});
    addLegacySetting(store, old, "session_count", cfg::kSocialNetSessionNumber);

    std::string playing;
    bool written = importMainProgress(m_flow, old, playing);
    EpisodeLibrary& library = m_flow.getLibrary();
    // No name came back, as when the old episode number lies beyond the games walked, so the last
    // game of the main package stands in, whatever its type.
    if (playing.empty()) {
        const auto games = library.getPackageGames(library.getMainGame(), true);
        if (!games.empty()) playing = games.back();
    }
    if (Game* main = m_flow.findGame(library.getMainGame())) {
        // The name is kept as a property of the package's main game, so it goes into that game's
        // save and not into the settings; hence the further save below.
        main->setProperty("initgame_params_episode_name", playing);
        written = legacy::saveGame(*main) && written;
    }
    // As in the other converter, the grant waits until the game saves are written.
    if (!reportWritten(written)) return false;
    if (isLegacyFlag(old.getString("has_fan_pass"))) grantEarned("mana", 500);
    return store.save();
}

bool runSaveConverter(Config* store, SaveConverter& converter) {
    if (!store) return false;
    // A separate settings object owned here, which the converter reads while it writes to the
    // store; null means there is no legacy text.
    std::unique_ptr<Config> old = store->makeLegacyConfig();
    if (!old) return false;
    const bool converted = converter.convert(*store, *old);
    // Cleared only after full success. Until then the text stays, and the next run converts again
    // from the start.
    if (converted) store->clearLegacyText();
    return converted;
}
