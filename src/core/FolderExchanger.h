#pragma once
// What a device offers when it can swap two folders in one step (a real file system can; a cloud
// restore needs it to replace the save folder whole). Asked of the device with dynamic_cast.

#include <string>

class FolderExchanger {
public:
    virtual ~FolderExchanger() = default;
    // Swaps two existing folders, so a kill leaves the one or the other whole; false (nothing
    // changed) when it cannot.
    virtual bool exchangeFolders(const std::string& first, const std::string& second) = 0;
};
