#include "platform/win/WinDevice.h"

#include <chrono>
#include <cstdlib>

#include "core/Config.h"
#include "core/Installed.h"
#include "core/ConfigKeys.h"
#include "core/EventNames.h"
#include "core/MainThreadQueue.h"
#include "core/Md5.h"
#include "core/StringUtils.h"
#include "core/IAppInterface.h"
#include "core/IApplication.h"
#include "kit/ofLog.h"
#include "platform/host/Clipboard.h"
#include "platform/host/Clock.h"
#include "platform/host/Files.h"
#include "platform/host/Identity.h"
#include "platform/host/Launch.h"
#include "platform/host/UserFolders.h"

namespace {

// Price texts of the emulated store, by position in the product list; "$99.99" from row 12 on.
const char* const kPriceRows[] = {
    "33.00\xD1\x80.", "66.00\xD1\x80.", "129.00\xD1\x80.", "329.00\xD1\x80.", "799.00\xD1\x80.",
    "1,690.00\xD1\x80.", "3,318.58\xD1\x80.", "$99.99", "$1.99", "$6.99", "$1.99", "$4.99",
};
constexpr const char* kPriceBeyondTable = "$99.99";

void shouldNotBeCalled(const char* operation) { ofLogf(OF_LOG_ERROR, "%s shouldn't be called", operation); }

}  // namespace

// --- LootsieImpl ---

LootsieImpl& LootsieImpl::instance() {
    static LootsieImpl listener;
    return listener;
}

LootsieImpl::~LootsieImpl() {
    if (EventManager::exists()) EventManager::instance().removeListenerFromAll(this);
}

bool LootsieImpl::onEvent(Event*) { return false; }

void LootsieImpl::enable() {
    m_enabled = true;
    EventManager::instance().addListener(kEventAchievement, this);
    EventManager::instance().addListener(kEventLootsieShow, this);
}

// --- The emulated purchase ---

WinBuyInApp::WinBuyInApp(PurchaseCallback callback, std::string productId, const MessageBoxQuery* messageBoxes)
    : m_callback(std::move(callback)), m_productId(std::move(productId)), m_messageBoxes(messageBoxes) {}

void WinBuyInApp::reportResult(int result) {
    if (!m_callback) return;
    PurchaseCallback callback = std::move(m_callback);
    m_callback = nullptr;
    if (result == kMessageBoxLeft) {
        std::string transaction = std::to_string(host::clock().wallSeconds()) + "_" + m_productId;
        callback(m_productId, transaction, true, "");
    } else {
        callback(m_productId, "", false, "User Canceled");
    }
}

void WinBuyInApp::dialogDidClose(Dialog* dialog, int /*dialogId*/) { reportResult(messageBoxResult(m_messageBoxes, dialog)); }

void ExitDelegate::dialogDidClose(Dialog*, int) {
    if (Device* device = getDevice()) device->exitApplication();
}

void WinDevice::showPurchaseBox(const std::string& productId, PurchaseCallback callback) {
    IAppInterface* ui = IAppInterface::instance();
    if (!ui) {
        ofLogError("WinDevice") << "no application to confirm the purchase of " << productId;
        WinBuyInApp(std::move(callback), productId).reportResult(kMessageBoxNone);
        return;
    }
    // Not inside a box's own close call: answered boxes are let go here.
    std::erase_if(m_purchaseBoxes, [](const std::unique_ptr<WinBuyInApp>& box) { return box->isAnswered(); });
    m_purchaseBoxes.push_back(std::make_unique<WinBuyInApp>(std::move(callback), productId, hooks().messageBoxes));
    ui->showMessageBox(m_purchaseBoxes.back().get(), 0, "BUY_THIS_INAPP_EMULATED", "MESSAGEBOX_YES", "MESSAGEBOX_NO");
}

AsyncBuyInApp::AsyncBuyInApp(std::weak_ptr<WinDevice*> device, std::string productId, PurchaseCallback callback)
    : m_device(std::move(device)), m_productId(std::move(productId)), m_callback(std::move(callback)) {}

AsyncBuyInApp::~AsyncBuyInApp() { waitForThread(); }

void AsyncBuyInApp::threadedFunction() {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // Boxes belong to the main thread: the box is shown at its next frame.
    postToMainThread([device = m_device, id = m_productId, cb = m_callback] {
        if (auto alive = device.lock()) (*alive)->showPurchaseBox(id, cb);
    });
}

// --- WinDevice ---

const DesktopDeviceHooks& WinDevice::hooks() const {
    static const DesktopDeviceHooks none;
    return m_hooks ? *m_hooks : none;
}

Config* WinDevice::settings() { return appConfig(); }

WinDevice::WinDevice(const DesktopDeviceHooks* deviceHooks)
    : m_hooks(deviceHooks), m_mainThread(std::this_thread::get_id()), m_launcher(host::spawnDetached) {
    LootsieImpl::instance().enable();
    if (hooks().setWindowTitle) hooks().setWindowTitle(getGameID());
    if (hooks().installPostProcess) hooks().installPostProcess();
}

