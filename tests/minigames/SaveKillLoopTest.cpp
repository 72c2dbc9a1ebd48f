// Kill loops of the game's saves: a child saves through the safe write on disk until it is killed,
// and each restart finds one whole save. Here beside the mini-games because the puzzle's steps are
// among what is killed.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <future>
#include <optional>

#include "game/GameFixture.h"
#include "core/Factory.h"
#include "core/Installed.h"
#include "core/SaveWriter.h"
#include "game/GameSaveFile.h"
#include "game/LogicCondition.h"
#include "kit/ofLog.h"
#include "kit/ofxXmlSettings.h"
#include "minigames/puzzle/PuzzleGame.h"
#include "platform/host/Files.h"
#include "support/LogCapture.h"

using namespace zs::test;

namespace {

// The save file on disk through the safe write, as the program's device writes it; the episode's
// files stay in memory.
class DiskSaveDevice : public CountingDevice {
public:
    std::string folder;
    std::string saveName;  // the one document on disk
    bool writeDocumentFile(const std::string& path, const std::string& data) override {
        if (path != saveName) return CountingDevice::writeDocumentFile(path, data);
        return host::writeFileAtomic(folder + "/" + path, data);
    }
    bool readDocumentFile(const std::string& path, std::string& out) override {
        if (path != saveName) return CountingDevice::readDocumentFile(path, out);
        std::ifstream in(folder + "/" + path, std::ios::binary);
        if (!in) return false;
        out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return true;
    }
};

class GameKills : public GameFixture {
protected:
    // The episode read again through the disk device, which stands in for the fixture's; a
    // puzzle's ("puzzle") holds one each of Water, Fire and Air.
    void useDisk(const std::string& folder, const std::string& mode = "") {
        disk.folder = folder;
        disk.saveName = kSavePath;
        m_puzzle = mode == "puzzle";
        writeEpisode(disk, "test", kTestElements, kTestReactions,
                     m_puzzle ? "<GameType>puzzle</GameType><Start><Element count=\"1\">Water</Element>"
                                "<Element count=\"1\">Fire</Element><Element count=\"1\">Air</Element></Start>"
                                "<Properties><Property key=\"targetElement\">Cloud</Property></Properties>"
                              : kTestEpisodeExtra);
        game.reset();
        episode = std::make_unique<LogicEpisode>("test");
        episode->load("data/ep/test/episode.xml");
    }
    // The fixture's game, or a puzzle's for a puzzle episode.
    Game& makeKillGame(int mode = 0) {
        if (!m_puzzle) return makeGame(mode);
        game = std::make_unique<PuzzleGame>();
        game->init(episode.get());
        game->reset(mode);
        return *game;
    }
    std::uint32_t count(const std::string& name) {
        const auto& opened = game->getOpenedElements();
        auto it = opened.find(name);
        return it == opened.end() ? 0 : it->second->count;
    }
    bool m_puzzle = false;
    DiskSaveDevice disk;
    ScopedDevice scopedDisk{&disk};
};

}  // namespace

// The kill test's child (started by it, skipped otherwise): saves in a loop as a reaction does
// ("reaction"), as a mini-game does (its record in "userData", then the game's save) or as a
// puzzle's steps do ("puzzle": Water and Fire into Steam, then its undo, each step counted in
// "killStep"), telling each save that returned, until it is killed.
TEST_F(GameKills, KillTestChildSavesUntilKilled) {
    const char* given = std::getenv("ZS_GAME_KILL_FOLDER");
    if (!given) GTEST_SKIP() << "runs only as the kill test's child";
    const std::string mode = std::getenv("ZS_GAME_KILL_MODE") ? std::getenv("ZS_GAME_KILL_MODE") : "";
    ofSetLogLevel(OF_LOG_SILENT);
    useDisk(given, mode);
    makeKillGame();
    unsigned score = static_cast<unsigned>(Game::getSavedScore(game.get()));
    unsigned step = static_cast<unsigned>(std::strtoul(game->getPropertyOr("killStep", "0").c_str(), nullptr, 10));
    const std::string board(64 * 1024, 'x');  // a mini-game's record is large: its board
    for (int n = 0;; ++n) {
        if (mode == "puzzle") {
            game->setProperty("killStep", std::to_string(++step));
            auto& puzzle = static_cast<PuzzleGame&>(*game);
            if (count("Steam") != 0)
                puzzle.undo(nullptr);  // the undo message is not what this loop checks
            else
                puzzle.react(pair("Water", "Fire"));
            std::printf("saved %u\n", step);
        } else if (mode == "reaction") {
            game->react(pair("Water", "Fire"));
            std::printf("saved %u\n", game->findElement("Steam")->count);
        } else {
            game->setProperty("userData", "score = " + std::to_string(++score) + "; board = " + board + ";");
            if (game->save()) std::printf("saved %u\n", score);
        }
        if (n == 0) std::fputs("ready\n", stdout);
        std::fflush(stdout);
    }
}

