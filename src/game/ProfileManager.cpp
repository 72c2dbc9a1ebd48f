/*
 * Keeps the profile list in memory, mirrors it to a JSON file in the base folder and switches the
 * application between profile folders. Loading goes through the same add and activate steps as
 * later changes, so names are checked and the switch steps run at start as well. The base path is
 * taken once, before the first switch, because activating a profile moves the application's save
 * folder. Changes reach the disk only through a save, which callers request themselves except when
 * the first list is made.
 */
#include "game/ProfileManager.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "core/Device.h"
#include "core/Event.h"
#include "core/EventNames.h"
#include "core/IReload.h"
#include "core/JsonDocument.h"
#include "core/JsonNode.h"
#include "core/IAppInterface.h"
#include "core/IApplication.h"
#include "kit/ofLog.h"
#include "utils/json/jsonext.h"

namespace {

// Must join as ProfileFolder::folder does, since copySaves builds profile folders with it: "save"
// and "save/" both give "save/Anna".
std::string fileInFolder(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

bool copyFolder(Device& device, const std::string& from, const std::string& to) {
    std::vector<FolderEntry> entries;
    if (!device.listFolder(from, entries)) return true;  // nothing saved yet
    device.createFolder(to);
    bool ok = true;
    for (const FolderEntry& entry : entries) {
        const std::string source = fileInFolder(from, entry.name);
        const std::string target = fileInFolder(to, entry.name);
        if (entry.isFolder) {
            // The recursive call stands left of the && so that an earlier failure does not skip
            // this sub-folder.
            ok = copyFolder(device, source, target) && ok;
            continue;
        }
        std::string data;
        if (!device.readDocumentFile(source, data) || !device.writeDocumentFile(target, data)) {
            ofLogError("ProfileManager") << "save file not copied: \"" << source << "\" to \"" << target << "\"";
            ok = false;
        }
    }
    return ok;
}

}  // namespace

ProfileManager::ProfileManager(ProfileHooks hooks) : m_hooks(std::move(hooks)) {
    // Has to come before load, whose setActive may already point the application at a profile's
    // folder.
    if (m_hooks.getSaveFolder) m_basePath = m_hooks.getSaveFolder();
    load();
}

ProfileManager::~ProfileManager() = default;

void ProfileManager::load() {
    const std::string path = fileInFolder(m_basePath, kFileName);
    std::string text;
    Device* device = getDevice();
    // A file that cannot be read is treated like a missing one. The save comes after setActive so
    // that "default" is also written as the active profile.
    if (!device || !device->readDocumentFile(path, text)) {
        addProfile(kDefaultName);
        setActive(kDefaultName);
        save();
        return;
    }
    auto doc = jsonext::parse(text, path);
    for (const JsonNode& user : doc->child("users").children()) {
        const std::string name = user.getString();
        if (name.empty()) continue;
        // Repeated or invalid names in the file are dropped here by addProfile, so the list holds
        // each name once.
        addProfile(name);
    }
    setActive(doc->child("active").asString(kDefaultName));
    if (!m_active) ofLogError("ProfileManager") << path << ": the active profile is not in the list; none is active";
}

// With no active profile the "active" member is left out, and the next load then tries "default".
// The path uses the stored base folder, whichever profile is active.
bool ProfileManager::save() {
    JsonDocument doc("{}");
    if (m_active) jsonext::addString(doc.rootNode(), "active", m_active->getName());
    JsonNode users = doc.addChild("users", JSON_ARRAY);
    for (const auto& profile : m_profiles) {
        const std::string name = profile->getName();
        if (name.empty()) continue;
        users.addChild("", JSON_STRING).setString(name);
    }
    return jsonext::saveDocumentFile(fileInFolder(m_basePath, kFileName), doc);
}

// The pointer stays good while other profiles are added or removed, because the list holds them by
// unique_ptr; it ends with removeProfile for that name.
Profile* ProfileManager::findProfile(const std::string& name) const {
    if (name.empty()) return nullptr;
    for (const auto& profile : m_profiles)
        if (profile->getName() == name) return profile.get();
    return nullptr;
}

void ProfileManager::addProfile(const std::string& name) {
    if (name.empty() || findProfile(name)) return;
    if (!isValidProfileName(name)) {
        ofLogError("ProfileManager") << "profile name refused (letters and digits only): \"" << name << "\"";
        return;
    }
    m_profiles.push_back(std::make_unique<ProfileFolder>(m_basePath, name, m_hooks.setSaveFolder));
}

void ProfileManager::setActive(const std::string& name) {
    Profile* next = findProfile(name);
    if (!next || next == m_active) return;
    // Both calls set the save folder, so the old profile must go first; the other way round the
    // base folder would end up as the save folder.
    if (m_active) m_active->deactivate();
    next->activate();
    // Set before onActiveChanged, which passes m_active along with the event.
    m_active = next;
    onActiveChanged();
}

void ProfileManager::removeProfile(const std::string& name) {
    Profile* profile = findProfile(name);
    if (!profile) return;
    if (profile == m_active) {
        // Moves the save folder back to the base before the profile's own folder is deleted.
        profile->deactivate();
        m_active = nullptr;
    }
    auto it = std::find_if(m_profiles.begin(), m_profiles.end(), [profile](const auto& p) { return p.get() == profile; });
    // Taken out of the list before the erase, so the object still lives for remove and is
    // destroyed when this function returns.
    std::unique_ptr<Profile> owned = std::move(*it);
    m_profiles.erase(it);
    owned->remove();
}

// Copying a profile onto itself is refused with false, while a source folder that cannot be listed
// counts as an empty one and gives true.
bool ProfileManager::copySaves(const std::string& from, const std::string& to) {
    Profile* source = findProfile(from);
    Profile* target = findProfile(to);
    Device* device = getDevice();
    if (!source || !target || source == target || !device) return false;
    // The settings of the running session may not be on disk yet.
    if (source == m_active)
        if (Config* config = appConfig()) config->saveIfDirty();
    return copyFolder(*device, fileInFolder(m_basePath, from), fileInFolder(m_basePath, to));
}

void ProfileManager::onActiveChanged() {
    // The settings store first: the game flow and the others read the new profile's options.
    IReload::reloadAll(appConfig());
    if (m_hooks.convertOldSaves) m_hooks.convertOldSaves();
    if (Config* config = appConfig()) {
        IApplication* app = IApplication::instance();
        if (IAppInterface* ui = IAppInterface::instance())
            ui->setSoundSwitches(config->getBool(cfg::kOptionsSound), config->getBool(cfg::kOptionsVoice),
                                  config->getBool(cfg::kOptionsMusic));
        // Stamped only while empty, so switching back to a profile keeps its first time.
        if (app && config->getString(cfg::kNotifyFirstRunTime).empty())
            config->setUInt(cfg::kNotifyFirstRunTime, static_cast<std::uint32_t>(app->clock()));
        Device* device = getDevice();
        // Overwrites the profile's stored value with the window's present state: 0 in fullscreen,
        // 1 otherwise or without a device.
        config->setUInt(cfg::kWindowed, device && device->isFullscreen() ? 0 : 1);
    }
    // Sent last, so listeners find the settings already reloaded and adjusted.
    sendNamedEvent(kEChangeActiveUser, toEventParam(this), toEventParam(m_active));
}

std::vector<Profile*> ProfileManager::profiles() const {
    std::vector<Profile*> out;
    for (const auto& profile : m_profiles) out.push_back(profile.get());
    return out;
}
