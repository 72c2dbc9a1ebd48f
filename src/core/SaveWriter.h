#pragma once
// Writes saves on a worker thread of its own, so that a save of several megabytes leaves the frame.
// The main thread takes the snapshot (the whole text, or what the worker builds it from) and
// submits it; the worker builds and writes the texts one at a time, in the order submitted, through the write function it was made with (the safe
// write). A text submitted while the last one queued is for the same file and not yet started
// replaces it. Destroying the writer waits for every queued write. Any thread.
//
//   SaveWriter writer([](const std::string& path, const std::string& text) { return host::writeFileAtomic(path, text); });
//   const auto ticket = writer.submit("save.xml", text);
//   writer.wait(ticket);   // true once written, false when the write failed

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

class SaveWriter {
public:
    // Answers whether the text is on disk; called on the worker thread only.
    using WriteFunction = std::function<bool(const std::string& path, const std::string& text)>;
    enum class State { Queued, Written, Failed };

    explicit SaveWriter(WriteFunction write);
    ~SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    // Builds a text on the worker thread, just before it is written; must not touch what the main
    // thread changes (it builds from a snapshot it owns).
    using BuildFunction = std::function<std::string()>;

    // Queues the text for path; answers its ticket (never 0).
    std::uint64_t submit(const std::string& path, std::string text);
    // Queues a text the worker builds when its turn comes; the same order, replacement and waits
    // as submit.
    std::uint64_t submitBuilt(const std::string& path, BuildFunction build);
    // Waits until the ticket's text was written or failed; true when written. A ticket whose text
    // was replaced answers for the text that replaced it; an unknown ticket answers true.
    bool wait(std::uint64_t ticket);
    // Where the ticket stands, without waiting.
    State state(std::uint64_t ticket) const;
    // Waits until nothing is queued or being written.
    void waitIdle();
    // Texts written so far (tests, benchmarks).
    std::uint64_t writtenCount() const;

private:
    struct Job {
        std::uint64_t ticket;
        std::string path;
        std::string text;
        BuildFunction build;  // when set, makes the text
    };
    std::uint64_t enqueue(const std::string& path, std::string text, BuildFunction build);
    void run();
    std::uint64_t resolved(std::uint64_t ticket) const;  // under m_lock

    WriteFunction m_write;
    mutable std::mutex m_lock;
    std::condition_variable m_changed;
    std::deque<Job> m_queue;                            // guarded by m_lock
    std::map<std::uint64_t, std::uint64_t> m_replaced;  // ticket -> the ticket that replaced it
    std::map<std::uint64_t, bool> m_results;            // finished tickets -> written
    std::uint64_t m_nextTicket = 1;
    std::uint64_t m_busy = 0;  // ticket being written, 0: none
    std::uint64_t m_written = 0;
    bool m_stopping = false;
    std::thread m_thread;  // last: started when the rest exists
};
