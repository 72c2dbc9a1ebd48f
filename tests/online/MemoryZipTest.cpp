/*
 * Writes zip archives in memory, reads them back, and damages some on purpose to see that reading
 * ends with an error. One helper uses MemoryZip as a writer and returns the finished bytes, the
 * other opens such bytes as a reader and collects the entries until none comes. Most tests pass
 * the result of the first to the second, with a change to the bytes in between where a broken
 * archive is wanted. The buffer functions below the zip layer are also tested directly.
 */
#include "online/cloud/MemoryZip.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr std::time_t kStamp = 1'700'000'000;

// A failed finish is reported and gives an empty string, so the optional is not read when it holds
// nothing.
std::string archiveOf(const std::vector<std::pair<std::string, std::string>>& files) {
    MemoryZip zip(kStamp);
    for (const auto& [name, bytes] : files) EXPECT_TRUE(zip.addFile(name, bytes)) << name;
    auto archive = zip.finish();
    EXPECT_TRUE(archive.has_value());
    return archive.value_or(std::string());
}

// The loop ends both after the last entry and on an error, and the reader counts as finished
// either way. Only the failed flag tells the two apart.
std::vector<std::pair<std::string, std::string>> entriesOf(const std::string& archive, bool* failed = nullptr) {
    MemoryZip zip(archive.data(), archive.size());
    std::vector<std::pair<std::string, std::string>> out;
    while (auto entry = zip.readNextFile()) out.emplace_back(entry->name, entry->bytes);
    EXPECT_TRUE(zip.isFinished());
    if (failed) *failed = zip.failed();
    return out;
}

TEST(MemoryZip, SeeksAndReadsStayInsideTheBuffer) {
    MemoryZip::MemoryFile file;
    file.data.assign(100, 'z');
    // The seek takes its offset unsigned, so a step back arrives as a huge number that has to be
    // understood as negative.
    const auto back = [](long step) { return static_cast<unsigned long>(step); };
    struct Case {
        std::uint64_t from;
        unsigned long offset;
        int origin;
        long result;
        std::uint64_t position;
    };
    // Origins 0, 1 and 2 count from the start, the current position and the end; 3 is refused.
    // Position 100, just behind the last byte, is allowed. From 50 a step of -50 lands on 0, while
    // -51 would land on -1: the result is -1 and the position stays at 50.
    const Case cases[] = {
        {50, back(-10), 2, 0, 90},  {50, 0, 2, 0, 100},       {50, back(-100), 2, 0, 0},
        {50, back(-101), 2, -1, 50}, {50, 1, 2, -1, 50},      {50, 30, 0, 0, 30},
        {50, 100, 0, 0, 100},       {50, 101, 0, -1, 50},     {50, back(-50), 1, 0, 0},
        {50, back(-51), 1, -1, 50}, {50, 50, 1, 0, 100},      {50, 51, 1, -1, 50},
        {50, 0, 3, -1, 50},
    };
    for (const Case& c : cases) {
        file.position = c.from;
        EXPECT_EQ(MemoryZip::seekBuffer(file, c.offset, c.origin), c.result) << c.offset << " " << c.origin;
        EXPECT_EQ(file.position, c.position) << c.offset << " " << c.origin;
    }
    char out[16];
    // Sixteen bytes are asked for with five left, so the read is short and stops at 100.
    file.position = 95;
    EXPECT_EQ(MemoryZip::readBuffer(file, out, sizeof out), 5u);
    EXPECT_EQ(file.position, 100u);
    EXPECT_EQ(MemoryZip::readBuffer(file, out, sizeof out), 0u);
    EXPECT_EQ(MemoryZip::readBuffer(file, nullptr, 4), 0u);
}

