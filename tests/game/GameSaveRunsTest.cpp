// The save's snapshot shares the runs of elements and made reactions that did not change since
// the last one. These tests hold its text to the one built straight from the state, across every
// kind of change, and a snapshot handed to the worker to the state it was taken of.

#include <gtest/gtest.h>

#include <cstdint>
#include <future>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "core/Installed.h"
#include "core/SaveWriter.h"
#include "game/GameSaveFile.h"

using namespace zs::test;

namespace {

// A game whose made reactions a test may change as the puzzle's steps and undo do, telling the
// save of each change.
class EditableGame : public Game {
public:
    void putMadeReaction(const ReactionInfo& record) {
        m_madeReactions.erase(record);
        m_madeReactions.insert(record);
        m_saveFile->madeReactionChanged(record);
    }
    void eraseMadeReaction(const ReactionInfo& record) {
        m_madeReactions.erase(record);
        m_saveFile->madeReactionChanged(record);
    }
    // A change the save is not told of (as by code that forgets to): an entry gone.
    void dropMadeReactionUntold(const ReactionInfo& record) { m_madeReactions.erase(record); }
};

// Small fixed generator, so that every run makes the same changes.
class Steps {
public:
    explicit Steps(std::uint32_t seed) : m_seed(seed) {}
    std::size_t below(std::size_t n) {
        m_seed = m_seed * 1103515245u + 12345u;
        return n == 0 ? 0 : (m_seed >> 8) % n;
    }

private:
    std::uint32_t m_seed;
};

// Enough elements and reactions for many runs of each (runs hold 64).
constexpr int kElements = 160;
constexpr int kReactions = 450;

class GameSaveRuns : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        std::string elements, reactions;
        for (int i = 0; i < kElements; ++i)
            elements += "<Element group=\"G" + std::to_string(i % 7) + "\"" + (i % 13 == 5 ? " consumable=\"1\"" : "") +
                        ">E" + std::to_string(i) + "</Element>\n";
        Steps steps(77);
        for (int i = 0; i < kReactions; ++i)
            reactions += "E" + std::to_string(steps.below(kElements)) + ",E" + std::to_string(steps.below(kElements)) +
                         ",E" + std::to_string(steps.below(kElements)) + (i % 11 == 0 ? ",$n=+1" : "") + "\n";
        loadTestEpisode(elements, reactions, "<GameType>main</GameType><Start><Element>E0</Element></Start>");
        made.init(episode.get());
        made.reset(0);
    }

    // Without a device the game writes no save: the many changes of the set-up go unsaved.
    void openAll() {
        ScopedDevice none(nullptr);
        for (int i = 0; i < kElements; ++i) made.openElement("E" + std::to_string(i), 0, false);
    }

    std::vector<ReactionSource> available() {
        std::vector<ReactionSource> sources;
        for (const auto& entry : made.getAvailableReactions()) sources.push_back(entry.first);
        return sources;
    }

    void reactAll() {
        ScopedDevice none(nullptr);
        for (const ReactionSource& source : available()) made.react(source);
    }

    Game::ReactionInfo madeAt(std::size_t i) {
        auto it = made.getMadeReactions().begin();
        std::advance(it, i);
        return *it;
    }

    EditableGame made;
};

}  // namespace

