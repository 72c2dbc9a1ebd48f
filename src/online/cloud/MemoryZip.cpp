/*
 * Lets minizip write and read archives in a string by giving it file callbacks that work on a
 * MemoryFile. An object is either a writer, used through addFile and then finish, or a reader,
 * used through readNextFile until it returns nothing. Both constructors pass the buffer as the
 * callbacks' opaque pointer, so it must live as long as the minizip handle. m_finished stops
 * further work in both roles, and m_failed tells a reader's broken end from a normal one.
 */
#include "online/cloud/MemoryZip.h"

#include <minizip/unzip.h>
#include <minizip/zip.h>

#include <cstring>

namespace {

using MemoryFile = MemoryZip::MemoryFile;

// Whatever is returned here reaches the other callbacks as their stream, so the opaque MemoryFile
// itself serves as the open file.
voidpf ZCALLBACK memoryOpen(voidpf opaque, const char* /*name*/, int /*mode*/) { return opaque; }

uLong ZCALLBACK memoryRead(voidpf /*opaque*/, voidpf stream, void* buffer, uLong count) {
    auto* file = static_cast<MemoryFile*>(stream);
    return file ? static_cast<uLong>(MemoryZip::readBuffer(*file, buffer, count)) : 0;
}

uLong ZCALLBACK memoryWrite(voidpf /*opaque*/, voidpf stream, const void* buffer, uLong count) {
    auto* file = static_cast<MemoryFile*>(stream);
    if (!file || !buffer || count == 0) return 0;
    const std::uint64_t end = file->position + count;
    // The buffer grows only when the write passes its end. minizip goes back to fill in an entry's
    // header once its sizes are known, and such a write must overwrite without cutting off what
    // follows. With 100 bytes held, 20 bytes written at 90 grow it to 110.
    if (end > file->data.size()) file->data.resize(end);
    std::memcpy(&file->data[file->position], buffer, count);
    file->position = end;
    return count;
}

long ZCALLBACK memoryTell(voidpf /*opaque*/, voidpf stream) {
    auto* file = static_cast<MemoryFile*>(stream);
    return file ? static_cast<long>(file->position) : -1;
}

long ZCALLBACK memorySeek(voidpf /*opaque*/, voidpf stream, uLong offset, int origin) {
    auto* file = static_cast<MemoryFile*>(stream);
    return file ? MemoryZip::seekBuffer(*file, offset, origin) : -1;
}

// Nothing is freed here: the buffer belongs to the MemoryZip, and finish() still takes the bytes
// after minizip has closed the file.
int ZCALLBACK memoryClose(voidpf /*opaque*/, voidpf /*stream*/) { return 0; }
int ZCALLBACK memoryError(voidpf /*opaque*/, voidpf /*stream*/) { return 0; }

// minizip copies this table when it opens the archive, so a local one is enough; the file pointer
// inside it is kept.
zlib_filefunc_def memoryFunctions(MemoryFile* file) {
    zlib_filefunc_def functions{};
    functions.zopen_file = memoryOpen;
    functions.zread_file = memoryRead;
    functions.zwrite_file = memoryWrite;
    functions.ztell_file = memoryTell;
    functions.zseek_file = memorySeek;
    functions.zclose_file = memoryClose;
    functions.zerror_file = memoryError;
    functions.opaque = file;
    return functions;
}

constexpr char kMemoryName[] = "memory";

}  // namespace

std::uint64_t MemoryZip::readBuffer(MemoryFile& file, void* out, std::uint64_t count) {
    // The position check also keeps the subtraction below from wrapping. With 10 bytes held and
    // the position at 8, a request for 5 copies 2.
    if (!out || count == 0 || file.position >= file.data.size()) return 0;
    const std::uint64_t available = file.data.size() - file.position;
    const std::uint64_t n = count < available ? count : available;
    std::memcpy(out, file.data.data() + file.position, n);
    file.position += n;
    return n;
}

long MemoryZip::seekBuffer(MemoryFile& file, unsigned long offset, int origin) {
    const long long size = static_cast<long long>(file.data.size());
    long long target = 0;
    switch (origin) {
        case ZLIB_FILEFUNC_SEEK_SET:
            // Compared while still unsigned, so a huge offset is refused and not turned into a
            // negative number.
            if (offset > static_cast<unsigned long long>(size)) return -1;
            target = static_cast<long long>(offset);
            break;
        case ZLIB_FILEFUNC_SEEK_CUR:
            // The cast to signed long brings back a negative step: from position 50, an offset of
            // ULONG_MAX - 9 is -10 and leads to 40.
            target = static_cast<long long>(file.position) + static_cast<long>(offset);
            break;
        case ZLIB_FILEFUNC_SEEK_END:
            target = size + static_cast<long>(offset);
            break;
        default:
            return -1;
    }
    // A target equal to the size is allowed: it is the end of the file, where appending goes on
    // and where a seek to measure the length lands.
    if (target < 0 || target > size) return -1;
    file.position = static_cast<std::uint64_t>(target);
    return 0;
}

