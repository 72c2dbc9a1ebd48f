#pragma once
// The featured banners: pictures with a link that the server's start reply lists. The manager
// keeps the records by id, their display order (by priority) and a cache file, downloads the
// remote pictures into the cache folder and hands the widget (FeaturedImage) one banner at a time,
// keeping a clicked one away for a day. The promo feature owns one for the run; the widget reaches
// it through its widget host (WidgetHost::service<FeaturedManager>). Main thread only: download news come
// through the download manager, which hands them to the main thread; loadCache may run on the
// loader thread before the main thread reads the manager.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "online/net/DownloadManager.h"

struct FeaturedBanner {
    std::string id;      // key; a banner without id is dropped when a list is read
    std::string target;  // kept and cached; nothing reads it
    std::string url;     // opened on a click (http and https only)
    std::int32_t priority = 10000;  // display order, lower first; not cached
    // A remote address (isHttpAddress) or an image name of the data folder; in a copy handed out by
    // nextBanner, the local path of the picture ("" when a remote name is no usable picture name).
    std::string image;
    std::int32_t reward = 0;  // kept and cached; nothing reads it
    bool imageMissing = false;  // the widget could not load the picture; in no file
    std::uint32_t clickTime = 0;  // seconds since 1970 of the last click; 0: never; "click" in the cache
    // In a copy of a remote banner at a screen scale above 1: the plain picture's local path, tried
    // when the scaled one does not load; "" otherwise.
    std::string plainImage;
    // In a copy of a banner whose picture is of the data folder: its name, which the widget loads
    // by name (the resolution folders' fallbacks apply); "" otherwise.
    std::string dataImage;
};

// What the manager takes of the application; unset functions answer as a program without that part.
struct FeaturedHooks {
    // The frame's clock, seconds since 1970.
    std::function<std::int64_t()> now;
    // The screen scaler's factor (ScreenScaler::scaleFactor); unset: 1.
    std::function<float()> scaleFactor;
    // A file of the cache folder ("b.png" -> "<save folder>/cache/b.png").
    std::function<std::string(const std::string&)> cachePath;
    // An image name of the data folder -> its path in the chosen resolution (Application::getImagePath).
    std::function<std::string(const std::string&)> imagePath;
    // The download manager; unset or null: no download is made.
    std::function<DownloadManager*()> downloads;
    // The cache folder as the download manager names it (relative to the save folder).
    std::string downloadPrefix = "cache/";
};

// The text begins with "http" and holds "://".
bool isHttpAddress(const std::string& text);
// "@<whole part of the factor>x" before the last "." of the name when the factor is above 1 and the
// name holds a "."; else the name. 2.0 gives "@2x", 1.5 gives "@1x".
std::string scaledImageName(const std::string& name, float scaleFactor);
// The file a remote banner picture is cached under: the address's last part reduced to letters,
// digits, ".", "-" and "_"; "" unless it ends in ".png", ".jpg" or ".jpeg".
std::string featuredPictureName(const std::string& address);

class FeaturedManager : public DownloadManagerDelegate {
public:
    static constexpr std::uint32_t kClickPause = 86400;  // s a clicked banner stays away

    FeaturedManager() = default;
    ~FeaturedManager() override;
    FeaturedManager(const FeaturedManager&) = delete;
    FeaturedManager& operator=(const FeaturedManager&) = delete;

    void setHooks(FeaturedHooks hooks) { m_hooks = std::move(hooks); }

    // The file loadCache reads and saveCache writes (a save-folder or data path).
    void setCacheFile(const std::string& path) { m_cacheFile = path; }
    const std::string& cacheFile() const { return m_cacheFile; }
    // Reads the cache file (the device's cache read, else its data read) and parses it as a cache;
    // a file that cannot be read changes nothing. The number of records afterwards.
    std::size_t loadCache();
    // The banners of the text replace the display order ("Banners"' children, else top-level
    // "banner" elements, else "result"'s children); a text with none, or no XML, empties the
    // records and the order. "click" is read only from a cache. A record that exists keeps its
    // clickTime and imageMissing when the list comes from the server. The number of entries in
    // the order.
    std::size_t parseBanners(const std::string& text, bool fromCache = false);
    // One line per banner of the order, values escaped as XML attributes, written whole through
    // the device's safe write; false when it failed.
    bool saveCache() const;
    // The cache file's text.
    std::string cacheText() const;
    // Asks for every remote picture of every record (at the screen scale), again each call.
    void downloadBannerImages();

    // The next banner to show after the last one handed out, cyclically: one clicked more than a
    // day ago or never and whose picture did not fail. A copy with local picture paths; an empty
    // id when there is none.
    FeaturedBanner nextBanner();
    // The banner last handed out was clicked now: it stays away for a day (cached at once).
    void registerClick();
    // The widget could not load the picture of the banner last handed out.
    void markSelectedImageMissing();

    const std::map<std::string, FeaturedBanner>& banners() const { return m_banners; }
    const std::vector<std::string>& order() const { return m_order; }
    // Requested address -> the record's plain address, for each picture download in flight.
    const std::map<std::string, std::string>& downloads() const { return m_downloads; }

    // DownloadManagerDelegate; main thread.
    void downloadFinished(const std::string& address, const std::string& localPath) override;
    void downloadFailed(const std::string& address, const std::string& message) override;
    void downloadAnswered(const std::string& address, int status, const std::string& message) override;

private:
    std::int64_t now() const { return m_hooks.now ? m_hooks.now() : 0; }
    float scale() const { return m_hooks.scaleFactor ? m_hooks.scaleFactor() : 1.0f; }
    std::string cachePath(const std::string& name) const;
    DownloadManager* downloadManager() const { return m_hooks.downloads ? m_hooks.downloads() : nullptr; }
    // Asks the download manager for the address, saved under its picture name; false when refused.
    bool request(const std::string& address);

    FeaturedHooks m_hooks;
    std::string m_cacheFile;
    std::map<std::string, FeaturedBanner> m_banners;
    std::vector<std::string> m_order;
    std::size_t m_current = 0;  // where nextBanner looks from; m_order.size() = start again
    std::map<std::string, std::string> m_downloads;
    std::string m_selected;  // id of the record last handed out; "" none
    bool m_asked = false;    // a download was asked of the download manager (removeDelegate at the end)
};
