#pragma once
// Headless falling-blocks boards for the tests: a hand-made episode in an in-memory device, its
// game record, a VuvurIzed over it with its first-time settings, and boards placed from a
// row-major picture of names ("Fire Water ." rows, "." for an empty cell). Frames are 16 ms on a
// fixed clock; the generator is seeded by the fixture.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/Game.h"
#include "game/LogicEpisode.h"
#include "minigames/fallingblocks/VuvurIzed.h"
#include "platform/host/CrtRand.h"
#include "support/FakeClock.h"
#include "support/FlowHost.h"
#include "support/GameTestSupport.h"
#include "support/HeadlessApplication.h"
#include "support/MemoryDevice.h"

namespace zs::test {

// Steam from Water and Fire; Sun from Fire with itself; Stone from Lava and Water; Void is the gift
// of the hundredth find; Beer is adult.
inline const char* kFallingElements =
    "<Element group=\"Base\">Fire</Element>\n<Element group=\"Base\">Water</Element>\n"
    "<Element group=\"Base\">Earth</Element>\n<Element group=\"Base\">Air</Element>\n"
    "<Element group=\"G\">Steam</Element>\n<Element group=\"G\">Mud</Element>\n"
    "<Element group=\"G\">Lava</Element>\n<Element group=\"G\">Sun</Element>\n"
    "<Element group=\"G\">Stone</Element>\n<Element group=\"G\">Dust</Element>\n"
    "<Element group=\"G\">Cloud</Element>\n<Element group=\"G\">Brick</Element>\n"
    "<Element group=\"G\" adult=\"1\">Beer</Element>\n<Element group=\"G\">Void</Element>\n";

inline const char* kFallingReactions =
    "Water,Fire,Steam\n"
    "Earth,Water,Mud\n"
    "Earth,Fire,Lava\n"
    "Fire,Fire,Sun\n"
    "Lava,Water,Stone\n"
    "Air,Earth,Dust\n"
    "Steam,Air,Cloud\n"
    "Mud,Fire,Brick\n"
    "Dust,Water,Beer\n";

class FallingBlocksFixture : public ::testing::Test {
protected:
    static constexpr double kFrameMs = 16;

    FallingBlocksFixture() : FallingBlocksFixture(kFallingElements, kFallingReactions) {}
    FallingBlocksFixture(const std::string& elements, const std::string& reactions) {
        writeEpisode(device, "fb", elements, reactions,
                     "<GameType>minigame</GameType><Start><Element>Fire</Element><Element>Water</Element>"
                     "<Element>Earth</Element><Element>Air</Element></Start>");
        episode = std::make_unique<LogicEpisode>("fb");
        episode->load("data/ep/fb/episode.xml");
        game = std::make_unique<Game>();
        game->init(episode.get());
        game->reset(0);
        host::crtSrand(7);
        host::decorationSrand(7);
        board = std::make_unique<VuvurIzed>();
        board->setHost(&host);
        board->loadElements(game.get());
        board->configure();
        board->startGame(VuvurIzed::kNewGame);
        // The startup tutorial counts as seen, so the first piece comes at once (the tutorial's
        // own tests run it).
        board->tutorial.markShown(VuvurIzedTut::kStartup);
        board->spawnPiece();
    }
    ~FallingBlocksFixture() override { board.reset(); }

    // Sizes the grid to the picture and puts a resting piece of each named element in its cell;
    // the falling piece goes, so the board is the picture alone.
    void place(const std::vector<std::string>& rows) {
        board->setFallingPiece(nullptr);
        int width = 0;
        std::vector<std::vector<std::string>> names;
        for (const std::string& row : rows) {
            std::istringstream in(row);
            std::vector<std::string> cells;
            for (std::string name; in >> name;) cells.push_back(name);
            width = std::max(width, static_cast<int>(cells.size()));
            names.push_back(cells);
        }
        board->grid.clear();
        board->grid.resize(width, static_cast<int>(rows.size()));
        for (int r = 0; r < board->grid.height; ++r)
            for (int c = 0; c < static_cast<int>(names[static_cast<std::size_t>(r)].size()); ++c)
                put({r, c}, names[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
    }
    RenderedTetrisElement* put(const BoardCell& cell, const std::string& name) {
        GridElement& at = board->grid.at(cell);
        delete at.piece;
        at.piece = nullptr;
        if (name == ".") return nullptr;
        MTElement* entry = board->findElementEntry(name);
        EXPECT_NE(entry, nullptr) << name;
        auto* piece = new RenderedTetrisElement(entry);
        piece->setPosition(board->cellCenter(cell));
        at.piece = piece;
        return piece;
    }
    // The board as a picture, "." for an empty cell.
    std::vector<std::string> picture() const {
        std::vector<std::string> rows;
        for (int r = 0; r < board->grid.height; ++r) {
            std::string row;
            for (int c = 0; c < board->grid.width; ++c) {
                const RenderedTetrisElement* p = board->grid.at(r, c).piece;
                row += (c ? " " : "") + (p ? p->elementName() : std::string("."));
            }
            rows.push_back(row);
        }
        return rows;
    }
    void markFound(std::initializer_list<const char*> names) {
        for (const char* name : names) board->markFound(name);
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) board->update(kFrameMs);
    }

    MemoryDevice device;
    ScopedDevice scopedDevice{&device};
    FakeClock clock{1'700'000'000'000};
    HeadlessApplication application;
    FlowHost host{&application};  // the board's boxes and sounds reach the recording application
    std::unique_ptr<LogicEpisode> episode;
    std::unique_ptr<Game> game;
    std::unique_ptr<VuvurIzed> board;
};

}  // namespace zs::test
