#pragma once
// The featured banners: a list kept in a cache file ("Banners" with "banner" entries, each with
// its attributes) that the server's start reply refreshes. The application owns one. Main thread
// only, or the load stage before the main thread reads it.
//
// So far a banner is its attributes; nothing shows or downloads them yet.

#include <cstddef>
#include <map>
#include <string>
#include <vector>

class FeaturedManager {
public:
    using Banner = std::map<std::string, std::string>;  // attribute -> value

    FeaturedManager() = default;
    virtual ~FeaturedManager() = default;
    FeaturedManager(const FeaturedManager&) = delete;
    FeaturedManager& operator=(const FeaturedManager&) = delete;

    // The file loadCache reads and saveCache writes (a save-folder or data path).
    void setCacheFile(const std::string& path) { m_cacheFile = path; }
    const std::string& cacheFile() const { return m_cacheFile; }
    // Reads the cache file through the device in place of the list; the number of banners read
    // (0 for a missing or broken file, which leaves the list empty).
    std::size_t loadCache();
    // A banner list in place of the current one; text without banners empties it. False when the
    // text is not XML (the list is then left as it was).
    bool parseBanners(const std::string& text);
    // Writes the list to the cache file through the device's safe write; false when it failed.
    bool saveCache() const;

    const std::vector<Banner>& banners() const { return m_banners; }

private:
    std::string m_cacheFile;
    std::vector<Banner> m_banners;
};