// The child above is killed at random moments during its saves: each restart finds a whole save
// holding at least every reaction, mini-game record or puzzle step whose save had returned (a
// puzzle's elements as its step left them), and at most one temporary.
class GameKillLoop : public GameKills, public ::testing::WithParamInterface<const char*> {};

TEST_P(GameKillLoop, AKillDuringASaveLosesNothingAndLeavesOneWholeSave) {
    const std::string mode = GetParam();
    const std::string folder =
        std::filesystem::temp_directory_path() / ("zs_game_kills_" + mode + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    useDisk(folder, mode);
    unsigned seed = 93;
    int lost = 0, corrupt = 0, overOneTemporary = 0;
    unsigned saved = 0;  // Steam's count in the last save the child saw return
    constexpr int kKills = 100;
    for (int kill = 0; kill < kKills; ++kill) {
        int out[2];
        ASSERT_EQ(::pipe(out), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // a fresh process: a forked copy of this one may hold locks of threads it lost
            ::dup2(out[1], STDOUT_FILENO);
            ::setenv("ZS_GAME_KILL_FOLDER", folder.c_str(), 1);
            ::setenv("ZS_GAME_KILL_MODE", mode.c_str(), 1);
            ::execl("/proc/self/exe", "minigames_tests", "--gtest_filter=GameKills.KillTestChildSavesUntilKilled",
                    static_cast<char*>(nullptr));
            std::_Exit(127);
        }
        ::close(out[1]);
        std::string said;
        char buffer[4096];
        while (said.find("ready") == std::string::npos) {
            const ssize_t n = ::read(out[0], buffer, sizeof buffer);
            if (n <= 0) break;
            said.append(buffer, static_cast<std::size_t>(n));
        }
        ::usleep(static_cast<useconds_t>(rand_r(&seed) % 8000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) said.append(buffer, static_cast<std::size_t>(n));
        ::close(out[0]);
        ASSERT_NE(said.find("ready"), std::string::npos) << "the child did not start: " << said;
        for (std::size_t at = said.find("saved "); at != std::string::npos; at = said.find("saved ", at + 1)) {
            if (said.find('\n', at) == std::string::npos) break;  // a line cut by the kill
            saved = std::max(saved, static_cast<unsigned>(std::strtoul(said.c_str() + at + 6, nullptr, 10)));
        }
        int temporaries = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            temporaries += entry.path().filename().string().find(".tmp.") != std::string::npos;
        overOneTemporary += temporaries > 1;
        std::string text;
        TiXmlDocument document;
        if (!disk.readDocumentFile(kSavePath, text) || !ofxParseXmlText(document, text)) {
            ++corrupt;
            continue;
        }
        makeKillGame(2);  // the restart reads the save back, without writing it
        unsigned kept = 0;
        if (mode == "puzzle") {
            kept = static_cast<unsigned>(std::strtoul(game->getPropertyOr("killStep", "0").c_str(), nullptr, 10));
            // an odd step made Steam of Water and Fire, an even one took it back
            const bool made = kept % 2 == 1;
            if (count("Steam") != (made ? 1u : 0u) || count("Water") != (made ? 0u : 1u) ||
                count("Fire") != (made ? 0u : 1u) || count("Air") != 1u) {
                ++corrupt;
                continue;
            }
        } else {
            kept = mode == "reaction" ? game->findElement("Steam")->count
                                      : static_cast<unsigned>(Game::getSavedScore(game.get()));
        }
        if (kept < saved) ++lost;
    }
    std::cout << mode << ": kills " << kKills << ", saves " << saved << ", lost " << lost << ", corrupt " << corrupt
              << ", over one temporary " << overOneTemporary << "\n";
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(corrupt, 0);
    EXPECT_EQ(overOneTemporary, 0);
    EXPECT_GT(saved, static_cast<unsigned>(kKills)) << "the kills fell in the saves' loop";
    std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Saves, GameKillLoop, ::testing::Values("reaction", "minigame", "puzzle"));