WinDevice::~WinDevice() { m_purchases.clear(); }

void WinDevice::exitApplication() {
    if (hooks().leaveMainLoop) hooks().leaveMainLoop();
}

std::string WinDevice::generateGuid() { return host::randomGuid(); }

std::string WinDevice::getUDID() {
    std::string address = host::firstHardwareAddressText(host::listNetworkAdapters());
    return md5Hex(address.empty() ? "win32" : address);
}

std::string WinDevice::getDeviceResolution() {
    std::pair<int, int> size{0, 0};
    if (hooks().usableScreenSize) size = hooks().usableScreenSize();
    return std::to_string(size.first) + "x" + std::to_string(size.second);
}

void WinDevice::openUrl(const std::string& address) {
    if (!host::isOpenableAddress(address)) {
        ofLogError("WinDevice") << "refused to open an address that is not http, https or mailto";
        return;
    }
    if (hooks().recordOpenedLink) {
        hooks().recordOpenedLink(address);
        return;
    }
    if (!m_launcher || !m_launcher(host::kUrlOpener, {address}))
        ofLogError("WinDevice") << "cannot start " << host::kUrlOpener;
}

void WinDevice::sendMail(const std::string& recipient, const std::string& subject, const std::string& body) {
    openUrl("mailto:" + recipient + "?subject=" + urlEncode(subject) + "&body=" + urlEncode(body));
}

bool WinDevice::fileExists(const std::string& path) { return host::pathExists(path); }
bool WinDevice::dataFileExists(const std::string& path) { return host::pathExists(path); }

bool WinDevice::readDataFile(const std::string& path, std::string& out) { return host::readFileAppend(path, out); }
bool WinDevice::readDocumentFile(const std::string& path, std::string& out) { return host::readFileAppend(path, out); }

bool WinDevice::writeDocumentFile(const std::string& path, const std::string& data) {
    return host::writeFileAtomic(path, data);
}

bool WinDevice::deleteDocumentFile(const std::string& path) { return host::deleteFile(path); }

bool WinDevice::listFolder(const std::string& folder, std::vector<FolderEntry>& entries) {
    std::vector<host::DirEntry> found;
    if (!host::listFolder(folder, found)) return false;
    for (auto& e : found) entries.push_back(FolderEntry{e.name, folder, e.isFolder});
    return true;
}

bool WinDevice::getShareData(std::string& plainText, std::string& htmlText) {
    plainText = "WinDebug share data.";
    htmlText = "<html><body>WinDebug share data.</body></html>";
    return true;
}

void WinDevice::getPriceList(std::vector<PricedProduct*>& products, std::recursive_mutex* lock,
                      std::function<void()> done) {
    {
        std::unique_lock<std::recursive_mutex> guard;
        if (lock) guard = std::unique_lock<std::recursive_mutex>(*lock);
        std::size_t row = 0;
        for (PricedProduct* p : products) {
            if (p) p->priceText = row < std::size(kPriceRows) ? kPriceRows[row] : kPriceBeyondTable;
            ++row;
        }
    }
    if (done) done();
}

int WinDevice::isPriceListRetrived() {
    shouldNotBeCalled("WinDevice::isPriceListRetrived");
    return 0;
}

void WinDevice::retrievePurchases(std::vector<RestoredPurchase>&, std::recursive_mutex*, std::function<void(int)> done) {
    shouldNotBeCalled("WinDevice::retrievePurchases");
    if (done) done(1);
}

void WinDevice::reapFinishedPurchases() {
    std::erase_if(m_purchases, [](const std::unique_ptr<AsyncBuyInApp>& t) { return !t->isThreadRunning(); });
}

bool WinDevice::buyInApp(const std::string& productId, PurchaseCallback callback) {
    if (!callback) return false;
    reapFinishedPurchases();
    m_purchases.push_back(std::make_unique<AsyncBuyInApp>(m_self, productId, std::move(callback)));
    m_purchases.back()->startThread();
    return true;
}

void WinDevice::consumeInApp(const std::string& productId, const std::string& transactionId,
                             PurchaseCallback callback) {
    if (callback) callback(productId, transactionId, true, "");
}

void WinDevice::socialLogin(SocialHandler* handler) {
    if (!handler) return;
    if (std::this_thread::get_id() == m_mainThread) {
        runSocialLogin(handler);
        return;
    }
    // Windows are made on the main thread only. Not owned: the handler outlives its login request.
    std::weak_ptr<WinDevice*> self = m_self;
    postToMainThread([self, handler] {
        if (auto alive = self.lock()) (*alive)->runSocialLogin(handler);
    });
}

