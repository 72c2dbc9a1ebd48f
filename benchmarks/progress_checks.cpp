#include <benchmark/benchmark.h>

#include <set>
#include <string>
#include <vector>

#include "GameFlow/GameFlow.h"
#include "ZibbleSky/TitleClasses.h"
#include "core/Event.h"
#include "core/EventNames.h"
#include "core/Factory.h"
#include "game/Game.h"
#include "kit/ofLog.h"
#include "progress/AchievementsMng.h"
#include "progress/ArtifactMng.h"
#include "support/HeadlessApplication.h"
#include "support/MemoryDevice.h"

namespace {

constexpr int kElements = 500;
constexpr int kArtifacts = 100;

// Keeps the files in memory and drops the save writes, so that no disk is measured.
class BenchDevice : public zs::test::MemoryDevice {
public:
    bool writeDocumentFile(const std::string&, const std::string& data) override {
        written += data.size();
        return true;
    }
    std::size_t written = 0;
};

// A game list of one main episode of kElements elements in 25 groups, and kArtifacts artifacts
// whose recipes take three of those elements each.
void writeGeneratedData(zs::test::MemoryDevice& device) {
    std::string elements = "<Elements>\n";
    for (int i = 0; i < kElements; ++i)
        elements += "<Element group=\"G" + std::to_string(i % 25) + "\">E" + std::to_string(i) + "</Element>\n";
    elements += "</Elements>\n";
    std::string reactions;
    for (int i = 0; i + 2 < kElements; ++i)
        reactions += "E" + std::to_string(i) + ",E" + std::to_string(i + 1) + ",E" + std::to_string(i + 2) + "\n";
    // The list's files are found beside it.
    device.dataFiles["data/gen/list.xml"] =
        "<Game><Package name=\"gen\" file=\"episode.xml\" unlocked=\"1\" main=\"1\"/></Game>";
    device.dataFiles["data/gen/episode.xml"] =
        "<Episode version=\"1\"><GameType>main</GameType><Elements>elements.xml</Elements>"
        "<Reactions type=\"csv\">reactions.csv</Reactions><Save>gen_save.xml</Save>"
        "<Start><Element>E0</Element><Element>E1</Element></Start></Episode>";
    device.dataFiles["data/gen/elements.xml"] = elements;
    device.dataFiles["data/gen/reactions.csv"] = reactions;
    std::string artifacts = "<Artifacts>\n";
    for (int i = 0; i < kArtifacts; ++i) {
        const std::string id = "a" + std::to_string(i);
        artifacts += "<Artifact id=\"" + id + "\"><Name>" + id + "</Name><SortIndex>" + std::to_string(i + 1) +
                     "</SortIndex><Elements>E" + std::to_string((i * 7) % kElements) + ", E" +
                     std::to_string((i * 13 + 1) % kElements) + ", E" + std::to_string((i * 31 + 2) % kElements) +
                     "</Elements></Artifact>\n";
    }
    artifacts += "</Artifacts>\n";
    device.dataFiles["data/artifacts.xml"] = artifacts;
}

struct Setup {
    BenchDevice device;
    zs::test::ScopedDevice scoped{&device};
    zs::test::HeadlessApplication application;
    Factory factory;
    GameFlow flow;
    Game* game = nullptr;

    Setup() {
        ofSetLogLevel(OF_LOG_FATAL_ERROR);
        device.addDataTree(std::string(ZS_SOURCE_DIR) + "/data", "data");
        writeGeneratedData(device);
        registerTitleClasses(factory);
        flow.loadGames("data/gen/list.xml");
        flow.setCurrentGameName("gen");
        game = flow.findGame("gen");
        if (!game || game->getElementTable().size() != static_cast<std::size_t>(kElements)) {
            game = nullptr;  // the generated data did not load: nothing to measure
            return;
        }
        std::vector<std::string> names;
        for (const auto& entry : game->getElementTable()) names.push_back(entry.first);
        for (const std::string& name : names) game->openElement(name, 0, false);
    }
    std::size_t opened() const { return game ? game->getAllOpenedElements().size() : 0; }
};

// The manager's answer to the event a discovery sends: the snapshot of the found elements and
// groups of the current game, then the count of discoveries in a row.
void BM_AchievementsDiscoveryEvent(benchmark::State& state) {
    Setup s;
    if (!s.game) return state.SkipWithError("no generated game");
    AchievementsMng achievements(&s.factory);
    Event event(kEventElementDiscovered, toEventParam(s.game), 0);
    for (auto _ : state) benchmark::DoNotOptimize(achievements.onEvent(&event));
    state.counters["opened"] = static_cast<double>(s.opened());
}
BENCHMARK(BM_AchievementsDiscoveryEvent)->Unit(benchmark::kMicrosecond);

// A full check by the title's rules over every found element, and the save that follows it.
void BM_AchievementsCheck(benchmark::State& state) {
    Setup s;
    if (!s.game) return state.SkipWithError("no generated game");
    AchievementsMng achievements(&s.factory);
    const std::string text;
    Event event(kEventCheckAchievement, toEventParam(s.game), toEventParam(&text));
    for (auto _ : state) benchmark::DoNotOptimize(achievements.onEvent(&event));
    state.counters["opened"] = static_cast<double>(s.opened());
    state.counters["achievements"] = static_cast<double>(achievements.achievements().size());
}
BENCHMARK(BM_AchievementsCheck)->Unit(benchmark::kMicrosecond);

// What the title's game asks of the artifacts after each reaction: the found elements of every
// game gathered, each artifact's availability recomputed, the notification of new ones.
void BM_ArtifactsAfterReaction(benchmark::State& state) {
    Setup s;
    if (!s.game) return state.SkipWithError("no generated game");
    ArtifactMng artifacts;
    if (ArtifactMng::instance() != &artifacts) return state.SkipWithError("another artifacts manager lives");
    for (auto _ : state) artifacts.notifyNewArtifacts();
    state.counters["opened"] = static_cast<double>(ArtifactMng::openedElementTable().size());
    state.counters["artifacts"] = static_cast<double>(artifacts.artifacts().size());
    state.counters["new"] = static_cast<double>(artifacts.newArtifactCount());
}
BENCHMARK(BM_ArtifactsAfterReaction)->Unit(benchmark::kMicrosecond);

}  // namespace
