#pragma once
// One save file written through the installed SaveWriter, off the main thread, in the order of all
// saves; without a writer (tools, most tests) the text is written at once. The same text for the same
// path as the last one handed over is not written again. A queued write that failed is learnt at the next save (or
// settle), and then its text counts as not on disk, so the next save writes it again. Main thread.
//
//   QueuedSave m_file;
//   m_file.save(getSavePath("notifications_save.xml"), text);  // false: known not written

#include <cstdint>
#include <string>

class SaveWriter;

class QueuedSave {
public:
    // Queues (or writes) the text; false when it is known not to be on disk yet: a write without a
    // writer failed, or the last queued one failed (and this one was queued again).
    bool save(const std::string& path, std::string text);
    // Learns how the last queued write went, waiting for it when wait is set. False when it failed.
    bool settle(bool wait = false);
    // The text last handed over ("" before any, or after a failed write).
    const std::string& text() const { return m_text; }
    // Forgets the text on disk: the next save writes whatever it is given.
    void forget() { m_text.clear(); }

private:
    std::string m_path, m_text;
    std::uint64_t m_ticket = 0;
    SaveWriter* m_writer = nullptr;  // the one m_ticket is of; compared, never used once gone
};
