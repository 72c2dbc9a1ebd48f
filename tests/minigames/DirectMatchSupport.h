#pragma once
// Headless match-three boards for the tests: a hand-made episode in an in-memory device, its game
// record, a board over it, and boards filled from a picture of names ("Water Fire ." rows, "."
// for an empty cell). Frames are 16 ms on a fixed clock; the generator is seeded by the test.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/Event.h"
#include "core/EventPayload.h"
#include "core/JsonDocument.h"
#include "core/JsonNode.h"
#include "game/Game.h"
#include "game/LogicEpisode.h"
#include "minigames/directmatch/FieldAction.h"
#include "minigames/directmatch/LayoutMatchDirect.h"
#include "platform/host/CrtRand.h"
#include "support/EventRecorder.h"
#include "support/FakeClock.h"
#include "support/FlowHost.h"
#include "support/GameTestSupport.h"
#include "support/HeadlessApplication.h"
#include "support/MemoryDevice.h"

namespace zs::test {

// The elements and reactions the board tests play with: one result (Steam, Cloud, Rain, Sun from
// Fire with itself), two results (Lava and Ash), three (Mist, Wave, Foam), and an adult result.
inline const char* kBoardElements =
    "<Element group=\"Base\">Fire</Element>\n<Element group=\"Base\">Water</Element>\n"
    "<Element group=\"Base\">Earth</Element>\n<Element group=\"Base\">Air</Element>\n"
    "<Element group=\"G\">Steam</Element>\n<Element group=\"G\">Cloud</Element>\n"
    "<Element group=\"G\">Rain</Element>\n<Element group=\"G\">Sun</Element>\n"
    "<Element group=\"G\">Lava</Element>\n<Element group=\"G\">Ash</Element>\n"
    "<Element group=\"G\">Mist</Element>\n<Element group=\"G\">Wave</Element>\n"
    "<Element group=\"G\">Foam</Element>\n<Element group=\"G\">Stone</Element>\n"
    "<Element group=\"G\" adult=\"1\">Beer</Element>\n<Element group=\"G\">Void</Element>\n";

inline const char* kBoardReactions =
    "Water,Fire,Steam\n"
    "Steam,Air,Cloud\n"
    "Cloud,Water,Rain\n"
    "Fire,Fire,Sun\n"
    "Earth,Fire,Lava,Ash\n"
    "Air,Water,Mist,Wave,Foam\n"
    "Earth,Air,Beer\n"
    "Lava,Water,Stone\n";

// The board with the game record it plays under.
class BoardFixture : public ::testing::Test {
protected:
    static constexpr double kFrameMs = 16;

    BoardFixture() : BoardFixture(kBoardElements, kBoardReactions) {}
    BoardFixture(const std::string& elements, const std::string& reactions,
                 const std::string& start = "<Element>Fire</Element><Element>Water</Element>"
                                            "<Element>Earth</Element><Element>Air</Element>") {
        writeEpisode(device, "mg", elements, reactions,
                     "<GameType>minigame</GameType><Start>" + start + "</Start>");
        episode = std::make_unique<LogicEpisode>("mg");
        episode->load("data/ep/mg/episode.xml");
        game = std::make_unique<Game>();
        game->init(episode.get());
        game->reset(0);
        host::crtSrand(7);
        board = std::make_unique<zs_directmatch::LayoutMatchDirect>();
        board->setHost(&host);
        board->buildElementTables(game.get());
        board->buildLevels();
    }
    ~BoardFixture() override { board.reset(); }