MemoryZip::MemoryZip(std::time_t timestamp) : m_file(std::make_unique<MemoryFile>()), m_timestamp(timestamp) {
    zlib_filefunc_def functions = memoryFunctions(m_file.get());
    m_writer = zipOpen2(kMemoryName, APPEND_STATUS_CREATE, nullptr, &functions);
    // With no writer, addFile and finish both report failure; failed() stays false, as it speaks
    // for readers only.
    if (!m_writer) m_finished = true;
}

MemoryZip::MemoryZip(const void* bytes, std::size_t size) : m_file(std::make_unique<MemoryFile>()) {
    // Null or empty input leaves the buffer empty, which then fails to open as an archive.
    if (bytes && size) m_file->data.assign(static_cast<const char*>(bytes), size);
    zlib_filefunc_def functions = memoryFunctions(m_file.get());
    m_reader = unzOpen2(kMemoryName, &functions);
    if (!m_reader || unzGoToFirstFile(m_reader) != UNZ_OK) {
        m_finished = true;
        m_failed = true;
        closeReader();
    }
}

MemoryZip::~MemoryZip() {
    closeReader();
    // Reached only when finish() was not called. Closing still writes into m_file, which is
    // destroyed after this body.
    if (m_writer) zipClose(m_writer, nullptr);
}

bool MemoryZip::addFile(const std::string& name, const std::string& bytes) {
    if (m_finished || !m_writer) return false;
    zip_fileinfo info{};
    std::tm local{};
    localtime_r(&m_timestamp, &local);
    info.tmz_date.tm_sec = static_cast<uInt>(local.tm_sec);
    info.tmz_date.tm_min = static_cast<uInt>(local.tm_min);
    info.tmz_date.tm_hour = static_cast<uInt>(local.tm_hour);
    info.tmz_date.tm_mday = static_cast<uInt>(local.tm_mday);
    info.tmz_date.tm_mon = static_cast<uInt>(local.tm_mon);
    // minizip takes the full year, but the month counted from 0 as in tm.
    info.tmz_date.tm_year = static_cast<uInt>(local.tm_year + 1900);
    // The negative window bits ask for raw deflate data without a zlib header, as zip entries
    // need.
    if (zipOpenNewFileInZip3_64(m_writer, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY, nullptr, 0, 1) != ZIP_OK)
        return false;
    bool ok = bytes.empty() ||
              zipWriteInFileInZip(m_writer, bytes.data(), static_cast<unsigned>(bytes.size())) == ZIP_OK;
    // The close stands first in the condition so that it runs even after a failed write; otherwise
    // the entry would stay open in the writer.
    ok = zipCloseFileInZip(m_writer) == ZIP_OK && ok;
    return ok;
}

std::optional<std::string> MemoryZip::finish() {
    if (!m_writer) return std::nullopt;
    // Closing writes the central directory and the end record, so the bytes may be taken only
    // afterwards. The handle is gone whatever the result, hence the reset before the check.
    const int closed = zipClose(m_writer, nullptr);
    m_writer = nullptr;
    m_finished = true;
    if (closed != ZIP_OK) return std::nullopt;
    return std::move(m_file->data);
}

std::optional<MemoryZip::Entry> MemoryZip::readNextFile() {
    if (m_finished || !m_reader) return std::nullopt;
    unz_file_info info{};
    // minizip terminates the name only when it is shorter than the buffer: the last byte stays 0,
    // so a longer name comes back cut at 255.
    char name[256] = {};
    // The size the entry claims is held against the cap before the buffer is allocated, so an
    // exaggerated claim costs no memory.
    if (unzGetCurrentFileInfo(m_reader, &info, name, sizeof name - 1, nullptr, 0, nullptr, 0) != UNZ_OK ||
        info.uncompressed_size > m_entryCap || unzOpenCurrentFile(m_reader) != UNZ_OK) {
        m_finished = true;
        m_failed = true;
        closeReader();
        return std::nullopt;
    }
    Entry entry;
    entry.name = name;
    entry.bytes.resize(info.uncompressed_size);
    const int read = entry.bytes.empty()
                         ? 0
                         : unzReadCurrentFile(m_reader, entry.bytes.data(), static_cast<unsigned>(entry.bytes.size()));
    // A short read, or one that does not check out against the entry's CRC, is a broken entry.
    const bool closedClean = unzCloseCurrentFile(m_reader) == UNZ_OK;
    if (read < 0 || static_cast<uLong>(read) != info.uncompressed_size || !closedClean) {
        m_finished = true;
        m_failed = true;
        closeReader();
        return std::nullopt;
    }
    // Moves on before returning, so isFinished() is already true when the last entry is handed
    // out. If the step fails for another reason, this entry is still returned and failed() is set;
    // callers must check it after their loop.
    const int next = unzGoToNextFile(m_reader);
    if (next != UNZ_OK) {
        m_finished = true;
        m_failed = next != UNZ_END_OF_LIST_OF_FILE;
        closeReader();
    }
    return entry;
}

// May be called repeatedly, since the handle is cleared after closing.
void MemoryZip::closeReader() {
    if (m_reader) unzClose(m_reader);
    m_reader = nullptr;
}
