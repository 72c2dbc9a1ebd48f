#pragma once
// The device the program installs: the desktop device with the store edition's answers. Save files
// of a fixed list are kept Base64-encoded on disk; the in-app calls are answered by the program's
// own store (LocalStore), off unless the command line or the setting "local_store" switches it on.

#include <string>
#include <vector>

#include "platform/win/LocalStore.h"
#include "platform/win/WinDevice.h"

namespace device_links {
inline constexpr const char* kStoreHost = "https://store.steampowered.com/";
inline constexpr const char* kStoreAppId = "2118260";  // the game's application id in the store
}  // namespace device_links

class SteamDevice : public WinDevice {
public:
    // gameType: the edition chosen at start (4 paid, 16 free-to-play); it is the answer of both
    // game-type questions whatever setGameType stores later. deviceHooks: as WinDevice's.
    // storeAnswers: the main-thread queue of the local store's answers (not owned; it outlives the
    // device; null: the answers are lost).
    explicit SteamDevice(int gameType = 4, const DesktopDeviceHooks* deviceHooks = nullptr,
                         MainThreadQueue* storeAnswers = nullptr);

    std::string getVersion() override { return "3.1.58"; }
    bool canSendMail() override { return false; }
    bool hasGooglePlusSupport() override { return false; }
    bool hasWinShareSupport() override { return false; }
    // No advertising network exists here (the load's NoAdService answers for it).
    bool hasVideoAvail() override { return false; }
    // True while the local store is on, whatever "steam_inapp_enable" says (the store is the
    // program's own); false with it off.
    bool hasInApp() override;
    bool hasInAppSupport() override { return hasInApp(); }
    // Prices of the setting "steam_prices" ({"currency": ..., "prices": [{"id": ..., "price": ...}]}):
    // "<price> <currency>" for each product listed there, "0.99 USD" for the others; without the
    // setting, those of data/store/prices.xml in the current language. Nothing there changes
    // nothing. Written under the caller's lock (may be null), then done is called.
    void getPriceList(std::vector<PricedProduct*>& products, std::recursive_mutex* lock,
                      std::function<void()> done) override;
    int isPriceListRetrived() override { return m_priceListRead ? 0 : 2; }
    void retrievePurchases(std::vector<RestoredPurchase>& products, std::recursive_mutex* lock,
                           std::function<void(int)> done) override;
    // The local store's answer a frame later; false (refused) with the store off.
    bool buyInApp(const std::string& productId, PurchaseCallback callback) override;
    void notePurchaseAsked(const std::string& productId) override;
    void consumeInApp(const std::string& productId, const std::string& receipt, PurchaseCallback callback) override;
    int getInitialGameType() override { return m_edition; }
    int getGameType() override { return m_edition; }
    void rateGame() override;

    // Files whose name (the part after the last '/') is on the save list are Base64 on disk; one of
    // them that holds plain text (written by hand) is read as it stands.
    bool readDocumentFile(const std::string& path, std::string& out) override;
    bool writeDocumentFile(const std::string& path, const std::string& data) override;

    // Whether a path's file name is on the save list.
    bool isEncodedSave(const std::string& path) const;
    const std::vector<std::string>& saveFileNames() const { return m_saveFileNames; }
    LocalStore& store() { return m_store; }

private:
    int m_edition;
    bool m_priceListRead = false;
    std::vector<std::string> m_saveFileNames;
    LocalStore m_store;
};
