// The match-three save: one Dictionary text in the game record's "userData" property, written
// by saveState and read back by loadState when a game starts.

#include <algorithm>
#include <string>
#include <vector>

#include "core/Dictionary.h"
#include "game/Game.h"
#include "kit/ofLog.h"
#include "minigames/MiniGameFunctions.h"
#include "minigames/directmatch/LayoutMatchDirect.h"
#include "platform/host/CrtRand.h"

namespace zs_directmatch {

namespace {

constexpr const char* kModule = "Zozeride";
constexpr const char* kUserData = "userData";
constexpr const char* kSeparator = ",";

}  // namespace

std::string LayoutMatchDirect::saveText() {
    Dictionary data;
    data.setString("version", saveFormatVersion());
    data.setInt("score", score);
    data.setInt("level", level);
    data.setList("openedElements", openedElements, kSeparator);

    // Falling elements count at the cells they fall to.
    copyGrid();
    for (int x = 0; x < scratchGrid.getWidth(); ++x)
        for (int y = 0; y < scratchGrid.getHeight(); ++y)
            if (fallingGrid.contains(x, y))
                if (RenderedMatch2Element* e = fallingGrid.at(x, y).element) scratchGrid.at(x, y).element = e;
    std::vector<std::string> cells;
    for (int x = 0; x < scratchGrid.getWidth(); ++x)
        for (int y = 0; y < scratchGrid.getHeight(); ++y) {
            const RenderedMatch2Element* e = scratchGrid.at(x, y).element;
            cells.push_back(e ? e->elementName() : std::string());
        }
    data.setList("fieldContents", cells, kSeparator);

    for (const std::string& key : Tutorial::stepKeys()) data.setInt("tutorial_" + key, tutorial.wasShown(key) ? 1 : 0);
    return data.toString();
}

void LayoutMatchDirect::saveState() {
    const std::string text = saveText();
    if (!game) return;
    game->setProperty(kUserData, text);
    if (!game->save()) ofLogError(kModule) << "the game's save could not be written";
}

bool LayoutMatchDirect::loadState() {
    if (!game || !game->hasProperty(kUserData)) return false;
    const Dictionary data(game->getPropertyOr(kUserData, ""));
    // Everything is checked before anything changes: a rejected save leaves the new game clean.
    const std::string version = data.getString("version", "");
    if (version != saveFormatVersion()) {
        ofLogError(kModule) << "the saved game has " << (data.has("version") ? "version \"" + version + "\"" : "no version")
                            << ", not \"" << saveFormatVersion() << "\": a new game starts";
        return false;
    }
    std::vector<std::string> items;
    data.getList("fieldContents", items, kSeparator);
    const std::size_t cellCount = static_cast<std::size_t>(grid.getWidth()) * static_cast<std::size_t>(grid.getHeight());
    if (items.size() != cellCount) {
        ofLogError(kModule) << "the saved board has " << items.size() << " cells, not " << cellCount
                            << ": a new game starts";
        return false;
    }

    tutorial.reset(host());
    score = data.getInt("score");
    // The file is the player's: a level beyond the table reads as its last.
    const int lastLevel = std::max(0, static_cast<int>(levels.size()) - 1);
    level = std::clamp(data.getInt("level"), 0, lastLevel);
    for (int i = 0; i < level && i < static_cast<int>(levels.size()); ++i) levels[static_cast<std::size_t>(i)].passed = true;

    const bool kidsSafe = isKidsSafeOn();
    auto hidden = [&](const std::string& name) {
        const ElementEntry* entry = findElement(name);
        return !entry || (kidsSafe && entry->definition.Adult);
    };
    openedElements.clear();
    data.getList("openedElements", openedElements, kSeparator);
    openedElements.erase(std::remove_if(openedElements.begin(), openedElements.end(), hidden), openedElements.end());

    // Cells naming nothing opened (empty ones too) take a random opened name; the draw is the
    // old one, which comes to the last name only on the generator's top value.
    if (!openedElements.empty())
        for (std::string& item : items)
            if (!containsName(openedElements, item)) {
                const float drawn = static_cast<float>(host::crtRand()) / static_cast<float>(host::kRandMax) *
                                    static_cast<float>(openedElements.size() - 1);
                item = openedElements[static_cast<std::size_t>(drawn)];
            }
    const int height = grid.getHeight();
    for (int x = 0; x < grid.getWidth(); ++x)
        for (int y = 0; y < height; ++y) {
            const std::string& name = items[static_cast<std::size_t>(x * height + y)];
            if (name.empty() || hidden(name)) continue;
            auto* sprite = new RenderedMatch2Element(findElement(name));
            sprite->setPosition(cellCentre({x, y}));
            delete grid.at(x, y).element;
            grid.at(x, y).element = sprite;
        }

    for (const std::string& key : Tutorial::stepKeys()) tutorial.setShown(key, data.getInt("tutorial_" + key) != 0);
    applyOpenedElements(openedElements);
    return true;
}

}  // namespace zs_directmatch
