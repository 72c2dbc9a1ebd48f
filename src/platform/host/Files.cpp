#include "platform/host/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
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

}  // namespace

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

    std::string temp = path + ".tmp.XXXXXX";
    std::vector<char> name(temp.begin(), temp.end());
    name.push_back('\0');
    int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return false;
    temp.assign(name.data());

    bool ok = ::fchmod(fd, mode) == 0 && writeAll(fd, data.data(), data.size()) && ::fsync(fd) == 0;
    if (::close(fd) != 0) ok = false;
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) ok = false;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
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
