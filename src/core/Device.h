#pragma once
// The platform interface every subsystem asks for files, identity, links, prices and window state.
// One instance per process, installed by the program (Installed<Device>, see getDevice).

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

class SocialHandler;    // online services: the network whose login is asked for
class VertexBuffer;     // rendering: a buffer of vertices the renderer fills
class ofImage;          // kit: an image that loads pixels from a file
class VideoAdDelegate;  // promotion: told when a video ad starts and ends

// One entry of Device::listFolder.
struct FolderEntry {
    std::string name;
    std::string path;  // the folder path as the caller passed it
    bool isFolder = false;
};

// What the price operations read and write of a shop product; the shop's product record derives from it.
struct PricedProduct {
    virtual ~PricedProduct() = default;
    std::string productId;
    std::string priceText;
};

// The device's price record of one store product: the id and the price as display text
// ("$0.99"), filled by getPriceList.
struct InAppPriceInfo : PricedProduct {};

// One purchase the store reports when earlier purchases are restored.
struct RestoredPurchase {
    std::string product;
    std::string receipt;
};

// (product id, transaction id, success, error text)
using PurchaseCallback =
    std::function<void(const std::string&, const std::string&, bool, const std::string&)>;

// Query answers that need subsystems above the device; each device owns one set, which the
// application fills while it lives (Device::queryHooks). Unset hooks give the answers of a program
// without that subsystem.
struct DeviceQueryHooks {
    std::function<bool(const std::string& network)> isSocialConnected;  // "facebook", "twitter", "googleplus"
    std::function<bool()> isNoAdsInappVisible;
    std::function<bool()> currGameIsOver;
    std::function<int()> languagesNumber;
};

std::string gameTypeWord(int gameType);

