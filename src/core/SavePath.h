#pragma once
// Where the save files of the active profile live. The application sets the folder when a profile
// is applied; the game model names its files through getSavePath. Main thread only.

#include <string>

// The folder of the active profile; "" until set (files are then named as given).
void setSaveFolder(const std::string& folder);
std::string getSaveFolder();
// The path of a file in the save folder: folder and name joined with exactly one "/".
std::string getSavePath(const std::string& fileName);
