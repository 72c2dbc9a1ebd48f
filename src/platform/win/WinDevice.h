#pragma once
// The desktop device: files and folders of the local disk, identity of this machine, links of the
// maker's sites, a fixed price list and an emulated purchase. The window, the application and the
// other parts above it are reached through WinDevice::hooks(). Main thread, except where noted.

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/FolderExchanger.h"
#include "core/Device.h"
#include "platform/host/DesktopNotifications.h"
#include "core/DialogDelegate.h"
#include "core/Event.h"
#include "kit/ofxThread.h"
#include "platform/win/DesktopDeviceHooks.h"

class Config;

// Addresses of the maker's web presence.
namespace device_links {
inline constexpr const char* kMakerSite = "http://www.quenlix.example";
inline constexpr const char* kPortal = "http://www.glimmerchest.example/games/zibble-sky";  // store, full market, gift
}  // namespace device_links

// Listener of the rewards service: subscribed to its two events, ignores every event here.
class LootsieImpl : public EventListener {
public:
    static LootsieImpl& instance();
    ~LootsieImpl() override;
    bool onEvent(Event* event) override;
    void enable();
    bool isEnabled() const { return m_enabled; }

private:
    LootsieImpl() = default;
    bool m_enabled = false;
};

// Turns the answer of the purchase confirmation box into the purchase result. Made with new for
// one box; deletes itself when the box closes.
class WinDevice;

class WinBuyInApp : public DialogDelegate {
public:
    // messageBoxes: how the box answers; null: every answer is a cancel. Not owned.
    WinBuyInApp(PurchaseCallback callback, std::string productId, const MessageBoxQuery* messageBoxes = nullptr);
    // Main thread. The first (left) button: success with transaction id "<seconds>_<product>";
    // any other answer: failure "User Canceled" with an empty transaction id. Once only; the
    // device that owns the box lets it go afterwards.
    void dialogDidClose(Dialog* dialog, int dialogId) override;
    // The same for a result code (kMessageBoxLeft for the first button).
    void reportResult(int result);
    bool isAnswered() const { return !m_callback; }

private:
    PurchaseCallback m_callback;  // empty once the answer is reported
    std::string m_productId;
    const MessageBoxQuery* m_messageBoxes;
};

// The emulated purchase's thread: waits 200 ms, then hands the confirmation box to the main thread.
class AsyncBuyInApp : public ofxThread {
public:
    // device: the device that shows the box; the box is not shown once it is gone.
    AsyncBuyInApp(std::weak_ptr<WinDevice*> device, std::string productId, PurchaseCallback callback);
    ~AsyncBuyInApp() override;

protected:
    void threadedFunction() override;

private:
    std::weak_ptr<WinDevice*> m_device;
    std::string m_productId;
    PurchaseCallback m_callback;
};

// Ends the application through the installed device whatever the answer of its dialog; the
// device keeps the one of the run (WinDevice::exitDelegate).
class ExitDelegate : public DialogDelegate {
public:
    void dialogDidClose(Dialog* dialog, int dialogId) override;
};

class WinDevice : public Device, public FolderExchanger {
public:
    // hooks: what the parts above the device supply, filled by the start-up (may be filled after
    // the device is made). Not owned; it outlives the device. Null: a set with none.
    explicit WinDevice(const DesktopDeviceHooks* deviceHooks = nullptr);
    ~WinDevice() override;

    const DesktopDeviceHooks& hooks() const;

    // Names the folder that keeps the player's saves in the variable's value; a run of its own
    // (a test, a portable copy) sets it.
    static constexpr const char* kSaveFolderVariable = "ZIBBLESKY_SAVE_FOLDER";
    static constexpr const char* kProgramFolder = "zibblesky";
    // The player's save folder: $ZIBBLESKY_SAVE_FOLDER when set and not empty, else "zibblesky"
    // in the user's data folder (host::userDataFolder); "temp" of the working folder when no home
    // folder is known.
    static std::string playerSaveFolder();
    // The same rule over given values ("" for unset).
    static std::string playerSaveFolder(const std::string& override, const std::string& userDataFolder);

