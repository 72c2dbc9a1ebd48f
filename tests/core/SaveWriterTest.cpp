#include "core/SaveWriter.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <mutex>
#include <thread>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/Installed.h"
#include "core/QueuedSave.h"
#include "platform/host/Files.h"

namespace {

// A write function that records what it was handed and can be held at its start.
struct RecordingWrites {
    std::mutex lock;
    std::vector<std::pair<std::string, std::string>> written;
    std::promise<void> release;
    std::shared_future<void> gate = release.get_future().share();
    std::atomic<int> started{0};
    bool failNext = false;
    SaveWriter::WriteFunction function() {
        return [this](const std::string& path, const std::string& text) {
            ++started;
            gate.wait();
            std::lock_guard<std::mutex> guard(lock);
            if (failNext) {
                failNext = false;
                return false;
            }
            written.emplace_back(path, text);
            return true;
        };
    }
};

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST(SaveWriter, WritesInTheOrderSubmittedAndANewerTextOfTheLastFileReplacesItsQueuedOne) {
    RecordingWrites writes;
    SaveWriter writer(writes.function());
    const auto first = writer.submit("a.xml", "a1");  // taken by the worker, held at its start
    while (writes.started == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const auto second = writer.submit("b.xml", "b1");
    const auto third = writer.submit("a.xml", "a2");
    const auto fourth = writer.submit("a.xml", "a3");  // replaces a2: nothing queued after it
    EXPECT_EQ(writer.state(first), SaveWriter::State::Queued);
    writes.release.set_value();
    EXPECT_TRUE(writer.wait(third)) << "a replaced ticket answers for the text that replaced it";
    EXPECT_TRUE(writer.wait(fourth));
    EXPECT_TRUE(writer.wait(second));
    writer.waitIdle();
    EXPECT_EQ(writes.written, (std::vector<std::pair<std::string, std::string>>{
                                  {"a.xml", "a1"}, {"b.xml", "b1"}, {"a.xml", "a3"}}));
    EXPECT_EQ(writer.writtenCount(), 3u);
    EXPECT_EQ(writer.state(first), SaveWriter::State::Written);
}

TEST(SaveWriter, AFailedWriteIsReportedForItsTicketOnly) {
    RecordingWrites writes;
    writes.failNext = true;
    writes.release.set_value();
    SaveWriter writer(writes.function());
    const auto failed = writer.submit("a.xml", "lost");
    EXPECT_FALSE(writer.wait(failed));
    EXPECT_EQ(writer.state(failed), SaveWriter::State::Failed);
    EXPECT_TRUE(writer.wait(writer.submit("a.xml", "kept")));
    EXPECT_EQ(writes.written.size(), 1u);
}

TEST(SaveWriter, GoingAwayWaitsForTheWriteInFlightAndEveryQueuedOne) {
    RecordingWrites writes;
    std::thread late;
    {
        SaveWriter writer(writes.function());
        writer.submit("a.xml", "a1");
        while (writes.started == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        writer.submit("b.xml", "b1");
        // the worker still holds a1 when the writer is asked to go
        late = std::thread([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            writes.release.set_value();
        });
    }
    late.join();
    EXPECT_EQ(writes.written, (std::vector<std::pair<std::string, std::string>>{{"a.xml", "a1"}, {"b.xml", "b1"}}));
}

// Texts the worker builds itself keep the order of all submissions and replace a queued text of
// the same file; going away waits for a text still being built, then writes it.
TEST(SaveWriter, TextsBuiltOnTheWorkerKeepTheOrderAndGoingAwayWaitsForTheOneBeingBuilt) {
    RecordingWrites writes;
    writes.release.set_value();
    std::promise<void> buildRelease;
    std::shared_future<void> buildGate = buildRelease.get_future().share();
    std::atomic<int> buildsStarted{0};
    std::vector<std::thread::id> builders;
    std::mutex buildersLock;
    auto built = [&](std::string text, bool held) {
        return [&, text, held] {
            ++buildsStarted;
            if (held) buildGate.wait();
            std::lock_guard<std::mutex> guard(buildersLock);
            builders.push_back(std::this_thread::get_id());
            return text;
        };
    };
    std::thread late;
    {
        SaveWriter writer(writes.function());
        writer.submitBuilt("a.xml", built("a1", true));  // the worker is held while building it
        while (buildsStarted == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        writer.submit("b.xml", "b1");
        writer.submitBuilt("a.xml", built("a2", false));
        const auto replaced = writer.submitBuilt("c.xml", built("c-old", false));
        writer.submitBuilt("c.xml", built("c1", false));  // replaces c-old, which is never built
        EXPECT_EQ(writer.state(replaced), SaveWriter::State::Queued);
        late = std::thread([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            buildRelease.set_value();
        });
    }
    late.join();
    EXPECT_EQ(writes.written, (std::vector<std::pair<std::string, std::string>>{
                                  {"a.xml", "a1"}, {"b.xml", "b1"}, {"a.xml", "a2"}, {"c.xml", "c1"}}));
    ASSERT_EQ(builders.size(), 3u);
    for (const std::thread::id& id : builders) EXPECT_NE(id, std::this_thread::get_id()) << "built on the worker";
}

// The worker writes through the safe write while the process is killed at random moments: the
// save on disk is always one whole text, and no more than one temporary file is left.
TEST(SaveWriter, SavesWrittenByTheWorkerSurviveKillsWhole) {
    const std::string folder = std::filesystem::temp_directory_path() / ("zs_savewriter_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/save.xml";
    const std::string first(256 * 1024, 'a');
    const std::string second(256 * 1024, 'b');
    ASSERT_TRUE(host::writeFileAtomic(path, first));
    unsigned seed = 11;
    auto leftovers = [&] {
        int n = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.path().filename().string().find(".tmp.") != std::string::npos) ++n;
        return n;
    };
    for (int kill = 0; kill < 100; ++kill) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            SaveWriter writer([](const std::string& p, const std::string& t) { return host::writeFileAtomic(p, t); });
            // texts handed over whole and texts the worker builds, in turn
            for (int i = 0;; ++i) {
                const std::string& text = i % 2 ? first : second;
                writer.wait(i % 4 < 2 ? writer.submit(path, text) : writer.submitBuilt(path, [&text] { return text; }));
            }
        }
        ::usleep(static_cast<useconds_t>(rand_r(&seed) % 6000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_LE(leftovers(), 1) << "after kill " << kill;
        const std::string kept = readAll(path);
        ASSERT_TRUE(kept == first || kept == second) << "after kill " << kill << ": the save is one whole write";
    }
    std::filesystem::remove_all(folder);
}

// The one file's saves through the installed writer: off the calling thread, a text already handed
// over is not written again, and a write that failed on the worker is written again at the next
// save, even with the same text.
TEST(QueuedSave, WritesOnTheWorkerOnceAndAgainAfterAFailure) {
    std::mutex lock;
    std::vector<std::pair<std::string, std::thread::id>> writes;
    bool failNext = false;
    SaveWriter writer([&](const std::string& path, const std::string& text) {
        std::lock_guard<std::mutex> guard(lock);
        if (failNext) {
            failNext = false;
            return false;
        }
        writes.emplace_back(path + "=" + text, std::this_thread::get_id());
        return true;
    });
    Installed<SaveWriter>::Scope installed(&writer);
    QueuedSave file;
    EXPECT_TRUE(file.save("n.xml", "one"));
    EXPECT_TRUE(file.save("n.xml", "one"));
    writer.waitIdle();
    {
        std::lock_guard<std::mutex> guard(lock);
        failNext = true;
    }
    EXPECT_TRUE(file.save("n.xml", "two"));  // fails on the worker
    writer.waitIdle();
    EXPECT_FALSE(file.settle());
    EXPECT_TRUE(file.save("n.xml", "two"));
    EXPECT_TRUE(file.save("m.xml", "two"));  // another path: written
    EXPECT_TRUE(file.settle(true));
    std::lock_guard<std::mutex> guard(lock);
    ASSERT_EQ(writes.size(), 3u);
    EXPECT_EQ(writes[0].first, "n.xml=one");
    EXPECT_EQ(writes[1].first, "n.xml=two");
    EXPECT_EQ(writes[2].first, "m.xml=two");
    for (const auto& [what, thread] : writes) EXPECT_NE(thread, std::this_thread::get_id()) << what;
}
