/*
 * Times the notification log's save and reload with 500 records, and 1000 lookups in the shipped
 * layouts dictionary. Each benchmark makes its own Setup first, which installs an in-memory device
 * holding the dictionary, so a run starts without a save from an earlier one.
 */
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "core/SavePath.h"
#include "game/LayoutsDictionary.h"
#include "kit/ofLog.h"
#include "promo/NotificationMng.h"
#include "support/MemoryDevice.h"

namespace {

constexpr int kRecords = 500;
const char* const kLayouts[] = {"Achievements", "ArtifactsMenu", "Shop", "Groups", "Elsewhere"};

std::string shippedDictionary() {
    std::ifstream in(std::string(ZS_SOURCE_DIR) + "/" + LayoutsDictionary::kFile);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Setup {
    // The members below are initialised before this body runs, so the device is already installed
    // here. The dictionary text goes in before the shared copy is forgotten.
    Setup() {
        ofSetLogLevel(OF_LOG_ERROR);
        setSaveFolder("");
        device.dataFiles[LayoutsDictionary::kFile] = shippedDictionary();
        LayoutsDictionary::forgetShared();
    }
    zs::test::MemoryDevice device;
    zs::test::ScopedDevice scoped{&device};
};

void fill(NotificationMng& log) {
    for (int i = 0; i < kRecords; ++i) {
        // Odd records are clicks and even ones unlocks, 250 of each: record 7 points to
        // kLayouts[2], "Shop", and record 8 names main_game_8.
        if (i % 2) log.addClickNotification("ACHIEVEMENT_GOT", "achievements/a.png", "layout", kLayouts[i % 5]);
        else log.addUnlockNotification("UNLOCK_MSG", "icons/m.png", "main_game_" + std::to_string(i));
    }
}

void BM_SaveAndLoad500Records(benchmark::State& state) {
    // Declared before the log, so the device outlives it.
    Setup setup;
    NotificationMng log;
    fill(log);
    for (auto _ : state) {
        log.markShown(nullptr);
        log.setNewInLogCount(log.getNewInLogCount() + 1);  // a change, so that the file is written
        log.save();
        NotificationMng loaded;
        benchmark::DoNotOptimize(loaded.notifications().size());
    }
    state.counters["file_bytes"] = static_cast<double>(setup.device.documents[NotificationMng::kSaveFile].size());
}
BENCHMARK(BM_SaveAndLoad500Records)->Unit(benchmark::kMillisecond);

void BM_1000DictionaryLookups(benchmark::State& state) {
    Setup setup;
    for (auto _ : state) {
        std::size_t found = 0;
        // Two lookups a pass make the 1000; the second alternates between "nothing" and
        // "achievements".
        for (int i = 0; i < 500; ++i) {
            found += findLayoutKey(kLayouts[i % 5]).size();
            found += lookupLayoutKey(i % 2 ? "achievements" : "nothing").size();
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_1000DictionaryLookups)->Unit(benchmark::kMicrosecond);

}  // namespace
