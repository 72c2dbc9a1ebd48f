#include "platform/host/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace host {
namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

struct DirCloser {
    void operator()(DIR* d) const { closedir(d); }
};

// Writes all of data to fd, retrying short writes and interruptions.
bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Removes what lies below the open folder fd, then nothing else; true when all of it went.
bool removeContents(int fd) {
    int listFd = ::dup(fd);
    if (listFd < 0) return false;
    std::unique_ptr<DIR, DirCloser> dir(::fdopendir(listFd));
    if (!dir) {
        ::close(listFd);
        return false;
    }
    bool ok = true;
    while (dirent* e = ::readdir(dir.get())) {
        std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        struct stat st;
        if (::fstatat(fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            ok = false;
            continue;
        }
        if (S_ISDIR(st.st_mode)) {
            int child = ::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (child < 0) {
                ok = false;
                continue;
            }
            ok = removeContents(child) && ok;
            ::close(child);
            if (::unlinkat(fd, name.c_str(), AT_REMOVEDIR) != 0) ok = false;
        } else if (::unlinkat(fd, name.c_str(), 0) != 0) {
            ok = false;
        }
    }
    return ok;
}

// The game's own mark in the names of its temporary files: a clean-up never takes another
// program's "*.tmp.XXXXXX" for one of them.
constexpr char kTemporaryMark[] = ".zibblesky.tmp.";

// The temporary files of writeFileAtomic: "<target>" + kTemporaryMark and six characters of
// mkostemp's alphabet.
bool isSafeWriteTemporary(const std::string& name) {
    constexpr std::size_t kSuffix = 6;
    static const std::string kMark = kTemporaryMark;
    if (name.size() <= kMark.size() + kSuffix) return false;
    const std::size_t mark = name.size() - kSuffix - kMark.size();
    if (name.compare(mark, kMark.size(), kMark) != 0) return false;
    for (std::size_t i = name.size() - kSuffix; i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
    return true;
}

// Removes one leftover when no write holds it: a writer keeps its temporary file locked until it
// is renamed or removed, and the lock dies with a killed writer.
void removeIfStale(int folderFd, const std::string& name) {
    int fd = ::openat(folderFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    struct stat opened;
    struct stat named;
    if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::fstatat(folderFd, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_ino == opened.st_ino &&
        named.st_dev == opened.st_dev)
        ::unlinkat(folderFd, name.c_str(), 0);
    ::close(fd);
}

}  // namespace

void removeStaleTemporaryFiles(const std::string& folder) {
    int folderFd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0) return;
    int listFd = ::dup(folderFd);
    DIR* dir = listFd < 0 ? nullptr : ::fdopendir(listFd);
    if (!dir) {
        if (listFd >= 0) ::close(listFd);
        ::close(folderFd);
        return;
    }
    std::vector<std::string> leftovers;
    while (dirent* e = ::readdir(dir))
        if (isSafeWriteTemporary(e->d_name)) leftovers.push_back(e->d_name);
    ::closedir(dir);
    for (const std::string& name : leftovers) removeIfStale(folderFd, name);
    ::close(folderFd);
}

bool pathExists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

bool readFileAppend(const std::string& path, std::string& out) {
    std::unique_ptr<std::FILE, FileCloser> f(std::fopen(path.c_str(), "rb"));
    if (!f) return false;
    char block[512];
    for (;;) {
        std::size_t n = std::fread(block, 1, sizeof block, f.get());
        if (n == 0) break;
        out.append(block, n);
    }
    return std::ferror(f.get()) == 0;
}

bool writeFileAtomic(const std::string& path, const std::string& data) {
    if (path.empty() || path.back() == '/') return false;
    std::string folder = ".";
    std::size_t slash = path.rfind('/');
    if (slash != std::string::npos) folder = slash == 0 ? "/" : path.substr(0, slash);

    struct stat old;
    mode_t mode = 0600;  // saves hold the player's tokens: a new file is the owner's alone
    if (::stat(path.c_str(), &old) == 0) {
        if (!S_ISREG(old.st_mode)) return false;  // never replace a folder or a device
        mode = old.st_mode & 07777;
    }

    // Leftovers of writes that were killed: each is a whole copy of a save.
    removeStaleTemporaryFiles(folder);

    // The temporary file stays locked while it is in use, so that no clean-up takes it. One
    // removed between its creation and the lock is unlinked already: take another.
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 4 && fd < 0; ++attempt) {
        std::string pattern = path + kTemporaryMark + "XXXXXX";
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd < 0) return false;
        temp.assign(name.data());
        // Where the file system has no locks the write goes on unlocked; no clean-up can lock it either.
        struct stat st;
        if (::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &st) == 0 && st.st_nlink == 0) {
            ::close(fd);
            fd = -1;
        }
    }
    if (fd < 0) return false;

    bool ok = ::fchmod(fd, mode) == 0 && writeAll(fd, data.data(), data.size()) && ::fsync(fd) == 0;
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) ok = false;
    if (!ok) ::unlink(temp.c_str());
    // Closed only now: the lock held the temporary file until it was renamed or removed. The
    // data was synced before the rename, so a failing close loses nothing.
    ::close(fd);
    if (!ok) return false;
    // Makes the rename itself durable; a folder that cannot be synced does not undo the write.
    int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

bool deleteFile(const std::string& path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
    return ::unlink(path.c_str()) == 0;
}

bool listFolder(const std::string& folder, std::vector<DirEntry>& entries) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    int listFd = ::dup(fd);
    std::unique_ptr<DIR, DirCloser> dir(listFd < 0 ? nullptr : ::fdopendir(listFd));
    if (!dir) {
        if (listFd >= 0) ::close(listFd);
        ::close(fd);
        return false;
    }
    std::vector<DirEntry> found;
    while (dirent* e = ::readdir(dir.get())) {
        if (e->d_name[0] == '.') continue;
        DirEntry entry;
        entry.name = e->d_name;
        struct stat st;
        entry.isFolder = ::fstatat(fd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode);
        found.push_back(std::move(entry));
    }
    ::close(fd);
    std::sort(found.begin(), found.end(), [](const DirEntry& a, const DirEntry& b) { return a.name < b.name; });
    entries.insert(entries.end(), found.begin(), found.end());
    return true;
}

bool createFolder(const std::string& path) {
    if (path.empty() || pathExists(path)) return false;
    std::size_t slash = path.rfind('/');
    if (slash != std::string::npos && slash > 0) createFolder(path.substr(0, slash));
    return ::mkdir(path.c_str(), 0777) == 0;
}

bool exchangeFolders(const std::string& first, const std::string& second) {
    struct stat a;
    struct stat b;
    if (::lstat(first.c_str(), &a) != 0 || ::lstat(second.c_str(), &b) != 0 || !S_ISDIR(a.st_mode) ||
        !S_ISDIR(b.st_mode))
        return false;
    return ::renameat2(AT_FDCWD, first.c_str(), AT_FDCWD, second.c_str(), RENAME_EXCHANGE) == 0;
}

bool removeFolder(const std::string& path) {
    if (path.empty()) return false;
    struct stat st;
    std::string plain = path;
    while (plain.size() > 1 && plain.back() == '/') plain.pop_back();  // "a/" must not resolve a link
    if (::lstat(plain.c_str(), &st) != 0) return false;
    if (S_ISLNK(st.st_mode)) return ::unlink(plain.c_str()) == 0;
    if (!S_ISDIR(st.st_mode)) return false;
    int fd = ::open(plain.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = removeContents(fd);
    ::close(fd);
    return ::rmdir(plain.c_str()) == 0 && ok;
}

}  // namespace host
