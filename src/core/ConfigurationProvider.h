#pragma once
// Where the core finds the data files whose place only the application knows (the game list, the
// element pictures of the chosen image resolution). The application implements it.

#include <string>

// Query names of ConfigurationProvider::getFilePath.
inline constexpr char kGameFile[] = "game_file";                     // the game and package list
inline constexpr char kElementImagesFile[] = "element_images_file";  // the element pictures' description

class ConfigurationProvider {
public:
    virtual ~ConfigurationProvider() = default;
    // The path of the named file; "" for a name the provider does not know.
    virtual std::string getFilePath(const std::string& name) = 0;
};
