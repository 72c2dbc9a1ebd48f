#pragma once
// Helpers of the play-through tests: the real program started one run after another in one
// player's folder (the saves and the stored settings carry over from run to run, as they do for a
// player who quits and starts again), its scripted input, its screenshots and its log.
//
//   zs::test::PlayerFolder player;
//   zs::test::PlayRun run(player);
//   run.click(60, 683, 340);                       // frames count from the end of the splash
//   run.shot(290, "tree.png");
//   run.close(400);
//   ASSERT_EQ(run.run(x, 500), 0) << run.output();
//   EXPECT_EQ(run.unexpectedErrors({}), std::vector<std::string>{});
//   player.savedText();                            // every file of the saves

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "kit/ofTypes.h"
#include "support/ProgramRun.h"
#include "support/Screenshot.h"
#include "support/TempDir.h"
#include "support/XvfbServer.h"

namespace zs::test {

// Pixels in [x0, x1) x [y0, y1) within tolerance of the colour.
int countNear(const Screenshot& shot, int x0, int y0, int x1, int y1, const ofColor& color, int tolerance);

// Script lines: a press at the frame and its release two frames later.
std::string click(int frame, int x, int y);
// A press, six moves on the way and the release, two frames apart (the release 14 frames on).
std::string drag(int frame, int x0, int y0, int x1, int y1);

// The text of every regular file below the folder, one after another.
std::string allText(const std::filesystem::path& folder);
// Lines of a log at the error level (OF_ERROR, OF_FATAL) that contain none of the expected texts.
std::vector<std::string> errorLines(const std::string& output, const std::vector<std::string>& expected = {});

// One player's start folder (the shipped data linked in, the saves in temp/) and the settings the
// last run stored, handed to the next. The first run starts windowed.
class PlayerFolder {
public:
    // The shipped data with the frame marks' rewards off, and files of the test's own in place of
    // the shipped ones (path under data/ -> text).
    explicit PlayerFolder(std::map<std::string, std::string> written = {});
    std::filesystem::path start() const { return m_start; }
    // Every file of the saves.
    std::string savedText() const { return allText(m_start / "temp"); }
    // The active profile as the last run left it ("default" before a player is named).
    std::string activeProfile() const;
    // A file of the active profile's saves ("main_game_1_save.xml"), as stored, and rewritten.
    std::string saveText(const std::string& name) const;
    void writeSave(const std::string& name, const std::string& text) const;
    // A save the device keeps encoded (the settings store, the notifications), decoded.
    std::string decodedSave(const std::string& name) const;
    // A number of the active profile's settings ("key value" lines of config.txt); -1 when absent.
    int setting(const std::string& key) const;
    // The settings the last run left ("Windowed=1" before the first).
    std::string settingsText() const;

    // Gives the run this folder and the stored settings; after the run, takes its settings back.
    void prepare(ProgramRun& run) const;
    void keepSettings(const ProgramRun& run);

private:
    TempDir m_dir;
    std::filesystem::path m_start;
    std::filesystem::path m_config;  // the config folder the next run starts with
};

// The first main episode as shipped without its promotion of the second quest half way through:
// that box comes over the screen at the first reaction past half, which the promotion's own door
// plays; the runs that finish the episode have other boxes to meet there.
std::string firstEpisodeWithoutTheQuestPromotion();

// The shipped game list ("zibble_sky.xml") with the named games open from the start: the first
// quest opens at a quarter of the first episode, which a run that goes straight to it skips.
std::string gameListWithOpen(const std::vector<std::string>& games);

// One start of the program in a player's folder, input timed by frames from the end of the splash
// and the load (--test-after-splash --test-input-frames).
class PlayRun {
public:
    explicit PlayRun(PlayerFolder& player) : m_player(player) {}
    void click(int frame, int x, int y) { m_script += zs::test::click(frame, x, y); }
    void drag(int frame, int x0, int y0, int x1, int y1) { m_script += zs::test::drag(frame, x0, y0, x1, y1); }
    // A raw script line (see parseInputScript), without its newline.
    void line(const std::string& text) { m_script += text + "\n"; }
    void close(int frame) { line(std::to_string(frame) + " close"); }
    // A program option of the player's own ("--edition", "f2p"), given before the test options.
    void option(const std::string& word) { m_options.push_back(word); }
    void shot(int frame, const std::string& name);

    // Runs for at most frames frames after the splash; the exit code. Keeps the stored settings for
    // the next run, and copies the screenshots, prefixed, into $ZS_KEEP_SCREENSHOTS when it is set.
    int run(const XvfbServer& x, int frames, const std::string& keepPrefix = "playthrough-");
    const std::string& output() const { return m_program.output(); }
    std::map<std::string, int> report() const { return m_program.report(); }
    std::string file(const std::string& name) const { return m_program.file(name); }
    // The screenshot; false when it is missing or does not decode.
    bool load(const std::string& name, Screenshot& shot) const { return shot.load(file(name)); }
    std::vector<std::string> unexpectedErrors(const std::vector<std::string>& expected = {}) const {
        return errorLines(output(), expected);
    }

private:
    PlayerFolder& m_player;
    ProgramRun m_program;
    std::string m_script;
    std::vector<std::string> m_options;
    std::vector<std::string> m_shotOptions;
    std::vector<std::string> m_shots;
};

}  // namespace zs::test
