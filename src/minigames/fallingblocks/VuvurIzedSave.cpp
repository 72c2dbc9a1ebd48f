// The falling-blocks save: one Dictionary text in the game record's "userData" property, lists
// joined with the grave accent, written by saveState at a level's end, on leaving and every
// autosavePeriod of play, and read back by loadState when a game continues.

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "core/Dictionary.h"
#include "game/Game.h"
#include "kit/ofLog.h"
#include "minigames/fallingblocks/VuvurIzed.h"
#include "platform/host/CrtRand.h"

namespace {

constexpr const char* kModule = "VuvurIzed";
constexpr const char* kUserData = "userData";
// Element and step names must not contain this character, or the lists would split in the wrong
// places.
constexpr const char* kSeparator = "`";

// Toward zero, held inside int (a number beyond it, or not one, reads as the nearest end or 0).
int truncatedInt(float value) {
    // Casting NaN or an out-of-range float to int is undefined, so those cases are settled first.
    // The upper test uses >= because the largest int becomes 2147483648 as a float, which no
    // longer fits. 3.9 gives 3 and -3.9 gives -3.
    if (std::isnan(value)) return 0;
    if (value >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (value <= static_cast<float>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

}  // namespace

// loadState compares this text exactly, so after a change it rejects saves written with the old
// value.
const char* VuvurIzed::saveFormatVersion() { return "1.6"; }

// saveText writes "version"; a save that carries the same value under "formatVersion" is accepted
// too.
bool VuvurIzed::isSaveVersionAccepted(const Dictionary& data) {
    if (data.has("version") && data.getString("version", "") == saveFormatVersion()) return true;
    return data.has("formatVersion") && data.getString("formatVersion", "") == saveFormatVersion();
}

std::string VuvurIzed::saveText() {
    Dictionary data;
    data.setString("version", saveFormatVersion());
    const LevelInfo* level = currentLevel();
    data.setString("level", level ? level->name : std::string());
    data.setString("survivalMode", allLevelsCompleted() ? "1" : "0");
    data.setInt("score", scoreCounter.score);
    data.setInt("gridWidth", grid.width);
    data.setInt("gridHeight", grid.height);
    data.setFloat("playedTime", levelTime);

    // The two lists run row by row in step, and an empty cell still adds its separator, because
    // loadState finds a cell by its place in the list. On a 2 x 2 board with one piece A at (0,1),
    // contents has four items: empty, A, empty, empty.
    std::string contents, flags;
    bool first = true;
    for (int r = 0; r < grid.height; ++r)
        for (int c = 0; c < grid.width; ++c) {
            if (!first) {
                contents += kSeparator;
                flags += kSeparator;
            }
            first = false;
            if (const RenderedTetrisElement* piece = grid.at(r, c).piece) {
                contents += piece->elementName();
                flags += std::to_string(piece->flags);
            }
        }
    data.setString("contents", contents);
    data.setString("flags", flags);

    const std::string shown = tutorial.shownStepsText(kSeparator);
    if (!shown.empty()) data.setString("tutorial", shown);
    data.setString("openAtLevelStart", joinNames(openAtLevelStart, kSeparator));
    data.setInt("scoresAtLevelStart", scoreAtLevelStart);
    std::vector<std::string> found;
    for (const auto& [name, entry] : elements)
        if (entry.found && !entry.definition.name.empty()) found.push_back(name);
    data.setString("foundElts", joinNames(found, kSeparator));
    data.setString("swapElement", swapElement);
    return data.toString();
}

void VuvurIzed::saveState() {
    if (!game) return;
    game->setProperty(kUserData, saveText());
    // A failed write is logged and nothing more; the text stays in the game's property.
    if (!game->save()) ofLogError(kModule) << "the game's save could not be written";
}

// When a save is rejected for its version or size, the levels have already been rebuilt and the
// falling piece, aim and effects are gone, while grid, score and finds are still as they were. The
// caller has to start a new game on false.
bool VuvurIzed::loadState() {
    if (!game || !game->hasProperty(kUserData)) return false;
    buildLevels();
    delete fallingPiece;
    fallingPiece = nullptr;
    delete aim;
    aim = nullptr;
    deleteAll(effects1);
    deleteAll(effects2);

    const Dictionary data(game->getPropertyOr(kUserData, ""));
    if (!isSaveVersionAccepted(data)) {
        const std::string version = data.getString("version", data.getString("formatVersion", ""));
        ofLogError(kModule) << "the saved game has "
                            << (data.has("version") || data.has("formatVersion") ? "version \"" + version + "\""
                                                                                 : "no version")
                            << ", not \"" << saveFormatVersion() << "\": a new game starts";
        return false;
    }
    // A list index maps to a cell through gridWidth, so a board of another size cannot be read:
    // index 7 is cell (1,1) at width 6 but (1,0) at width 7.
    if (data.getInt("gridWidth") != gridWidth || data.getInt("gridHeight") != gridHeight) {
        ofLogError(kModule) << "the saved board is " << data.getInt("gridWidth") << " x " << data.getInt("gridHeight")
                            << ", not " << gridWidth << " x " << gridHeight << ": a new game starts";
        return false;
    }

    // Levels: every one when surviving, else those before the saved one (all for a name of none).
    const bool survival = data.has("survivalMode") && data.getString("survivalMode", "") == "1";
    const std::string levelName = data.getString("level", "");
    bool reached = false;
    // With levels L1, L2, L3 and L2 saved, reached is set before L2 gets its mark, so L1 is
    // completed and L2 and L3 are not.
    for (LevelInfo& level : levels) {
        if (!survival && level.name == levelName) reached = true;
        level.completed = survival || !reached;
    }

    grid.clear();
    grid.resize(gridWidth, gridHeight);
    levelTime = data.getFloat("playedTime", 0.0f);
    scoreCounter.score = data.getInt("score");

    reactiveElements.clear();
    foundCount = 0;
    elementTotal = countPlayableElements();
    // Old marks have to go first: the loop over the saved finds skips entries already marked, so a
    // leftover one would be missing from foundCount.
    for (auto& [name, entry] : elements) {
        entry.found = false;
        entry.isNew = false;
    }
    // Only names the table holds: the replay of the level puts these back into the pool.
    std::vector<std::string> names;
    openAtLevelStart.clear();
    data.getList("openAtLevelStart", names, kSeparator);
    for (const std::string& name : names)
        if (findElementEntry(name)) openAtLevelStart.push_back(name);
    scoreAtLevelStart = truncatedInt(data.getFloat("scoresAtLevelStart", 0.0f));

    std::vector<std::string> found;
    if (data.has("foundElts")) {
        data.getList("foundElts", names, kSeparator);
        for (const std::string& name : names) {
            MTElement* entry = findElementEntry(name);
            if (!entry || entry->found) continue;  // unknown names are dropped, a repeated one counts once
            entry->found = true;
            ++foundCount;
            found.push_back(name);
            if (!partnersOf(name).empty()) reactiveElements.push_back(name);
        }
    }

    grid.clear();
    grid.resize(gridWidth, gridHeight);
    const std::size_t cellCount = static_cast<std::size_t>(gridWidth) * static_cast<std::size_t>(gridHeight);
    if (data.has("contents")) {
        data.getList("contents", names, kSeparator);
        if (names.size() > cellCount)
            ofLogWarning(kModule) << "the saved board lists " << names.size() << " cells for " << cellCount
                                  << ": the rest are left out";
        for (std::size_t i = 0; i < names.size() && i < cellCount; ++i) {
            if (names[i].empty()) continue;
            MTElement* entry = findElementEntry(names[i]);
            // An unknown name gets a random found element in its place. The draw runs from 0 to
            // size - 1, so the index stays inside the list: with 5 names, kRandMax gives index 4.
            // With nothing found the cell stays empty.
            if (!entry && !found.empty()) {
                const float drawn = static_cast<float>(host::crtRand()) / static_cast<float>(host::kRandMax) *
                                    static_cast<float>(found.size() - 1);
                entry = findElementEntry(found[static_cast<std::size_t>(drawn)]);
            }
            if (!entry) continue;
            // At width 6, index 8 is row 1, column 2.
            const BoardCell cell{static_cast<int>(i) / gridWidth, static_cast<int>(i) % gridWidth};
            auto* piece = new RenderedTetrisElement(entry, cellWidth + cellGapX);
            piece->setPosition(cellCenter(cell));
            GridElement& at = grid.at(cell);
            delete at.piece;
            at.piece = piece;
        }
    }
    // The flags come after the contents because they change pieces already placed. kReplaced is
    // the one bit restored; the others are ignored.
    if (data.has("flags")) {
        data.getList("flags", names, kSeparator);
        for (std::size_t i = 0; i < names.size() && i < cellCount; ++i) {
            if (names[i].empty()) continue;
            // Text that is not a number reads as 0 and leaves the piece as it is.
            const long value = std::strtol(names[i].c_str(), nullptr, 10);
            RenderedTetrisElement* piece =
                grid.at(static_cast<int>(i) / gridWidth, static_cast<int>(i) % gridWidth).piece;
            if (!(value & RenderedTetrisElement::kReplaced) || !piece) continue;
            piece->setAlpha(replacedAlpha);
            piece->markReplaced();
            addHoldEffector(piece, 0);
        }
    }

    // Resetting first keeps marks from the running session out of a game whose save has no
    // tutorial entry.
    tutorial.reset();
    if (data.has("tutorial")) {
        data.getList("tutorial", names, kSeparator);
        for (const std::string& name : names)
            if (!name.empty()) tutorial.markShown(name);
    }
    swapElement = data.getString("swapElement", "");
    return true;
}
