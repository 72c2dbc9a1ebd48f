#pragma once
// The program binary run under an Xvfb through its test options, for display tests:
//
//   zs::test::XvfbServer x(1920, 1080);
//   zs::test::ProgramRun program;
//   program.storeWindowed("1");                  // a window; "" leaves no value: full screen
//   program.writeScript("5 press 100 200\n");    // see parseInputScript
//   int code = program.run(x, {"--test-after-splash", "--test-input-frames", "--test-frames", "10",
//                              "--test-input", program.scriptFile(),
//                              "--test-screenshot", "8:" + program.file("shot.png")});
//   program.report()["width"];                   // the --test-report values
//
// Scripts count drawn frames from the end of the splash, as the screenshots do: loop passes also
// turn while the window is not shown yet, so under load a script timed by them runs ahead. A run
// timed from the end of the splash (--test-after-splash) also gets --test-frame-clock: the game's
// clock moves 1000/60 ms a drawn frame, so its animations and timers stand where the script expects
// them however slowly a busy machine draws. Runs timed from the start or by passes (the splash's
// own load, the frame times, iconified passes) keep the real clock.
//
// The program starts in a folder of the run's own that sees the source folder's data/, or in the
// folder given to setStartFolder, with its own XDG_CONFIG_HOME, and keeps its saves in temp/ of the
// start folder (ZIBBLESKY_SAVE_FOLDER), so they start empty and stay the run's own.

#include <map>
#include <string>
#include <vector>

#include "TempDir.h"
#include "XvfbServer.h"

namespace zs::test {

// The lines of a program's output that report an error: the log's error and fatal lines and the
// sanitizers' runtime errors.
std::vector<std::string> errorLines(const std::string& output);

// Mirrors the folder from into to by symbolic links, except the files given (paths relative to
// from), which are written with their texts; the folders on their way are made for real. A start
// folder of a display test: the shipped data with a few files of the test's own.
void mirrorFolder(const std::string& from, const std::string& to, const std::map<std::string, std::string>& written);

// The start folder of a display test: the source folder's data mirrored into <work>/data, with
// files of the test's own (paths below data/, "config.txt" for the run's settings).
void mirrorShippedData(const std::string& work, const std::map<std::string, std::string>& written = {});
// The same with the aspect folder's main menu ("MainMenu" of its index) replaced by a plain layout
// of the test's own, given as its XML text (kept as "aspect/<aspect>/test_start.xml").
void mirrorShippedDataWithMainMenu(const std::string& work, const std::string& aspect, const std::string& mainMenuXml,
                                   const std::map<std::string, std::string>& written = {});

// The start folder of a display test that goes straight into the game: the source folder's data
// mirrored into <work>/data, except that the aspect folder's index opens on a start screen of one
// 160x48 button centred at (x, y) that plays ("main_menu_play"). The way in through the menus is
// the menus' own test. written: more files of the test's own, as mirrorFolder takes them.
void mirrorDataWithStartScreen(const std::string& work, const std::string& aspect, int x, int y,
                               const std::map<std::string, std::string>& written = {});

// The first regular file below root whose text holds the text; "" when none does (saves).
std::string fileContaining(const std::string& root, const std::string& text);

// The seed a ProgramRun passes as --test-seed unless its options give one: $ZS_TEST_SEED (0 to
// 100000), else 1. Every random sequence of the program starts from it, so a run repeats.
int testSeed();

class ProgramRun {
public:
    // "1" window, "0" full screen; "" stores nothing (the first start is then full screen).
    void storeWindowed(const std::string& value);
    void writeScript(const std::string& text);
    // The folder the program starts in, and so finds data/ in and keeps its saves in (temp/);
    // empty: a folder of the run's own with the source folder's data/.
    void setStartFolder(const std::string& folder) { m_startFolder = folder; }
    std::string scriptFile() const { return m_dir.file("input.txt"); }
    // A file in the run's own folder (screenshots).
    std::string file(const std::string& name) const { return m_dir.file(name); }
    // The stored window settings as the program left them.
    std::string settingsText() const;

    // Runs to the end with the report option added; the exit code, -1 when it could not start or
    // was killed. normalMs is how long the run takes on a quiet machine: it is killed at
    // hangGuardMs(normalMs), scaled by $ZS_TEST_TIME_SCALE (the default: 240 s).
    int run(const XvfbServer& x, const std::vector<std::string>& options, int normalMs = 60'000);
    // Standard output and error of the last run, after a first line with its --test-seed.
    const std::string& output() const { return m_output; }
    // The report of the last run; numbers only.
    std::map<std::string, int> report() const;

private:
    TempDir m_dir;
    std::string m_output;
    std::string m_startFolder;
};

}  // namespace zs::test
