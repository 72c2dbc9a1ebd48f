#pragma once
// Files and folders with POSIX calls. Paths are byte strings used as given (relative paths start
// at the working folder). Nothing here logs or throws: every failure is the false answer.

#include <string>
#include <vector>

namespace host {

// True when something exists at the path: a file, a folder, or anything else stat() sees.
bool pathExists(const std::string& path);

// Appends the whole file to out (out is not cleared). False when it cannot be opened (nothing
// appended) or on a read error (what was read stays appended).
bool readFileAppend(const std::string& path, std::string& out);

// Replaces the file with data so that the old content survives any failure: the data goes to a
// temporary file in the same folder ("<file>.zibblesky.tmp.XXXXXX", a name of the game's own), is
// flushed to disk and renamed over the old file. A new file
// is readable and writable by its owner only (0600); an existing file keeps its permissions. A
// symbolic link at the path is replaced by the file, its target left alone. False on any failure,
// and then the old file is untouched and no temporary file is left behind. A write killed midway
// leaves its temporary file; the next write into the folder removes it.
bool writeFileAtomic(const std::string& path, const std::string& data);

// Removes the temporary files that writes of writeFileAtomic left in the folder when they were
// killed, and no other file; one that a write (of any process) is still using stays. Every writeFileAtomic runs it
// on its own folder first, so at most one leftover is ever there.
void removeStaleTemporaryFiles(const std::string& folder);

// Removes a file (not a folder); a symbolic link is removed, never its target.
bool deleteFile(const std::string& path);

struct DirEntry {
    std::string name;
    bool isFolder = false;  // a real folder; a symbolic link never counts as one
};
// The entries of a folder, sorted by name; names beginning with '.' are skipped. Symbolic links
// are listed as what they are (not folders), so a walk never descends through one. False when
// the folder cannot be opened.
bool listFolder(const std::string& folder, std::vector<DirEntry>& entries);

// Creates the folder and, first, its missing parents (the part before the last '/' by the same
// rule, whatever that answers). False when the path already exists or the last mkdir fails: a
// path ending in '/' creates the folder through its parent step but answers false.
bool createFolder(const std::string& path);

// Swaps two existing folders in one step (renameat2 RENAME_EXCHANGE): each path then names what the
// other held, and a kill leaves either both as they were or both swapped. False when either is
// missing or the file system cannot swap (nothing changed then).
bool exchangeFolders(const std::string& first, const std::string& second);

// Removes the folder and everything below it. Symbolic links inside are removed as links, their
// targets left alone; a path that is itself a link loses only the link. False for an empty path
// and whenever anything could not be removed (what could be removed is gone).
bool removeFolder(const std::string& path);

}  // namespace host