    // Sizes the grids to the picture and puts a settled sprite of each named element in its cell.
    void fill(const std::vector<std::string>& rows) {
        using namespace zs_directmatch;
        const int height = static_cast<int>(rows.size());
        int width = 0;
        std::vector<std::vector<std::string>> names;
        for (const std::string& row : rows) {
            std::istringstream in(row);
            std::vector<std::string> cells;
            for (std::string name; in >> name;) cells.push_back(name);
            width = std::max(width, static_cast<int>(cells.size()));
            names.push_back(cells);
        }
        board->gridWidth = width;
        board->gridHeight = height;
        for (ElementGrid* g : {&board->grid, &board->fallingGrid})
            for (auto& column : g->columns)
                for (GridElementHolder& holder : column) {
                    delete holder.element;
                    holder.element = nullptr;
                }
        for (ElementGrid* g : {&board->grid, &board->fallingGrid, &board->scratchGrid}) g->setSize(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < static_cast<int>(names[static_cast<std::size_t>(y)].size()); ++x)
                put({x, y}, names[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]);
    }
    void put(const zs_directmatch::Cell& cell, const std::string& name) {
        delete board->grid.at(cell).element;
        board->grid.at(cell).element = nullptr;
        if (name == ".") return;
        auto* sprite = new zs_directmatch::RenderedMatch2Element(board->findElement(name));
        sprite->setPosition(board->cellCentre(cell));
        board->grid.at(cell).element = sprite;
    }
    // The settled board as a picture, "." for an empty cell.
    std::vector<std::string> picture() const {
        std::vector<std::string> rows;
        for (int y = 0; y < board->grid.getHeight(); ++y) {
            std::string row;
            for (int x = 0; x < board->grid.getWidth(); ++x) {
                auto* e = board->grid.at(x, y).element;
                row += (x ? " " : "") + (e ? e->elementName() : std::string("."));
            }
            rows.push_back(row);
        }
        return rows;
    }

    // Runs the board's actions (no settling, no refill) until none is left; the seconds it took.
    double playActions(double limitSeconds = 20) {
        double t = 0;
        while (!board->noActionsRunning() && t < limitSeconds) {
            t += kFrameMs / 1000;
            for (auto* list : {&board->actions, &board->shuffleActions}) {
                const std::vector<zs_directmatch::FieldAction*> live(list->begin(), list->end());
                for (auto* a : live) a->update(static_cast<float>(kFrameMs / 1000));
                std::vector<zs_directmatch::FieldAction*> done;
                for (auto it = list->begin(); it != list->end();)
                    if ((*it)->isFinished()) {
                        done.push_back(*it);
                        it = list->erase(it);
                    } else {
                        ++it;
                    }
                for (auto* a : done) delete a;
            }
        }
        return t;
    }
    // Whole frames of the board.
    void frames(int count) {
        for (int i = 0; i < count; ++i) board->update(kFrameMs);
    }
    void move(const zs_directmatch::Cell& a, const zs_directmatch::Cell& b) {
        using namespace zs_directmatch;
        if (board->findReaction(board->grid.elementAt(a)->elementName(), board->grid.elementAt(b)->elementName()))
            board->addAction(new SuccessfullMatchAction(board.get(), a, b));
        else
            board->addAction(new UnsuccessfullMatchAction(board.get(), a, b));
    }

    MemoryDevice device;
    ScopedDevice scopedDevice{&device};
    FakeClock clock{1'700'000'000'000};
    HeadlessApplication application;
    FlowHost host{&application};  // the board's boxes and sounds reach the recording application
    std::unique_ptr<LogicEpisode> episode;
    std::unique_ptr<Game> game;
    std::unique_ptr<zs_directmatch::LayoutMatchDirect> board;
};

// The JSON document a recorded event carried, as compact text (no blanks outside strings), read
// while it is delivered.
inline std::string eventJson(Event& event) {
    const auto* holder = dynamic_cast<DocumentEvent*>(&event);
    if (!holder || !holder->document()) return {};
    std::string out;
    bool quoted = false;
    for (char c : holder->document()->toString()) {
        if (c == '"') quoted = !quoted;
        if (quoted || (c != ' ' && c != '\n' && c != '\t')) out += c;
    }
    return out;
}

// Records the named events as "name json" lines.
class JsonEventRecorder : public EventRecorder {
public:
    explicit JsonEventRecorder(std::initializer_list<const char*> names)
        : EventRecorder(names, [](Event& e) { return e.name + " " + eventJson(e); }) {}
};

}  // namespace zs::test