void WinDevice::runSocialLogin(SocialHandler* handler) {
    auto& h = hooks();
    std::string network = h.socialNetworkName ? h.socialNetworkName(handler) : std::string();
    bool opened = false;
    if (network == "facebook") {
        opened = h.openLoginWindow && h.openLoginWindow(handler, "Facebook authentication", 1);
    } else if (network == "twitter") {
        opened = h.openLoginWindow && h.openLoginWindow(handler, "Twitter authentication", 2);
    }
    // the game steps aside for the login window only when there is one
    if (opened) minimizeWindow();
}

bool WinDevice::hasFacebookSupport() {
    auto& h = hooks();
    return h.hasFacebookSupport && h.hasFacebookSupport();
}

bool WinDevice::loadPlatformImage(const std::string& path, bool flag, ofImage* image) {
    if (!image) return true;
    auto& load = hooks().loadImage;
    return load ? load(image, path, !flag) : false;
}

std::string WinDevice::getLinkByName(const std::string& name) {
    if (name == "facebook" || name == "twitter") {
        Config* config = settings();
        if (!config) return {};
        return config->getString(name == "facebook" ? cfg::kSocialNetFacebookAccount : cfg::kSocialNetTwitterAccount);
    }
    if (name == "gift_market_link") return getGiftLink();
    if (name == "review") return getReviewLink();
    return name;
}

std::string WinDevice::getZSLink() { return std::string(device_links::kMakerSite) + "/games/zibble-sky/#all"; }
std::string WinDevice::getZFLink() { return std::string(device_links::kMakerSite) + "/games/zibble-fiend/#all"; }
std::string WinDevice::getZCLink() { return std::string(device_links::kMakerSite) + "/games/zibble-castles/#all"; }
std::string WinDevice::getZLLink() { return std::string(device_links::kMakerSite) + "/games/zibble-mill/#all"; }
std::string WinDevice::getZNLink() {
    return std::string(device_links::kMakerSite) + "/games/zibble-menagerie/#all";
}
std::string WinDevice::getAllGamesPageLink() { return std::string(device_links::kMakerSite) + "/games/#all"; }

VertexBuffer* WinDevice::createVertexBuffer(int capacity) {
    if (capacity <= 0) return nullptr;
    auto& create = hooks().createVertexBuffer;
    return create ? create(capacity) : nullptr;
}

bool WinDevice::isFullscreen() {
    auto& mode = hooks().windowMode;
    return mode && mode() != 0;
}

void WinDevice::toggleFullscreen() {
    if (hooks().toggleWindowMode) hooks().toggleWindowMode();
    if (Config* config = settings()) config->setBool(cfg::kWindowed, !isFullscreen());
}

std::string WinDevice::getClipboardText() { return host::systemClipboard().text(); }

void WinDevice::setClipboardText(const std::string& text) {
    if (text.empty()) return;
    host::systemClipboard().setText(text);
}

bool WinDevice::createFolder(const std::string& path) { return host::createFolder(path); }

std::string WinDevice::playerSaveFolder() {
    const char* override = std::getenv(kSaveFolderVariable);
    return playerSaveFolder(override ? override : "", host::userDataFolder());
}

std::string WinDevice::playerSaveFolder(const std::string& override, const std::string& userDataFolder) {
    if (!override.empty()) return override;
    if (userDataFolder.empty()) {
        ofLogWarning("WinDevice") << "no home folder: the saves are kept in temp/ of the working folder";
        return "temp";
    }
    return joinPath(userDataFolder, kProgramFolder);
}
bool WinDevice::removeFolder(const std::string& path) { return host::removeFolder(path); }

bool WinDevice::exchangeFolders(const std::string& first, const std::string& second) {
    return host::exchangeFolders(first, second);
}

std::string WinDevice::getOSVersion() { return host::osVersionText(); }

void WinDevice::minimizeWindow() {
    if (hooks().minimizeWindow) hooks().minimizeWindow();
    if (hooks().focusLost) hooks().focusLost();
}

void WinDevice::maximizeWindow() {
    if (hooks().maximizeWindow) hooks().maximizeWindow();
    if (hooks().focusGained) hooks().focusGained();
}

void WinDevice::initGameType(int type) {
    m_gameType = type;
    m_initialGameType = type;
}

// --- Local notifications -------------------------------------------------------------------------

bool WinDevice::hasLocalNotifications() {
    const bool available = m_desktopNotifications.available();
    if (!available && !m_notificationsLogged) {
        m_notificationsLogged = true;
        ofLogNotice("WinDevice") << "no return reminders: " << m_desktopNotifications.problem();
    }
    return available;
}

void WinDevice::scheduleLocalNotification(const std::string& message, const std::string& confirmText, int delaySeconds) {
    if (!hasLocalNotifications()) return;
    m_desktopNotifications.schedule(message, confirmText, delaySeconds, [window = m_hooks] {
        if (window && window->restoreWindow) window->restoreWindow();
    });
}

void WinDevice::cancelLocalNotifications() { m_desktopNotifications.cancelAll(); }
