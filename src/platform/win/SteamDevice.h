#pragma once
// The device the program installs: the desktop device with the store edition's answers. Save files
// of a fixed list are kept Base64-encoded on disk, prices come from the setting "steam_prices",
// purchases are accepted at once.

#include <string>
#include <vector>

#include "platform/win/WinDevice.h"

namespace device_links {
inline constexpr const char* kStoreHost = "https://store.steampowered.com/";
inline constexpr const char* kStoreAppId = "2118260";  // the game's application id in the store
}  // namespace device_links

class SteamDevice : public WinDevice {
public:
    // gameType: the edition chosen at start (4 paid, 16 free-to-play); it is the answer of both
    // game-type questions whatever setGameType stores later.
    explicit SteamDevice(int gameType = 4);

    std::string getVersion() override { return "3.1.58"; }
    bool canSendMail() override { return false; }
    bool hasGooglePlusSupport() override { return false; }
    bool hasWinShareSupport() override { return false; }
    // The setting "steam_inapp_enable" is a whole base-10 number other than 0.
    bool hasInApp() override;
    // Prices of the setting "steam_prices" ({"currency": ..., "prices": [{"id": ..., "price": ...}]}):
    // "<price> <currency>" for each product listed there, "0.99 USD" for the others. An empty
    // setting changes nothing. Written under the caller's lock (may be null), then done is called.
    void getPriceList(std::vector<PricedProduct*>& products, std::mutex* lock, std::function<void()> done) override;
    int isPriceListRetrived() override { return m_priceListRead ? 0 : 2; }
    void retrievePurchases(std::vector<PricedProduct*>& products, std::mutex* lock,
                           std::function<void(int)> done) override;
    bool buyInApp(const std::string&, PurchaseCallback) override { return true; }
    int getInitialGameType() override { return m_edition; }
    int getGameType() override { return m_edition; }
    void rateGame() override;

    // Files whose name (the part after the last '/') is on the save list are Base64 on disk.
    bool readDocumentFile(const std::string& path, std::string& out) override;
    bool writeDocumentFile(const std::string& path, const std::string& data) override;

    // Whether a path's file name is on the save list.
    bool isEncodedSave(const std::string& path) const;
    const std::vector<std::string>& saveFileNames() const { return m_saveFileNames; }

private:
    int m_edition;
    bool m_priceListRead = false;
    std::vector<std::string> m_saveFileNames;
};
