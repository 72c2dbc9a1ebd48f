/*
 * Stands in for the real device by answering from public fields and writing down what it was asked
 * to do. A test sets the fields, runs the code under test, then reads the recording lists and
 * counters. Getters read their field at the moment of the call, so a change made halfway through a
 * test shows at once. Other answers are fixed constants, which a test can change only by
 * overriding the method in a subclass. Callbacks that are answered at all run inside the call
 * itself, so nothing arrives later.
 */
#pragma once
// A device for tests: files live in memory, identity and capabilities come from fields the test sets,
// and every call that would reach the outside world is recorded instead.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/Device.h"
#include "core/Installed.h"

namespace zs::test {

// Nothing here takes a lock for the device's own state, so the fields and the calls belong on one
// thread. The recording lists only grow: a test that checks one step should clear them or compare
// sizes before and after.
class MemoryDevice : public Device {
public:
    MemoryDevice() = default;

    // Files by path; data files (read-only game data) and documents (the save folder) apart.
    std::map<std::string, std::string> dataFiles;
    // Only this map is changed by writeDocumentFile, deleteDocumentFile and removeFolder. A path
    // may be in both maps, and then each read method sees its own copy.
    std::map<std::string, std::string> documents;
    bool failWrites = false;  // writeDocumentFile answers false and keeps the old content
    // Deleting a document leaves its count, so a file written, deleted and written again stands at
    // 2.
    std::map<std::string, int> writeCounts;  // writes that went through, by path
    int writeAttempts = 0;    // calls of writeDocumentFile, failed ones included

    std::string udid = "test-udid";
    std::string version = "3.1.58";
    std::string region = "RU";
    std::string platform = "windows";
    std::string store = "GLIMMERCHEST";
    std::string gameId = "ZibbleSky";
    std::string shortGameId = "zs";
    std::string resolution = "1366x768";
    std::string clipboard;
    std::string pushToken;
    std::string reviewLink;
    std::string giftLink;
    std::string fullMarketLink;
    std::vector<std::string> languages{"EN"};
    int deviceType = 1;
    int gameType = 4;
    // Separate from hasInApp, which stays false whatever this is set to.
    bool inApp = false;  // hasInAppSupport
    // Not touched by setGameType, so after setGameType(2) the initial type is still 4 while
    // gameType is 2.
    int initialGameType = 4;
    // The switch the code under test turns on and off; hasRemote below says whether the feature
    // exists at all. Neither changes the other.
    bool remoteNotifications = true;
    bool hasRemote = true;
    bool localNotifications = false;  // hasLocalNotifications
    // A message "Hi" with confirm "OK" and a delay of 60 is kept as "Hi|OK|60". Cancelling raises
    // notificationCancels but leaves these entries in place, so a test can still see what had been
    // scheduled.
    std::vector<std::string> scheduled;  // "message|confirm|delay seconds" of every scheduleLocalNotification
    int notificationCancels = 0;
    bool fullscreen = false;
    bool twitter = false, facebook = false, googlePlus = false, winShare = false;
    // Setting this back to 0 makes generateGuid repeat its earlier ids.
    int guidCounter = 0;

    std::vector<std::string> openedUrls;  // every openUrl and openLink, in order
    std::vector<std::string> mails;       // "to|subject|body"
    bool exitRequested = false;
    std::vector<std::string> analyticsEvents;  // "name|parameters" of every logAnalyticsEvent

