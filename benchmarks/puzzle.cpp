/*
 * Times the puzzle solver by itself and a complete frame of the puzzle screen. For the solver, an
 * episode is generated as text, stored in an in-memory device, loaded, and given to a game whose
 * solver then analyses the same position again and again. For the screen, a whole application runs
 * on the project's data with a fake clock, and is stepped frame by frame until the puzzle layout
 * has settled. Both fixtures install their device before anything that reads from it, so the order
 * of their members matters.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "GameFlow/GameFlow.h"
#include "app/Application.h"
#include "core/SavePath.h"
#include "game/LogicEpisode.h"
#include "kit/RecordingGraphics.h"
#include "kit/ofLog.h"
#include "minigames/puzzle/PuzzleGame.h"
#include "platform/win/sound/SoundFactory.h"
#include "render/ScreenScaler.h"
#include "support/FakeClock.h"
#include "support/GameTestSupport.h"
#include "support/MemoryDevice.h"
#include "support/RecordingSoundFactory.h"

namespace {

// A puzzle of 300 filtered rows: S and 15 K lead to T in 15 steps (S,K -> C1 ... C14,K -> T);
// 30 start elements; the rest of the rows need elements nobody holds. With branches, ten rows
// also turn pairs of start elements into dead ends.
struct SolverSetup {
    // Members are destroyed in reverse order: the game goes before the episode it was given by raw
    // pointer, and both go before the device is uninstalled and freed.
    zs::test::MemoryDevice device;
    zs::test::ScopedDevice scoped{&device};
    std::unique_ptr<LogicEpisode> episode;
    std::unique_ptr<PuzzleGame> game;

    explicit SolverSetup(bool branches) {
        ofSetLogLevel(OF_LOG_FATAL_ERROR);
        setSaveFolder("");
        std::string elements, table, start = "<Start><Element>S</Element><Element count=\"15\">K</Element>";
        auto element = [&](const std::string& name) { elements += "<Element group=\"G\">" + name + "</Element>\n"; };
        for (const char* name : {"S", "K", "T"}) element(name);
        int rows = 0;
        for (int i = 1; i <= 14; ++i) element("C" + std::to_string(i));
        table += "S,K,C1\n";
        // Together with the rows before and after it, this makes 1 + 13 + 1 = 15 rows, each using
        // one K, which is why the start holds 15 K and rows is set to 15 below.
        for (int i = 1; i < 14; ++i) table += "C" + std::to_string(i) + ",K,C" + std::to_string(i + 1) + "\n";
        table += "C14,K,T\n";
        rows = 15;
        for (int i = 0; i < 28; ++i) {
            element("E" + std::to_string(i));
            start += "<Element>E" + std::to_string(i) + "</Element>";
        }
        // Row i joins E(2i) and E(2i+1) into Di, from E0,E1,D0 up to E18,E19,D9. No row takes a D
        // as input, so these reactions can be made but lead nowhere.
        for (int i = 0; branches && i < 10; ++i, ++rows) {
            element("D" + std::to_string(i));
            table += "E" + std::to_string(2 * i) + ",E" + std::to_string(2 * i + 1) + ",D" + std::to_string(i) + "\n";
        }
        // Tops the table up to 300 rows whichever variant is built: 285 fillers without branches,
        // 275 with them. Each X and Y is missing from the start elements and is no row's result,
        // so these rows can never fire; they only add to what the solver has to look through.
        for (int i = 0; rows < 300; ++i, ++rows) {
            element("X" + std::to_string(i));
            element("Y" + std::to_string(i));
            table += "X" + std::to_string(i) + ",Y" + std::to_string(i) + ",E" + std::to_string(i % 28) + "\n";
        }
        // The minimum of 15 reactions is the length of the chain built above, so the two have to
        // be changed together.
        zs::test::writeEpisode(device, "bench", elements, table,
                               "<GameType>puzzle</GameType>" + start + "</Start><Properties>"
                               "<Property key=\"targetElement\">T</Property><Property key=\"minimumReactions\">15</Property>"
                               "<Property key=\"filteredReactions\">reactions.csv</Property></Properties>");
        episode = std::make_unique<LogicEpisode>("bench");
        episode->load("data/ep/bench/episode.xml");
        game = std::make_unique<PuzzleGame>();
        game->init(episode.get());
        game->reset(1);
    }
};

void BM_SolverAnalyse(benchmark::State& state) {
    SolverSetup setup(state.range(0) != 0);
    PuzzleSolver* solver = setup.game->solver();
    for (auto _ : state) solver->analyse();
    // The counters are read once, after the timed loop, so they add nothing to the measured time.
    state.counters["rows"] = static_cast<double>(solver->filteredReactions().size());
    state.counters["expanded"] = solver->expansions();
    state.counters["states"] = static_cast<double>(solver->stateCount());
    state.counters["remaining"] = solver->remaining();
}
BENCHMARK(BM_SolverAnalyse)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The application on the shipped data, on the first puzzle's screen.
struct ScreenSetup {
    zs::test::MemoryDevice device;
    zs::test::ScopedDevice scopedDevice{&device};
    zs::test::FakeClock clock{1'700'000'000'000};
    RecordingGraphics graphics;
    ScopedGraphics scopedGraphics{&graphics};
    ScopedSoundFactory scopedSounds{std::make_unique<zs::test::RecordingSoundFactory>()};
    std::unique_ptr<Application> app;

    // The window size is reported before the application is built, and the data tree is in the
    // device before setup and load read it.
    ScreenSetup(int width, int height) {
        ofSetLogLevel(OF_LOG_FATAL_ERROR);
        setSaveFolder("");
        device.addDataTree(std::string(ZS_SOURCE_DIR) + "/data", "data");
        ScreenScaler::instance().reportWindowSize(width, height);
        app = std::make_unique<Application>();
        app->setDataFolder("");
        app->setup();
        app->runLoadHere();
        // Set again after setup and load, so the frames run at this level whatever those calls
        // left behind.
        ofSetLogLevel(OF_LOG_FATAL_ERROR);
        frames(3);
        app->getGameFlow().leaveCurrentGame("puzzle_1");
        app->switchLayout("PuzzleLayout", "");
        // Waits until the layout is current and its switch is over, for at most 300 frames, or 4.8
        // seconds of fake time. Running out is not reported here, so the caller has to check which
        // layout it got.
        for (int i = 0; i < 300 && !(app->getCurrentLayoutName() == "PuzzleLayout" && !app->getLayoutSwitcher().isSwitching());
             ++i)
            frames(1);
        // Another 960 ms of fake time passes before anything is measured.
        frames(60);
    }
    // Members outlive the destructor's body, so the application is dropped by hand here; otherwise
    // it would still exist when the scaler instance is reset.
    ~ScreenSetup() {
        app.reset();
        ScreenScaler::resetInstance();
    }
    // The clock and the update advance by the same 16 ms, which keeps code that reads the time in
    // step with code that is passed the elapsed time.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            clock.advanceMillis(16);
            app->update(16);
            app->draw();
        }
    }
};

// One frame (update and draw into the recording backend) of the puzzle screen; 0 the wide form
// (1366 x 768), 1 the portrait one (1024 x 768).
void BM_PuzzleScreenFrame(benchmark::State& state) {
    const bool portrait = state.range(0) != 0;
    ScreenSetup setup(portrait ? 1024 : 1366, 768);
    // Without this check a failed switch would go unnoticed and some other screen would be timed.
    if (setup.app->getCurrentLayoutName() != "PuzzleLayout") return state.SkipWithError("no puzzle screen");
    for (auto _ : state) {
        setup.frames(1);
        // Recorded calls would pile up over the iterations, so they are cleared each time, with
        // the timer paused to keep the clearing out of the result.
        state.PauseTiming();
        setup.graphics.clearCalls();
        state.ResumeTiming();
    }
}
// The fixed count makes both forms run the same 200 frames, 3.2 seconds of fake time.
BENCHMARK(BM_PuzzleScreenFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(200);

}  // namespace
