#pragma once
// A player's profile: a name and the folder under the base save folder that holds every save file
// of that player. Main thread only.

#include <functional>
#include <string>

class Profile {
public:
    virtual ~Profile() = default;
    virtual std::string getName() const = 0;
    // Makes the profile's folder the application's save folder.
    virtual void activate() = 0;
    // Makes the base save folder the application's save folder again.
    virtual void deactivate() = 0;
    // Device::readDocumentFile and Device::writeDocumentFile with the same arguments; false
    // without a device.
    virtual bool readFile(const std::string& path, std::string& out);
    virtual bool writeFile(const std::string& path, const std::string& data);
    // Deletes the profile's folder with everything in it.
    virtual void remove() = 0;

protected:
    Profile() = default;
};

// Letters "A" to "Z", "a" to "z", the Cyrillic letters of Russian (UTF-8) and digits only, at
// least one: a name that is also a safe folder name (never ".", "..", a separator or white space). Typed names are limited further to
// kMaxProfileNameLength characters by the name field.
bool isValidProfileName(const std::string& name);
inline constexpr int kMaxProfileNameLength = 12;

// The profile whose folder is basePath + "/" + name.
class ProfileFolder : public Profile {
public:
    using FolderSetter = std::function<void(const std::string& folder)>;
    // setSaveFolder changes the application's save folder; may be empty (nothing is changed).
    ProfileFolder(std::string basePath, std::string name, FolderSetter setSaveFolder);

    std::string getName() const override { return m_name; }
    // Creates the folder (an existing one is fine) and makes it the save folder; nothing for an
    // empty or invalid name.
    void activate() override;
    // Nothing when basePath is empty.
    void deactivate() override;
    // Deletes the folder only when the name is valid and the folder's path, resolved, is a
    // direct child of basePath; logs and keeps everything otherwise.
    void remove() override;

    std::string folder() const;

private:
    std::string m_basePath;
    std::string m_name;
    FolderSetter m_setSaveFolder;
};

// "a/./b/../c//" gives "a/c": "." and empty segments dropped, ".." folds the segment before it
// (kept at the start of a relative path); a leading "/" stays.
std::string normalizeFolderPath(const std::string& path);
