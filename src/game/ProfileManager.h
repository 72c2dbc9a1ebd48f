#pragma once
// The list of player profiles and the active one, kept in "profile.json" of the base save folder:
// {"active":"Anna","users":["default","Anna"]}. Every other save file lives in the active
// profile's folder. The application creates one list during set-up, before the settings store,
// and keeps it to the end. Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/Profile.h"

// What the profile list needs of the application; every hook may be empty (nothing happens).
struct ProfileHooks {
    std::function<std::string()> getSaveFolder;                    // the application's save folder
    std::function<void(const std::string& folder)> setSaveFolder;  // makes it the save folder
    // Runs the title's save converter on the (new) save folder.
    std::function<void()> convertOldSaves;
};

class ProfileManager {
public:
    static constexpr const char* kFileName = "profile.json";
    static constexpr const char* kDefaultName = "default";

    // Loads the list while the application's save folder is still the base folder: reads
    // "profile.json" (nothing is written back); without the file makes, activates and saves
    // "default". A broken file is logged and gives no profile.
    explicit ProfileManager(ProfileHooks hooks);
    ~ProfileManager();
    ProfileManager(const ProfileManager&) = delete;
    ProfileManager& operator=(const ProfileManager&) = delete;

    // Writes "profile.json" into the base folder through the device's safe write.
    bool save();
    // Null for an empty name or one that names no profile (names compare exactly).
    Profile* findProfile(const std::string& name) const;
    // Appends a new profile; nothing for an empty or taken name, or one that isValidProfileName
    // refuses (logged). Does not save.
    void addProfile(const std::string& name);
    // Switches (deactivate the old, activate the new, onActiveChanged); nothing for a name that
    // names no profile or the active one. Does not save.
    void setActive(const std::string& name);
    // Deactivates it when active (no profile is active then), takes it out and deletes its
    // folder. Does not save.
    void removeProfile(const std::string& name);
    // Copies every file of profile from's folder, sub-folders included, into profile to's folder
    // through the device (to's files of the same name are replaced; from keeps its own). The
    // settings store's pending changes are written first when from is active. False when either
    // profile is missing or a file could not be copied (logged; the rest is still copied).
    bool copySaves(const std::string& from, const std::string& to);
    // After every switch, in order: the reload registry (the settings store first), the title's converter, the new
    // profile's option switches and settings, the event "e_change_active_user" (this list,
    // the new active profile).
    void onActiveChanged();

    Profile* getActive() const { return m_active; }
    // In insertion order; not owned by the caller.
    std::vector<Profile*> profiles() const;
    const std::string& basePath() const { return m_basePath; }

private:
    void load();

    std::vector<std::unique_ptr<Profile>> m_profiles;
    Profile* m_active = nullptr;  // one of m_profiles, or null; not owned
    std::string m_basePath;
    ProfileHooks m_hooks;
};