class Device {
public:
    Device();
    virtual ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    virtual void exitApplication() = 0;
    virtual std::string generateGuid() = 0;
    virtual std::string getUDID() = 0;
    virtual std::string getPushToken() = 0;
    virtual std::string getVersion() = 0;
    // The build's source revision; "" when the build does not record one.
    virtual std::string getRevision() { return {}; }
    virtual std::string getRegion() = 0;
    virtual std::string getPlatform() = 0;
    virtual std::string getStore() = 0;
    virtual std::string getGameID() = 0;
    virtual std::string getShortGameID() = 0;
    virtual std::string getServerGameID() { return {}; }
    virtual std::string getGameIdSuffix() { return {}; }
    virtual std::string getDeviceDesc() = 0;
    virtual std::string getTimezone() = 0;
    virtual std::string getDeviceResolution() = 0;
    virtual int getDeviceType() = 0;  // 1 PC, 2 tablet, 3 phone
    virtual std::string getReviewLink() = 0;
    virtual void openUrl(const std::string& address) = 0;
    virtual void sendMail(const std::string& recipient, const std::string& subject, const std::string& body) = 0;
    virtual bool canSendMail() = 0;
    virtual bool canSendHTMLMail() = 0;
    virtual bool hasVideoAvail() { return true; }
    virtual bool hasNeededAdsAvail() { return true; }
    virtual bool hasNativeWaitIndicator() = 0;
    virtual bool hasSharingSupport();
    virtual void openLink(const std::string& link) = 0;
    virtual bool fileExists(const std::string& path) = 0;
    virtual bool cacheFileExists(const std::string& path) { return fileExists(path); }
    virtual bool dataFileExists(const std::string& path) = 0;
    // The read operations append to out.
    virtual bool readDataFile(const std::string& path, std::string& out) = 0;
    virtual bool readDocumentFile(const std::string& path, std::string& out) = 0;
    virtual bool readCacheFile(const std::string& path, std::string& out) { return readDocumentFile(path, out); }
    // Writes the whole file; every save of the program goes through here.
    virtual bool writeDocumentFile(const std::string& path, const std::string& data) = 0;
    virtual bool writeCacheFile(const std::string& path, const std::string& data) { return writeDocumentFile(path, data); }
    virtual bool deleteDocumentFile(const std::string& path) = 0;
    virtual bool deleteCacheFile(const std::string& path) { return deleteDocumentFile(path); }
    virtual bool listFolder(const std::string& folder, std::vector<FolderEntry>& entries) = 0;
    virtual std::vector<std::string> getLanguages() = 0;
    virtual bool getShareData(std::string& plainText, std::string& htmlText) = 0;
    virtual bool hasInApp() = 0;
    // Fills the price texts under the caller's lock (may be null), then calls done.
    virtual void getPriceList(std::vector<PricedProduct*>& products, std::recursive_mutex* lock,
                              std::function<void()> done) = 0;
    virtual int isPriceListRetrived() = 0;  // 0 the price list is there, 2 it is not
    // Appends the store's earlier purchases to restored under the caller's lock (may be null),
    // then calls done with 1 when the store answered, 0 when it failed.
    virtual void retrievePurchases(std::vector<RestoredPurchase>& restored, std::recursive_mutex* lock,
                                   std::function<void(int)> done) = 0;
    virtual bool hasBankLayout() = 0;
    virtual void showBank() = 0;
    virtual bool hasInAppSupport() = 0;
    virtual bool hasNonConsumableInApps() = 0;
    virtual InAppPriceInfo getInAppInfo(const std::string& /*productId*/) { return {}; }
    virtual bool buyInApp(const std::string& productId, PurchaseCallback callback) = 0;
    // The player has just said yes to this purchase in the game's own box, and the next
    // buyInApp of it follows: a store that would ask once more (the emulated one) does not.
    virtual void notePurchaseAsked(const std::string& /*productId*/) {}
    virtual void consumeInApp(const std::string& productId, const std::string& transactionId, PurchaseCallback callback) = 0;
    virtual void finishInAppTransaction(const std::string& /*productId*/, const std::string& /*receipt*/) {}
    virtual int getInitialGameType() = 0;
    virtual int getGameType() = 0;
    virtual int getAppearanceVersionType() { return getGameType(); }
    virtual void setGameType(int type) = 0;
    virtual void socialLogin(SocialHandler* handler) = 0;
    virtual void rateGame() = 0;
    virtual bool hasTwitterSupport() = 0;
    virtual bool hasFacebookSupport() = 0;
    virtual bool hasGooglePlusSupport() = 0;
    virtual bool hasWinShareSupport() = 0;
    virtual std::string getStoreLink() = 0;
    virtual std::string getFullMarketLink() = 0;
    virtual void logAnalyticsEvent(const std::string& name, const std::string& parameters) = 0;
    virtual bool loadPlatformImage(const std::string& path, bool flag, ofImage* image) = 0;
    virtual std::string getLinkByName(const std::string& name) = 0;
    virtual bool hasRemoteNotifications() = 0;
    virtual void setRemoteNotificationsEnabled(bool enabled) = 0;
    virtual bool isRemoteNotificationsEnabled() = 0;
    virtual std::string getGiftLink() = 0;
    virtual bool hasLocalNotifications() = 0;
    virtual void scheduleLocalNotification(const std::string& message, const std::string& confirmText, int delaySeconds) = 0;
    virtual void cancelLocalNotifications() = 0;
    virtual bool hasSocialNetwork() = 0;
    virtual bool hasSystemAchievementsScreen() = 0;
    virtual bool hasSystemLeaderboardsScreen() = 0;
    virtual bool hasLeaderboard() = 0;
    virtual bool canPlayMusic() = 0;
    virtual std::string getStatisticsExtraParams() = 0;
    virtual std::string getMarketLink() = 0;
    virtual std::string getInviteImageUrl() = 0;
    virtual std::string getAllQuenlixGamesLink() = 0;
    virtual std::string getZSLink() = 0;
    virtual std::string getZFLink() = 0;
    virtual std::string getZCLink() = 0;
    virtual std::string getZLLink() = 0;
    virtual std::string getZNLink() = 0;
    virtual std::string getAllGamesPageLink() = 0;
    virtual std::string getZSFreeLink() = 0;
    virtual std::string getZFFreeLink() = 0;
    virtual std::string getZCFreeLink() = 0;
    virtual std::string getZLFreeLink() = 0;
    virtual std::string getZNFreeLink() = 0;
    virtual std::string getAllGamesPageFreeLink() = 0;
    virtual std::string getPlistLink(const std::string& key);
    virtual bool hasPendingItems() = 0;
    virtual int getPendingCount() = 0;
    virtual bool hasVibrationSupport() { return false; }
    virtual VertexBuffer* createVertexBuffer(int capacity) = 0;  // owned by the caller; null for 0
    virtual bool isVideoAdAvailable() = 0;
    virtual bool playVideoAd(const std::string& path, VideoAdDelegate* delegate, int mode);
    virtual bool canDetectInstalledGames() = 0;
    virtual bool isGameInstalled(const std::string& platformGameId) = 0;
    virtual bool hasFullscreenSupport() = 0;
    virtual bool isFullscreen() = 0;
    virtual void toggleFullscreen() = 0;
    virtual std::string getClipboardText() = 0;
    virtual void setClipboardText(const std::string& text) = 0;
    virtual bool createFolder(const std::string& path) = 0;
    virtual bool removeFolder(const std::string& path) = 0;
    virtual bool isDownloadAllowed() = 0;
    virtual void reportPurchase(const PricedProduct& /*product*/, const std::string& /*priceText*/, float /*price*/,
                                const std::string& /*receipt*/) {}
    virtual bool hasNativeExit() { return false; }
    virtual void nativeExit() {}
    virtual std::string getOSVersion() { return {}; }

