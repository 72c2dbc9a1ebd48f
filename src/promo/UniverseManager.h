#pragma once
// Cross-promotion of the maker's other games: for each game id one record with a banner picture,
// logos, an icon, four description texts, screenshots and store buttons. The records are read
// once a run, from the settings ("universe_baners" and one setting per game) or else from
// universe/universe.json of the aspect folder; pictures given as web addresses are fetched into the
// cache folder, and the listeners are told each time one was stored. The promo feature owns one
// for the run; the screens reach it through their host (WidgetHost::service<UniverseManager>). Main thread
// only: the download manager hands its news to the main thread, so listeners are called there.

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "online/net/DownloadManager.h"

class Config;

struct UniverseImage {
    // A web address, a picture name of the data folder, or (local set) a cached file's full path.
    std::string address;
    bool local = false;  // set in copies of getBanner only
};

struct UniverseButton {
    // The games screen takes 2 as its main button and the others as platforms; the tile shows 0
    // and 2 as buttons and 1 as platform icons.
    std::int32_t type = 0;
    std::string id;     // the button order names it; sent with the click statistics
    std::string click;  // the address a click opens
    UniverseImage image;   // the tile's picture
    UniverseImage image2;  // the games screen's picture
};

struct UniverseBanner {
    std::string id;  // from the banner text; the record's key comes from the id list
    UniverseImage banner;
    std::vector<UniverseButton> buttons;
    std::vector<std::string> buttonOrder;
    UniverseImage logo, logo2, icon;
    std::string desc1, desc2, desc3, desc4;  // text keys, localized by the screens
    std::vector<UniverseImage> screenshots;
    // False when the banner text was empty, no object with members, or had no "banner_uri".
    bool valid = true;
};

// Told after a downloaded picture was stored; main thread.
class UniverseManagerListener {
public:
    virtual ~UniverseManagerListener() = default;
    virtual void universeDataUpdated() = 0;
};

// What the manager takes of the application; unset functions answer as a program without that part.
struct UniverseHooks {
    std::function<Config*()> settings;
    // A file of the aspect folder (Application::getLayoutPath).
    std::function<std::string(const std::string&)> layoutPath;
    // A file of the cache folder.
    std::function<std::string(const std::string&)> cachePath;
    // The screen scaler's factor; unset: 1.
    std::function<float()> scaleFactor;
    std::function<DownloadManager*()> downloads;
    // The cache folder as the download manager names it (relative to the save folder).
    std::string downloadPrefix = "cache/";
};

class UniverseManager : public DownloadManagerDelegate {
public:
    static constexpr const char* kDataFile = "universe/universe.json";

    UniverseManager() = default;
    ~UniverseManager() override;
    UniverseManager(const UniverseManager&) = delete;
    UniverseManager& operator=(const UniverseManager&) = delete;

    void setHooks(UniverseHooks hooks) { m_hooks = std::move(hooks); }

    // Reads the ids, banner and order texts (settings, else the data file) into records; every
    // listed id has a record afterwards. Buttons follow the order texts.
    virtual void load();
    // Asks for every web picture not yet in the cache (at the screen scale).
    virtual void downloadImages();
    // A copy of the record (a default one for an unknown id) whose web pictures name their cached
    // files, local set.
    UniverseBanner getBanner(const std::string& id);

    // Each listener once; not owned.
    void addListener(UniverseManagerListener* listener);
    void removeListener(UniverseManagerListener* listener);

    // The cached file of a web address: its last part reduced to letters, digits, ".", "-" and
    // "_" in the cache folder; "" unless it ends in ".png", ".jpg" or ".jpeg".
    std::string cachePath(const std::string& address) const;
    // "@<whole factor>x" before the last "." when the screen scale is above 1.
    std::string scaledName(const std::string& name) const;
    // True unless the cached file of the address exists.
    bool isCacheFileMissing(const std::string& address) const;
    // The cached file of the scaled address when it exists, else that of the plain one.
    std::string localPath(const std::string& address) const;

    const std::vector<std::string>& ids() const { return m_ids; }
    const std::map<std::string, UniverseBanner>& banners() const { return m_banners; }
    // Plain addresses of the pictures being fetched.
    const std::set<std::string>& pending() const { return m_pending; }

    // DownloadManagerDelegate; main thread.
    void downloadFinished(const std::string& address, const std::string& localPath) override;
    void downloadFailed(const std::string& address, const std::string& message) override;
    void downloadAnswered(const std::string& address, int status, const std::string& message) override;

private:
    DownloadManager* downloadManager() const { return m_hooks.downloads ? m_hooks.downloads() : nullptr; }
    float scale() const { return m_hooks.scaleFactor ? m_hooks.scaleFactor() : 1.0f; }
    void readIds(const std::string& text);
    void parseBanner(const std::string& key, const std::string& text);
    void parseOrder(const std::string& key, const std::string& text);
    // Asks for the address; false when refused.
    bool request(const std::string& address, const std::string& plain);

    UniverseHooks m_hooks;
    std::vector<std::string> m_ids;
    std::vector<std::string> m_bannerTexts, m_orderTexts;
    std::map<std::string, UniverseBanner> m_banners;
    std::set<std::string> m_pending;
    std::map<std::string, std::string> m_requested;  // requested address -> its plain address
    std::vector<UniverseManagerListener*> m_listeners;  // not owned
    bool m_asked = false;
};