    void exitApplication() override;
    // A delegate for a box whose closing ends the application; lives as long as the device.
    DialogDelegate& exitDelegate() { return m_exitDelegate; }
    std::string generateGuid() override;
    std::string getUDID() override;
    std::string getPushToken() override { return {}; }
    std::string getVersion() override { return m_version; }
    std::string getRegion() override { return "RU"; }
    std::string getPlatform() override { return m_platform; }
    std::string getStore() override { return "GLIMMERCHEST"; }
    std::string getGameID() override { return "ZibbleSky"; }
    std::string getShortGameID() override { return "zs"; }
    std::string getDeviceDesc() override { return "PC"; }
    std::string getTimezone() override { return "0"; }
    std::string getDeviceResolution() override;
    int getDeviceType() override { return 1; }
    std::string getReviewLink() override { return {}; }
    // Only http, https and mailto addresses reach the desktop's opener; others are refused and logged.
    void openUrl(const std::string& address) override;
    // A mailto address with the subject and body percent-encoded.
    void sendMail(const std::string& recipient, const std::string& subject, const std::string& body) override;
    bool canSendMail() override { return true; }
    bool canSendHTMLMail() override { return false; }
    bool hasNativeWaitIndicator() override { return false; }
    void openLink(const std::string& link) override { openUrl(link); }
    bool fileExists(const std::string& path) override;
    bool dataFileExists(const std::string& path) override;
    bool readDataFile(const std::string& path, std::string& out) override;
    bool readDocumentFile(const std::string& path, std::string& out) override;
    // The safe write: the old file survives any failure, which answers false.
    bool writeDocumentFile(const std::string& path, const std::string& data) override;
    bool deleteDocumentFile(const std::string& path) override;
    // Appends the entries of the folder (names beginning with '.' skipped), sorted by name.
    bool listFolder(const std::string& folder, std::vector<FolderEntry>& entries) override;
    std::vector<std::string> getLanguages() override { return {"EN"}; }
    bool getShareData(std::string& plainText, std::string& htmlText) override;
    bool hasInApp() override { return false; }
    void getPriceList(std::vector<PricedProduct*>& products, std::recursive_mutex* lock,
                      std::function<void()> done) override;
    int isPriceListRetrived() override;
    void retrievePurchases(std::vector<RestoredPurchase>& products, std::recursive_mutex* lock,
                           std::function<void(int)> done) override;
    bool hasBankLayout() override { return false; }
    void showBank() override {}
    bool hasInAppSupport() override { return false; }
    bool hasNonConsumableInApps() override { return false; }
    // Emulated: true when started; the result arrives when the player answers the box.
    bool buyInApp(const std::string& productId, PurchaseCallback callback) override;
    void consumeInApp(const std::string& productId, const std::string& transactionId,
                      PurchaseCallback callback) override;
    void finishInAppTransaction(const std::string&, const std::string&) override {}
    int getInitialGameType() override { return m_initialGameType; }
    int getGameType() override { return m_gameType; }
    int getAppearanceVersionType() override { return getGameType(); }
    void setGameType(int type) override { m_gameType = type; }
    void socialLogin(SocialHandler* handler) override;
    void rateGame() override {}
    bool hasTwitterSupport() override { return false; }
    // A browser, a display and the application id (hooks().hasFacebookSupport).
    bool hasFacebookSupport() override;
    bool hasGooglePlusSupport() override { return true; }
    bool hasWinShareSupport() override { return true; }
    std::string getStoreLink() override { return device_links::kPortal; }
    std::string getFullMarketLink() override { return device_links::kPortal; }
    void logAnalyticsEvent(const std::string&, const std::string&) override {}
    bool loadPlatformImage(const std::string& path, bool flag, ofImage* image) override;
    std::string getLinkByName(const std::string& name) override;
    bool hasRemoteNotifications() override { return true; }
    void setRemoteNotificationsEnabled(bool enabled) override { m_remoteNotifications = enabled; }
    bool isRemoteNotificationsEnabled() override { return m_remoteNotifications; }
    std::string getGiftLink() override { return device_links::kPortal; }
    // From the desktop's notification service (asked once; none, or no session bus: false, logged
    // once). A reminder shows at its time while the program runs, its confirm action restores the
    // window; a cancel drops the waiting ones and closes the shown ones.
    bool hasLocalNotifications() override;
    void scheduleLocalNotification(const std::string& message, const std::string& confirmText, int delaySeconds) override;
    void cancelLocalNotifications() override;
    host::DesktopNotifications& desktopNotifications() { return m_desktopNotifications; }
    bool hasSocialNetwork() override { return false; }
    bool hasSystemAchievementsScreen() override { return false; }
    bool hasSystemLeaderboardsScreen() override { return false; }
    bool hasLeaderboard() override { return true; }
    bool canPlayMusic() override { return true; }
    std::string getStatisticsExtraParams() override { return {}; }
    std::string getMarketLink() override { return {}; }
    std::string getInviteImageUrl() override { return {}; }
    std::string getAllQuenlixGamesLink() override { return device_links::kMakerSite; }
    std::string getZSLink() override;
    std::string getZFLink() override;
    std::string getZCLink() override;
    std::string getZLLink() override;
    std::string getZNLink() override;
    std::string getAllGamesPageLink() override;
    std::string getZSFreeLink() override { return getZSLink(); }
    std::string getZFFreeLink() override { return getZFLink(); }
    std::string getZCFreeLink() override { return getZCLink(); }
    std::string getZLFreeLink() override { return getZLLink(); }
    std::string getZNFreeLink() override { return getZNLink(); }
    std::string getAllGamesPageFreeLink() override { return getAllGamesPageLink(); }
    bool hasPendingItems() override { return getPendingCount() > 0; }
    int getPendingCount() override { return 0; }
    VertexBuffer* createVertexBuffer(int capacity) override;
    bool isVideoAdAvailable() override { return false; }
    bool canDetectInstalledGames() override { return true; }
    bool isGameInstalled(const std::string&) override { return false; }
    bool hasFullscreenSupport() override { return true; }
    bool isFullscreen() override;
    // The window's switch, then the setting "Windowed" of the settings store.
    void toggleFullscreen() override;
    std::string getClipboardText() override;
    void setClipboardText(const std::string& text) override;
    bool createFolder(const std::string& path) override;
    bool removeFolder(const std::string& path) override;
    bool exchangeFolders(const std::string& first, const std::string& second) override;
    bool isDownloadAllowed() override { return true; }
    std::string getOSVersion() override;