    // Only raises the flag and returns, so the code after the call still runs, unlike a real exit.
    void exitApplication() override { exitRequested = true; }
    std::string generateGuid() override;
    std::string getUDID() override { return udid; }
    std::string getPushToken() override { return pushToken; }
    std::string getVersion() override { return version; }
    std::string getRegion() override { return region; }
    std::string getPlatform() override { return platform; }
    std::string getStore() override { return store; }
    std::string getGameID() override { return gameId; }
    std::string getShortGameID() override { return shortGameId; }
    std::string getDeviceDesc() override { return "PC"; }
    std::string getTimezone() override { return "0"; }
    std::string getDeviceResolution() override { return resolution; }
    int getDeviceType() override { return deviceType; }
    std::string getReviewLink() override { return reviewLink; }
    void openUrl(const std::string& address) override { openedUrls.push_back(address); }
    void sendMail(const std::string& to, const std::string& subject, const std::string& body) override {
        mails.push_back(to + "|" + subject + "|" + body);
    }
    bool canSendMail() override { return true; }
    bool canSendHTMLMail() override { return false; }
    bool hasNativeWaitIndicator() override { return false; }
    // Goes through openUrl, so a subclass that overrides openUrl sees both kinds of call.
    void openLink(const std::string& link) override { openUrl(link); }
    // Looks in both maps, while dataFileExists answers for data files alone: a saved document
    // exists for this call but not for that one.
    bool fileExists(const std::string& path) override { return documents.count(path) || dataFiles.count(path); }
    bool dataFileExists(const std::string& path) override { return dataFiles.count(path) != 0; }
    bool readDataFile(const std::string& path, std::string& out) override;
    bool readDocumentFile(const std::string& path, std::string& out) override;
    bool writeDocumentFile(const std::string& path, const std::string& data) override;
    // True only when a document was there to remove; a data file of the same path stays, so
    // fileExists may still say yes afterwards.
    bool deleteDocumentFile(const std::string& path) override { return documents.erase(path) != 0; }
    bool listFolder(const std::string& folder, std::vector<FolderEntry>& entries) override;
    std::vector<std::string> getLanguages() override { return languages; }
    // Replaces both strings, unlike the file readers, which append to theirs.
    bool getShareData(std::string& plain, std::string& html) override {
        plain = "share";
        html = "<html><body>share</body></html>";
        return true;
    }
    bool hasInApp() override { return false; }
    void getPriceList(std::vector<PricedProduct*>& products, std::recursive_mutex* lock,
                      std::function<void()> done) override;
    int isPriceListRetrived() override { return 0; }
    void retrievePurchases(std::vector<RestoredPurchase>&, std::recursive_mutex*, std::function<void(int)> done) override {
        // Reports 1 at once and adds nothing to the purchase list, whose parameter is left
        // unnamed.
        if (done) done(1);
    }
    bool hasBankLayout() override { return false; }
    void showBank() override {}
    bool hasInAppSupport() override { return inApp; }
    bool hasNonConsumableInApps() override { return false; }
    // Accepts the purchase but never calls the callback, so code that waits for it stays in its
    // waiting state.
    bool buyInApp(const std::string&, PurchaseCallback) override { return true; }
    void consumeInApp(const std::string& id, const std::string& tx, PurchaseCallback cb) override {
        // Answers success at once with the caller's own id and transaction and an empty last
        // argument.
        if (cb) cb(id, tx, true, "");
    }
    int getInitialGameType() override { return initialGameType; }
    int getGameType() override { return gameType; }
    void setGameType(int type) override { gameType = type; }
    // Records the login asked for; a test may answer it (onSocialLogin), the window would.
    void socialLogin(SocialHandler* handler) override {
        // Recorded before the answer, so onSocialLogin already finds this handler at the end of
        // socialLogins. Without an onSocialLogin the login simply stays unanswered.
        socialLogins.push_back(handler);
        if (onSocialLogin) onSocialLogin(handler);
    }
    // Plain pointers that the device neither owns nor deletes; one may be used only while its
    // handler lives.
    std::vector<SocialHandler*> socialLogins;
    std::function<void(SocialHandler*)> onSocialLogin;
    void rateGame() override {}
    bool hasTwitterSupport() override { return twitter; }
    bool hasFacebookSupport() override { return facebook; }
    bool hasGooglePlusSupport() override { return googlePlus; }
    bool hasWinShareSupport() override { return winShare; }
    // Shares its field with getFullMarketLink, so a test can't give the two different values.
    std::string getStoreLink() override { return fullMarketLink; }
    std::string getFullMarketLink() override { return fullMarketLink; }
    void logAnalyticsEvent(const std::string& name, const std::string& parameters) override {
        analyticsEvents.push_back(name + "|" + parameters);
    }
    // Says the image was loaded without touching it, so the caller keeps whatever the image held
    // before.
    bool loadPlatformImage(const std::string&, bool, ofImage*) override { return true; }
    // Echoes the name, which lets a test see in openedUrls which link was asked for.
    std::string getLinkByName(const std::string& name) override { return name; }
    bool hasRemoteNotifications() override { return hasRemote; }
    void setRemoteNotificationsEnabled(bool on) override { remoteNotifications = on; }
    bool isRemoteNotificationsEnabled() override { return remoteNotifications; }
    std::string getGiftLink() override { return giftLink; }
    bool hasLocalNotifications() override { return localNotifications; }
    void scheduleLocalNotification(const std::string& message, const std::string& confirm, int delay) override {
        scheduled.push_back(message + "|" + confirm + "|" + std::to_string(delay));
    }
    void cancelLocalNotifications() override { ++notificationCancels; }
    bool hasSocialNetwork() override { return false; }
    bool hasSystemAchievementsScreen() override { return false; }
    bool hasSystemLeaderboardsScreen() override { return false; }
    bool hasLeaderboard() override { return true; }
    bool canPlayMusic() override { return true; }
    std::string getStatisticsExtraParams() override { return {}; }
    std::string getMarketLink() override { return {}; }
    std::string getInviteImageUrl() override { return {}; }
    std::string getAllQuenlixGamesLink() override { return "http://games.test"; }
    std::string getZSLink() override { return "http://games.test/zs"; }
    std::string getZFLink() override { return "http://games.test/zf"; }
    std::string getZCLink() override { return "http://games.test/zc"; }
    std::string getZLLink() override { return "http://games.test/zl"; }
    std::string getZNLink() override { return "http://games.test/zn"; }
    std::string getAllGamesPageLink() override { return "http://games.test/all"; }
    // The free links below repeat the matching full ones through the virtual getters, so
    // overriding getZSLink changes this answer too.
    std::string getZSFreeLink() override { return getZSLink(); }
    std::string getZFFreeLink() override { return getZFLink(); }
    std::string getZCFreeLink() override { return getZCLink(); }
    std::string getZLFreeLink() override { return getZLLink(); }
    std::string getZNFreeLink() override { return getZNLink(); }
    std::string getAllGamesPageFreeLink() override { return getAllGamesPageLink(); }
    bool hasPendingItems() override { return false; }
    int getPendingCount() override { return 0; }
    // No graphics memory stands behind this device, so callers get a null buffer.
    VertexBuffer* createVertexBuffer(int) override { return nullptr; }
    bool isVideoAdAvailable() override { return false; }
    bool canDetectInstalledGames() override { return true; }
    bool isGameInstalled(const std::string&) override { return false; }
    bool hasFullscreenSupport() override { return true; }
    bool isFullscreen() override { return fullscreen; }
    void toggleFullscreen() override { fullscreen = !fullscreen; }
    std::string getClipboardText() override { return clipboard; }
    void setClipboardText(const std::string& text) override {
        // An empty text is ignored: with "abc" on the clipboard, setting "" leaves "abc".
        if (!text.empty()) clipboard = text;
    }
    bool createFolder(const std::string& path) override;
    bool removeFolder(const std::string& path) override;
    bool isDownloadAllowed() override { return true; }
    std::string getOSVersion() override { return "linux 6.1"; }

    // Kept apart from the file maps: writing "saves/a.txt" adds no entry here, and listFolder
    // doesn't look here, so a folder created but still empty is not listed.
    std::vector<std::string> folders;  // created by createFolder

    // Copies every file below a folder on disk into dataFiles, under prefix + "/" + its relative path.
    void addDataTree(const std::string& diskFolder, const std::string& prefix);
};

// The repository's root folder (ZS_SOURCE_DIR, which the test runner sets; else ".").
std::string sourceDir();

// Installs a device as the process-wide one for a scope.
using ScopedDevice = Installed<Device>::Scope;

}  // namespace zs::test
