#pragma once
// Carrying an older version's progress forward: recognising its settings text (the settings store
// sets it aside instead of merging it) and the legacy converters that turn that text and the old
// plain save files into the new settings, commodities and game saves. Main thread only.

#include <functional>
#include <string>
#include <vector>

class Config;

// This title's 1.6x settings: no "version", and "max_episode", "has_save_princess" and
// "passed_save_princess" present. False for null.
bool hasLegacyProgressZS16x(const Config* store);
// The sibling title's 1.4x settings: no "version", and "max_episode" present. False for null.
bool hasLegacyProgressZF14x(const Config* store);
// By the device's game id: "ZibbleSky" and "ZibbleFiend" have a check of their own; any other id
// (or no device) gives false.
bool hasLegacyProgress(const Config* store);

// Hands hasLegacyProgress to the settings store as its legacy check; the application calls it
// when it makes the store, before the store loads.
void installLegacyProgressCheck(Config& store);

// --- Moving legacy settings into the new store -------------------------------------------------
// These read the legacy store and write the new one; they never touch the legacy store.

// When legacy holds oldKey, store's newKey gets its text unchanged; otherwise nothing changes.
void copyLegacySetting(Config& store, const Config& legacy, const std::string& oldKey, const std::string& newKey);
// When legacy holds oldKey, store's newKey becomes the sum of both read as unsigned decimal numbers
// (a text that is not wholly a number counts as 0), capped at the largest 32-bit value.
void addLegacySetting(Config& store, const Config& legacy, const std::string& oldKey, const std::string& newKey);
// A decimal number other than 0 that is the whole text: "1" and "12" are true; "0", "true", "1x"
// and "" are false.
bool isLegacyFlag(const std::string& text);
// The hints granted to each of "hint1" and "hint2" for the old "extra_hints" count: half of it
// (towards zero), at least 1; 0 for 0.
int legacyHintGrant(int extraHints);

// --- Old save files ----------------------------------------------------------------------------

// The element names of a found-elements file: one per line (LF or CR LF), each trimmed, empty
// lines skipped, in file order.
std::vector<std::string> parseFoundElements(const std::string& text);
// The text with every CR LF pair removed (a lone CR or LF stays).
std::string removeCrLf(const std::string& text);
// The falling-blocks game's old dictionary text with its renamed keys added: "version" from
// "formatVersion", "level" from "curLevel", "score" from "scores" (each when the old key is
// there; the old key stays).
std::string renameVuvurIzedKeys(const std::string& dictionaryText);

// --- Importing an older version's progress -------------------------------------------------------

class Command;
class Game;
class GameFlow;

// One legacy converter: turns the settings text of an older version (set aside by the settings
// store) and its plain save files into the new settings, commodities and game saves. Made for one
// run. Main thread only.
class SaveConverter {
public:
    virtual ~SaveConverter() = default;
    virtual std::string getVersion() const = 0;
    // True only when the legacy text was recognised and everything it gave was written (settings
    // and every game save); false leaves the legacy text for the next run.
    virtual bool convert(Config& store, const Config& legacy) = 0;
};

// This title's 1.6x saves.
class SaveConverterZS16xTo2x : public SaveConverter {
public:
    explicit SaveConverterZS16xTo2x(GameFlow& flow) : m_flow(flow) {}
    std::string getVersion() const override { return "1.0"; }
    bool convert(Config& store, const Config& legacy) override;

private:
    GameFlow& m_flow;  // not owned
};

// The sibling title's 1.4x saves.
class SaveConverterZF14xTo2x : public SaveConverter {
public:
    explicit SaveConverterZF14xTo2x(GameFlow& flow) : m_flow(flow) {}
    std::string getVersion() const override { return "1.0"; }
    bool convert(Config& store, const Config& legacy) override;

private:
    GameFlow& m_flow;  // not owned
};

// False without a store or without a legacy text. Otherwise converts; on success the store's
// legacy text is cleared, so a legacy text converts at most once.
bool runSaveConverter(Config* store, SaveConverter& converter);

// The operations the converters are built from; each works on the flow's games and answers
// whether everything it wrote was written (a missing game or file is no failure).
namespace legacy {

// Walks the main package's main-type games up to maxEpisode: unlocks them, completes those
// before `episode`, marks their introductions done. name: the game being played ("" when none).
bool walkMainPackage(GameFlow& flow, int maxEpisode, int episode, std::string& name);
bool completeGameAsPlayed(GameFlow& flow, Game& game);
// The visitor gets each command of the game's "initial" conditions.
void forEachInitialCommand(GameFlow& flow, const std::string& name,
                           const std::function<void(Command&, Game&)>& visitor);
void markShowTeaserDone(Command& command, Game& game);
void markOpenElementDone(Command& command, Game& game);
void markLayoutCommandsDone(GameFlow& flow, const std::string& name);
void skipGameTutorials(GameFlow& flow, const std::string& name);
// imported: whether the file gave names to the game.
bool importFoundElements(GameFlow& flow, const std::string& file, const std::string& name, bool& imported);
bool importMiniGameSave(GameFlow& flow, const std::string& file, const SaveConverter& converter,
                        const std::string& name, bool& imported);
bool importVuvurIzedSave(GameFlow& flow, const SaveConverter& converter);
bool importZozerideSave(GameFlow& flow, const SaveConverter& converter);
// Game::save for a game that keeps a save file; true for one that keeps none.
bool saveGame(Game& game);
// Unlocks the game of that name (not silently); null when there is none.
Game* unlockGame(GameFlow& flow, const std::string& name);
// The file of the current save folder; false when it cannot be read.
bool readSaveFolderFile(const std::string& file, std::string& text);

}  // namespace legacy