TEST(MemoryZip, EntriesComeBackInOrderWithTheirBytes) {
    std::string big(100'000, 'x');
    for (std::size_t i = 0; i < big.size(); i += 7) big[i] = static_cast<char>('a' + i % 26);
    const std::vector<std::pair<std::string, std::string>> files = {
        {"main_save.xml", "<Save a=\"1\"/>"}, {"empty.json", ""}, {"big.xml", big}};
    const std::string archive = archiveOf(files);
    EXPECT_LT(archive.size(), big.size()) << "deflated";
    // Starts as true, so the false checked below has to come from the reader.
    bool failed = true;
    EXPECT_EQ(entriesOf(archive, &failed), files);
    EXPECT_FALSE(failed);
}

TEST(MemoryZip, AnArchiveWithoutEntriesIsItsEndRecord) {
    const std::string archive = archiveOf({});
    // 22 bytes is the length of a zip end record without a comment.
    EXPECT_EQ(archive.size(), 22u);
    EXPECT_EQ(archive.substr(0, 4), "PK\x05\x06");
    bool failed = false;
    EXPECT_TRUE(entriesOf(archive, &failed).empty());
    EXPECT_TRUE(failed) << "no first entry";
}

TEST(MemoryZip, AFinishedWriterTakesNoMoreEntries) {
    MemoryZip zip(kStamp);
    ASSERT_TRUE(zip.finish().has_value());
    EXPECT_FALSE(zip.addFile("late.xml", "x"));
    // Opened over existing bytes it is a reader, and so takes no entries.
    MemoryZip reader("PK", 2);
    EXPECT_FALSE(reader.addFile("x.xml", "x"));
}

TEST(MemoryZip, BrokenArchivesEndTheReadingWithoutReadingOutsideThem) {
    const std::string archive = archiveOf({{"a.xml", std::string(5000, 'a')}, {"b.xml", std::string(5000, 'b')}});
    std::vector<std::string> broken = {
        "", "not a zip at all", archive.substr(0, archive.size() / 2), archive.substr(0, archive.size() - 40),
        archive.substr(archive.size() - 22),  // the end record alone, pointing at a directory before it
    };
    // The central directory's offset and size pushed past the buffer.
    std::string shifted = archive;
    // These are bytes 16 and 17 of the 22-byte end record, the low half of the directory's offset.
    // It now reads at least 65535, far behind the end of this well-deflated archive.
    shifted[shifted.size() - 6] = '\xff';
    shifted[shifted.size() - 5] = '\xff';
    broken.push_back(shifted);
    // An entry's data flipped: its check sum no longer holds.
    std::string flipped = archive;
    flipped[60] = static_cast<char>(flipped[60] ^ 0x55);
    broken.push_back(flipped);
    for (const std::string& bytes : broken) {
        bool failed = false;
        auto entries = entriesOf(bytes, &failed);
        EXPECT_TRUE(failed) << &bytes - &broken[0];
        // The first entry may still come out before the damage is met, but not both.
        EXPECT_LE(entries.size(), 1u) << bytes.size();
    }
}

// A name of 256 bytes or more fills the name buffer: it comes back cut at 255, read from the
// buffer alone.
TEST(MemoryZip, LongEntryNamesAreCutAt255Bytes) {
    // 255 is the longest name that survives whole; 256 and 300 lose their ends.
    for (std::size_t length : {255u, 256u, 300u}) {
        const std::string name(length, 'a');
        auto entries = entriesOf(archiveOf({{name, "x"}, {"next.xml", "n"}}));
        ASSERT_EQ(entries.size(), 2u) << length;
        EXPECT_EQ(entries[0].first, std::string(255, 'a')) << length;
        EXPECT_EQ(entries[0].second, "x");
        // Finding the next entry shows that the cut name did not upset the reader's place in the
        // archive.
        EXPECT_EQ(entries[1].first, "next.xml");
    }
}

TEST(MemoryZip, AnEntryOverTheCapEndsTheReading) {
    const std::string archive = archiveOf({{"small.xml", "s"}, {"large.xml", std::string(4096, 'L')}});
    MemoryZip zip(archive.data(), archive.size());
    // The cap counts unpacked bytes: 4096 equal letters deflate to far less than 1024, yet the
    // entry is refused. It is not handed out in part either.
    zip.setEntryCap(1024);
    auto first = zip.readNextFile();
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->name, "small.xml");
    EXPECT_FALSE(zip.readNextFile().has_value());
    EXPECT_TRUE(zip.failed());
}

}  // namespace