// Every kind of change the game's state sees, in a fixed random order: each snapshot (which
// shares what did not change with the last) gives the text printed from the state's tree.
TEST_F(GameSaveRuns, EachSnapshotAfterManyChangesGivesTheTextOfTheState) {
    openAll();
    reactAll();
    ASSERT_GT(made.getMadeReactions().size(), 3 * 64u);
    Steps steps(2024);
    enum Change { React, EraseMade, PutMade, EraseFirst, EraseLast, DropUntold, OpenAgain, Consume, Definition,
                  Undiscover, Reset, kChanges };
    std::vector<int> seen(kChanges, 0);
    for (int step = 0; step < 70; ++step) {
        const int change = step < 2 * kChanges ? step % kChanges : static_cast<int>(steps.below(kChanges));
        const std::string element = "E" + std::to_string(steps.below(kElements));
        const std::size_t count = made.getMadeReactions().size();
        switch (change) {
            case React: {
                const std::vector<ReactionSource> sources = available();
                if (!sources.empty()) made.react(sources[steps.below(sources.size())]);
                break;
            }
            case EraseMade:
                if (count) made.eraseMadeReaction(madeAt(steps.below(count)));
                break;
            case PutMade:
                if (count) {
                    Game::ReactionInfo record = madeAt(steps.below(count));
                    record.madeCount += 3;
                    made.putMadeReaction(record);
                }
                break;
            case EraseFirst:  // a reaction before every run's first, then again
                if (count) {
                    const Game::ReactionInfo first = madeAt(0);
                    made.eraseMadeReaction(first);
                    EXPECT_EQ(made.buildSaveText(), made.buildSaveTextFromTree()) << "step " << step;
                    made.putMadeReaction(first);
                }
                break;
            case EraseLast:
                if (count) made.eraseMadeReaction(madeAt(count - 1));
                break;
            case DropUntold:  // found by the count of the reactions in the runs
                if (count) made.dropMadeReactionUntold(madeAt(steps.below(count)));
                break;
            case OpenAgain:
                made.openElement(element, 0, true);
                break;
            case Consume:
                made.consumeSourceElement(element);
                break;
            case Definition: {  // what no call of the game changes: found by comparing
                Game::ElementInfo* info = made.findElement(element);
                info->tags += "t";
                if (steps.below(2)) info->group = "Moved";
                break;
            }
            case Undiscover:
                made.findElement(element)->discovered = false;
                break;
            case Reset:
                if (steps.below(4) == 0) {
                    made.reset(1);
                    openAll();
                    reactAll();
                }
                break;
        }
        ++seen[change];
        ASSERT_EQ(made.buildSaveText(), made.buildSaveTextFromTree()) << "step " << step << ", change " << change;
    }
    for (int change = 0; change < kChanges; ++change) EXPECT_GE(seen[change], 2) << "change " << change;
}

// A snapshot handed to the worker keeps the state it was taken of while the game goes on
// changing (and taking further snapshots that replace the runs it shares).
TEST_F(GameSaveRuns, ASnapshotTakenBeforeFurtherChangesWritesTheOldText) {
    openAll();
    reactAll();
    std::promise<void> release;
    std::shared_future<void> gate = release.get_future().share();
    SaveWriter writer([this, gate](const std::string& path, const std::string& text) {
        if (path == "other.xml") {
            gate.wait();
            return true;
        }
        return device.writeDocumentFile(path, text);
    });
    Installed<SaveWriter>::Scope installed(&writer);
    ASSERT_TRUE(made.save());  // the first save after the read: from now on by snapshot
    writer.waitIdle();
    writer.submit("other.xml", "held");  // keeps the worker busy
    const std::vector<ReactionSource> sources = available();
    made.react(sources.front());  // its save waits behind the held text
    const std::string expected = made.buildSaveText();
    made.holdSaveWrites();  // the saves below keep their texts: none replaces the queued one
    Steps steps(5);
    for (int i = 0; i < 40; ++i) {
        made.react(sources[steps.below(sources.size())]);
        made.eraseMadeReaction(madeAt(steps.below(made.getMadeReactions().size())));
        made.findElement("E" + std::to_string(steps.below(kElements)))->jsondata = "{" + std::to_string(i) + "}";
        made.save();
    }
    ASSERT_NE(made.buildSaveText(), expected);
    release.set_value();
    writer.waitIdle();
    EXPECT_EQ(device.documents.at(made.getSaveFilePath()), expected);
    EXPECT_TRUE(made.releaseSaveWrites());
    writer.waitIdle();
    EXPECT_EQ(device.documents.at(made.getSaveFilePath()), made.buildSaveTextFromTree());
}

// Undoing a change leaves the same text although its run was cut again: nothing is written.
TEST_F(GameSaveRuns, AChangeUndoneBeforeTheNextSaveWritesNothing) {
    openAll();
    reactAll();
    SaveWriter writer([this](const std::string& path, const std::string& text) { return device.writeDocumentFile(path, text); });
    Installed<SaveWriter>::Scope installed(&writer);
    ASSERT_TRUE(made.save());
    ASSERT_TRUE(made.save());
    writer.waitIdle();
    const int written = device.writes;
    const std::size_t count = made.getMadeReactions().size();
    for (const std::size_t at : {std::size_t{0}, count / 2, count - 1}) {
        const Game::ReactionInfo record = madeAt(at);
        made.eraseMadeReaction(record);
        made.buildSaveText();  // a snapshot between: the run is cut again without it
        made.putMadeReaction(record);
        EXPECT_TRUE(made.save());
        writer.waitIdle();
        EXPECT_EQ(device.writes, written) << "reaction " << at;
    }
    Game::ReactionInfo record = madeAt(1);
    ++record.madeCount;
    made.putMadeReaction(record);
    EXPECT_TRUE(made.save());
    writer.waitIdle();
    EXPECT_EQ(device.writes, written + 1);
    EXPECT_EQ(device.documents.at(made.getSaveFilePath()), made.buildSaveTextFromTree());
}
