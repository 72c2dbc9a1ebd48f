/*
 * Runs one worker thread that writes queued files one after another, in queue order. Submitting
 * returns a ticket, under which the worker's result can later be looked up or waited for. One
 * mutex guards the shared state, and one condition variable announces both new jobs and finished
 * ones.
 */
#include "core/SaveWriter.h"

#include <utility>

SaveWriter::SaveWriter(WriteFunction write) : m_write(std::move(write)) {
    m_thread = std::thread([this] { run(); });
}

SaveWriter::~SaveWriter() {
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // Set under the lock so that the worker cannot miss it between its check and its sleep.
        // Jobs still queued are written before the join returns.
        m_stopping = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

std::uint64_t SaveWriter::submit(const std::string& path, std::string text) {
    return enqueue(path, std::move(text), nullptr);
}

std::uint64_t SaveWriter::submitBuilt(const std::string& path, BuildFunction build) {
    return enqueue(path, std::string(), std::move(build));
}

std::uint64_t SaveWriter::enqueue(const std::string& path, std::string text, BuildFunction build) {
    std::uint64_t ticket = 0;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        ticket = m_nextTicket++;
        // Only the last job may be overwritten, which keeps the order of files: after A and B, a
        // new A becomes a third job. A job being written has already left the queue and is not
        // touched.
        if (!m_queue.empty() && m_queue.back().path == path) {
            // a newer whole text of the same file, and nothing queued after the older one
            m_replaced[m_queue.back().ticket] = ticket;
            m_queue.back().ticket = ticket;
            m_queue.back().text = std::move(text);
            // Assigned even when null, or the older job's builder would run and overwrite the
            // newer text.
            m_queue.back().build = std::move(build);
        } else {
            m_queue.push_back({ticket, path, std::move(text), std::move(build)});
        }
    }
    m_changed.notify_all();
    return ticket;
}

std::uint64_t SaveWriter::resolved(std::uint64_t ticket) const {
    // Follows the chain of replacements: with 5 replaced by 6 and 6 by 7, ticket 5 has the result
    // of 7. The caller holds m_lock.
    for (auto it = m_replaced.find(ticket); it != m_replaced.end(); it = m_replaced.find(ticket)) ticket = it->second;
    return ticket;
}

bool SaveWriter::wait(std::uint64_t ticket) {
    std::unique_lock<std::mutex> lock(m_lock);
    if (ticket == 0 || ticket >= m_nextTicket) return true;
    m_changed.wait(lock, [&] { return m_results.count(resolved(ticket)) != 0; });
    return m_results[resolved(ticket)];
}

SaveWriter::State SaveWriter::state(std::uint64_t ticket) const {
    std::lock_guard<std::mutex> lock(m_lock);
    if (ticket == 0 || ticket >= m_nextTicket) return State::Written;
    auto it = m_results.find(resolved(ticket));
    if (it == m_results.end()) return State::Queued;
    return it->second ? State::Written : State::Failed;
}

void SaveWriter::waitIdle() {
    std::unique_lock<std::mutex> lock(m_lock);
    // The queue alone is not enough, as the last job leaves it before it is written.
    m_changed.wait(lock, [&] { return m_queue.empty() && m_busy == 0; });
}

std::uint64_t SaveWriter::writtenCount() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_written;
}

void SaveWriter::run() {
    std::unique_lock<std::mutex> lock(m_lock);
    for (;;) {
        m_changed.wait(lock, [&] { return m_stopping || !m_queue.empty(); });
        if (m_queue.empty()) return;  // stopping with nothing left
        Job job = std::move(m_queue.front());
        m_queue.pop_front();
        m_busy = job.ticket;
        // Building and writing run unlocked, so submit does not wait for the disk.
        lock.unlock();
        if (job.build) job.text = job.build();
        job.build = nullptr;  // its snapshot goes before the write
        const bool written = m_write && m_write(job.path, job.text);
        lock.lock();
        m_busy = 0;
        m_results[job.ticket] = written;
        if (written) ++m_written;
        m_changed.notify_all();
    }
}
