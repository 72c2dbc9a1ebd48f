/*
 * Measures how the cost of queueing picture downloads grows with their number. Each iteration
 * makes a fresh HTTP worker and download manager, queues the given count of pictures and clears
 * the tasks untimed. Items per second that stay level across the sizes mean a constant cost per
 * download.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "MemoryDevice.h"
#include "core/MainThreadQueue.h"
#include "kit/ofLog.h"
#include "online/http/ofxHttpUtils.h"
#include "online/net/DownloadManager.h"

namespace {

struct Quiet : DownloadManagerDelegate {
    void downloadFinished(const std::string&, const std::string&) override {}
    void downloadFailed(const std::string&, const std::string&) override {}
};

void BM_QueueDownloads(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    zs::test::MemoryDevice device;
    zs::test::ScopedDevice scoped(&device);
    MainThreadQueue mainThread;
    Quiet delegate;
    ofSetLogLevel(OF_LOG_SILENT);  // a refused reply is logged
    for (auto _ : state) {
        ofxHttpUtils http;  // its worker takes refused replies off the queue meanwhile
        CommonDownloadManager manager(mainThread, &http);
        for (int i = 0; i < count; ++i) {
            // The number goes into both the URL and the cache path, so no two downloads in a batch
            // coincide.
            const std::string n = std::to_string(i);
            benchmark::DoNotOptimize(manager.downloadPicture("http://127.0.0.1:9/p/" + n + ".png", "cache/" + n + ".png",
                                                             &delegate));
        }
        state.PauseTiming();
        manager.clearTasks();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
// Both ends are run as given, with the powers of two between them: 1000, 1024, 2048 and so on to
// 32768, then 64000.
BENCHMARK(BM_QueueDownloads)->RangeMultiplier(2)->Range(1000, 64000)->Unit(benchmark::kMillisecond);

}  // namespace