    // Answers a data-driven query by getter name ("getUDID", "getDeviceType" ...); "" for an unknown name.
    std::string queryByName(const std::string& name);
    bool hasQuery(const std::string& name) const { return m_queries.count(name) != 0; }

    // The player's video-ad provider asked by playVideoAd; not owned, may be null.
    void setVideoAdProvider(Device* provider) { m_videoAdProvider = provider; }
    const std::set<std::string>& tags() const { return m_tags; }
    void addTag(const std::string& tag) { m_tags.insert(tag); }

    // The current game type as its upper-case word, as the request API sends it.
    std::string getGameTypeText() { return gameTypeWord(getGameType()); }

    // The answers of the parts above the device; empty until the application fills them.
    DeviceQueryHooks& queryHooks() { return m_queryHooks; }

private:
    using Reader = std::function<std::string(Device&)>;
    void fillQueryTable();

    std::map<std::string, Reader> m_queries;
    Device* m_videoAdProvider = nullptr;  // not owned
    std::set<std::string> m_tags;
    DeviceQueryHooks m_queryHooks;
};

// The word of a game type, upper case ("PAID" for 4, "F2P" for 16); "UNKNOWN" for other bits.
std::string gameTypeWord(int gameType);
// The bits of a game-type word, compared without case ("paid" gives 4); 0 for an unknown word.
int gameTypeFromString(const std::string& word);

// Digits of a price text read as a whole number ("$4.99" gives 499; 0 without digits).
int priceDigitsValue(const std::string& priceText);
// Digits and points of a price text read as a number ("0.99 USD" gives 0.99; 0 without digits).
float priceNumberValue(const std::string& priceText);

// The process-wide device (Installed<Device>); null until the program installs one. Not owned by
// the caller.
Device* getDevice();
// The entries of a folder through the installed device, ordered by name, so that what depends on
// the order (which file wins a duplicate key) never depends on the file system. Empty when there
// is no device or the folder cannot be listed.
std::vector<FolderEntry> listFolderByName(const std::string& folder);