    virtual void minimizeWindow();
    virtual void maximizeWindow();
    virtual void initGameType(int type);

    // Starts a program with its arguments, without a shell; true when it started.
    using Launcher = std::function<bool(const std::string& program, const std::vector<std::string>& arguments)>;
    // Replaces how openUrl starts the opener (tests record instead of starting).
    void setLauncher(Launcher launcher) { m_launcher = std::move(launcher); }

    // Shows the purchase confirmation box for a product; main thread. Without an application to
    // show it, the purchase is reported as cancelled. The device owns the box until it is
    // answered: a device destroyed first takes its boxes out of the queue.
    void showPurchaseBox(const std::string& productId, PurchaseCallback callback);

protected:
    // The installed application's settings store, or null.
    static Config* settings();
    // The login of the handler's network, on the main thread.
    void runSocialLogin(SocialHandler* handler);

private:
    void reapFinishedPurchases();

    ExitDelegate m_exitDelegate;

    int m_gameType = 4;
    int m_initialGameType = 4;
    bool m_remoteNotifications = true;
    host::DesktopNotifications m_desktopNotifications{"Zibble Sky"};
    bool m_notificationsLogged = false;
    const DesktopDeviceHooks* m_hooks;  // not owned; may be null
    std::thread::id m_mainThread;
    std::string m_version = "3.1.35";
    std::string m_platform = "windows";
    Launcher m_launcher;
    std::vector<std::unique_ptr<AsyncBuyInApp>> m_purchases;  // running or finished purchase threads
    std::vector<std::unique_ptr<WinBuyInApp>> m_purchaseBoxes;  // shown or waiting; answered ones go later
    // Tasks posted to the main thread hold a weak reference: they do nothing once this is gone.
    std::shared_ptr<WinDevice*> m_self = std::make_shared<WinDevice*>(this);
};
