#pragma once
// Resolves the file names handed to loaders into the paths they open, relative to the current
// working directory. A name may lie under the documents root (tried first) or the data root;
// "{loc}" in a name marks the place of an optional language folder. The settings are
// process-wide and guarded by a lock, so loaders on worker threads may call these too.

#include <string>

// The first existing variant of path: as it is, under the documents root, under the data root;
// with the data-path switch on, a name found nowhere gets the data root in front (unless it is
// absolute, has a drive letter or already begins with the data root), and with makeAbsolute
// also the working directory, joined with "/". "{loc}" is first replaced by the language folder
// (when one is set and that file exists), else dropped with the character after it.
std::string ofToDataPath(std::string path, bool makeAbsolute = false);

// True when path exists as it is, or under the documents root, or under the data root; path is
// then replaced by the variant found. False (path unchanged) when none exists.
bool fileExistsWithRoots(std::string& path);
// Whether the file or folder exists.
bool fileExists(const std::string& path);

// The data-path switch (on at start); the application turns it off during its set-up.
void ofEnableDataPath();
void ofDisableDataPath();
bool ofIsDataPathEnabled();

// "data/" at start.
void ofSetDataPathRoot(const std::string& root);
std::string ofGetDataPathRoot();
// "documents/" at start.
void setDocumentsPathRoot(const std::string& root);
std::string getDocumentsPathRoot();
// The folder put in place of "{loc}"; empty at start (no language variants are tried). The
// localization sets it to the current language's folder.
void setLocaleFolder(const std::string& folder);
std::string getLocaleFolder();
