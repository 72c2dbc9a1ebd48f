#pragma once
// A zip archive built or read entirely in memory (the cloud saves carry the save folder as one):
// minizip's zip and unzip functions run over file callbacks of our own that read and write one
// growable buffer per archive, never the disk. Every read and seek of the callbacks is checked
// against the bytes the buffer holds, so a crafted archive cannot move them outside it. Entries are
// deflated (zlib's default level) with the Zip64 mark, dated with the caller's clock. Failures are
// silent: a null result or false. Main thread only; archives do not share anything.

#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

class MemoryZip {
public:
    // Largest entry readNextFile unpacks; larger ones end the reading.
    static constexpr std::uint64_t kDefaultEntryCap = 16u << 20;

    // A new archive open for writing; entries are dated with the local time of `timestamp`
    // (seconds since 1970).
    explicit MemoryZip(std::time_t timestamp);
    // An archive read from a copy of the bytes, on its first entry.
    MemoryZip(const void* bytes, std::size_t size);
    ~MemoryZip();
    MemoryZip(const MemoryZip&) = delete;
    MemoryZip& operator=(const MemoryZip&) = delete;

    // False at once once finished or for a reader; else one deflated entry.
    bool addFile(const std::string& name, const std::string& bytes);
    // The writer closed: the archive's bytes (at least the end record), nullopt when the archive
    // could not be written. Finishes the archive.
    std::optional<std::string> finish();

    struct Entry {
        std::string name;  // as the archive holds it, cut at 255 bytes
        std::string bytes;
    };
    // The current entry, unpacked, and on to the next; nullopt once finished, after the last
    // entry, or for a broken or oversized entry (reading ends there).
    std::optional<Entry> readNextFile();
    void setEntryCap(std::uint64_t cap) { m_entryCap = cap; }
    bool isFinished() const { return m_finished; }
    // Not a zip archive (an empty one included), or reading ended at a broken or oversized entry.
    bool failed() const { return m_failed; }

    // The memory buffer the callbacks work on.
    struct MemoryFile {
        std::string data;
        std::uint64_t position = 0;
    };
    // What the read callback does: up to count bytes from the position on, never past the end;
    // the number copied.
    static std::uint64_t readBuffer(MemoryFile& file, void* out, std::uint64_t count);
    // What the seek callback does with origin 0 (from the start), 1 (from the position) or 2 (from
    // the end); the offset, unsigned as minizip hands it, may stand for a step back. -1, with the
    // position unchanged, for another origin or a target outside the bytes held; else 0.
    static long seekBuffer(MemoryFile& file, unsigned long offset, int origin);

private:
    void closeReader();

    std::unique_ptr<MemoryFile> m_file;
    void* m_writer = nullptr;  // minizip zipFile
    void* m_reader = nullptr;  // minizip unzFile
    bool m_finished = false;
    bool m_failed = false;
    std::time_t m_timestamp = 0;
    std::uint64_t m_entryCap = kDefaultEntryCap;
};
