/*
 * Holds the parts of a device that do not depend on the platform: the table behind the text
 * queries, the translation of game types and price texts, and the sorted folder listing. The
 * constructor fills the table with small readers, and queryByName later runs one of them on the
 * device itself, so the virtual getters of the concrete class give the answer. Hooks are looked up
 * at each query, so they may be set or replaced after construction.
 */
#include "core/Device.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>

#include "core/Installed.h"
#include "core/PlistReader.h"
#include "core/StringUtils.h"

namespace {
std::string boolText(bool b) { return b ? "true" : "false"; }
}  // namespace

Device* getDevice() { return Installed<Device>::get(); }

std::vector<FolderEntry> listFolderByName(const std::string& folder) {
    std::vector<FolderEntry> entries;
    Device* device = getDevice();
    // A failed listing returns an empty list even if some entries were already added.
    if (!device || !device->listFolder(folder, entries)) return {};
    // Names compare by character code, so "B.xml" comes before "a.xml".
    std::sort(entries.begin(), entries.end(),
              [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
    return entries;
}

// Matches whole values, not single bits: 3, which is 1 and 2 together, gives "UNKNOWN".
std::string gameTypeWord(int gameType) {
    switch (gameType) {
    case 1: return "FREE";
    case 2: return "LITE";
    case 4: return "PAID";
    case 16: return "F2P";
    default: return "UNKNOWN";
    }
}

int gameTypeFromString(const std::string& word) {
    const std::string w = toLower(word);
    if (w == "free") return 1;
    if (w == "lite") return 2;
    if (w == "paid") return 4;
    if (w == "f2p") return 16;
    return 0;
}

// The decimal point is skipped, not scaled, so "$5" gives 5 while "$5.00" gives 500. For "$4.99"
// the value grows 4, 49, 499.
int priceDigitsValue(const std::string& priceText) {
    // Unsigned accumulation: an absurdly long price wraps instead of overflowing.
    unsigned value = 0;
    bool any = false;
    for (char c : priceText) {
        if (c >= '0' && c <= '9') {
            value = value * 10u + static_cast<unsigned>(c - '0');
            any = true;
        }
    }
    return any ? static_cast<int>(value) : 0;
}

// A comma is dropped like any other sign, so "1,299.50" is read as 1299.5. strtof stops at a
// second point.
float priceNumberValue(const std::string& priceText) {
    std::string kept;
    for (char c : priceText) {
        if ((c >= '0' && c <= '9') || c == '.') kept += c;
    }
    if (kept.empty()) return 0.0f;
    return std::strtof(kept.c_str(), nullptr);
}

// Filling the table only stores the readers. None may be called from here, since the derived class
// that implements the pure virtual getters is not constructed yet.
Device::Device() { fillQueryTable(); }

Device::~Device() = default;

bool Device::hasSharingSupport() {
    return hasTwitterSupport() || hasFacebookSupport() || hasGooglePlusSupport() || hasWinShareSupport();
}

std::string Device::getPlistLink(const std::string& key) { return PlistReader().readValue("data/links.plist", key); }

// The provider's own playVideoAd does the work, so the provider must not be this same device, or
// this version would call itself without end. Without a provider the delegate is never told
// anything.
bool Device::playVideoAd(const std::string& path, VideoAdDelegate* delegate, int mode) {
    if (!m_videoAdProvider) return false;
    return m_videoAdProvider->playVideoAd(path, delegate, mode);
}

// An empty result can also be the real answer of a known query; hasQuery tells the two cases
// apart.
std::string Device::queryByName(const std::string& name) {
    auto it = m_queries.find(name);
    if (it == m_queries.end()) return {};
    return it->second(*this);
}

void Device::fillQueryTable() {
    auto& q = m_queries;
    q["getUDID"] = [](Device& d) { return d.getUDID(); };
    q["getVersion"] = [](Device& d) { return d.getVersion(); };
    q["getRegion"] = [](Device& d) { return d.getRegion(); };
    q["getPlatform"] = [](Device& d) { return d.getPlatform(); };
    q["getStore"] = [](Device& d) { return d.getStore(); };
    q["getGameID"] = [](Device& d) { return d.getGameID(); };
    q["getShortGameID"] = [](Device& d) { return d.getShortGameID(); };
    q["getDeviceDesc"] = [](Device& d) { return d.getDeviceDesc(); };
    q["getDeviceResolution"] = [](Device& d) { return d.getDeviceResolution(); };
    q["getRevision"] = [](Device&) { return std::string(); };
    q["getDeviceType"] = [](Device& d) -> std::string {
        switch (d.getDeviceType()) {
        case 1: return "PC";
        case 2: return "TABLET";
        case 3: return "PHONE";
        default: return "UNKNOWN";
        }
    };
    q["getGameType"] = [](Device& d) { return gameTypeWord(d.getGameType()); };
    q["getAppearanceVersionType"] = [](Device& d) { return gameTypeWord(d.getAppearanceVersionType()); };

// One token makes both the key and the call, so they cannot drift apart. Renaming such a getter
// therefore also renames the query that data files must use.
#define ZS_BOOL_QUERY(op) q[#op] = [](Device& d) { return boolText(d.op()); }
    ZS_BOOL_QUERY(hasTwitterSupport);
    ZS_BOOL_QUERY(hasFacebookSupport);
    ZS_BOOL_QUERY(hasGooglePlusSupport);
    ZS_BOOL_QUERY(hasLocalNotifications);
    ZS_BOOL_QUERY(hasInApp);
    ZS_BOOL_QUERY(canSendMail);
    ZS_BOOL_QUERY(canSendHTMLMail);
    ZS_BOOL_QUERY(hasLeaderboard);
    ZS_BOOL_QUERY(hasSocialNetwork);
    ZS_BOOL_QUERY(hasInAppSupport);
    ZS_BOOL_QUERY(hasNonConsumableInApps);
    ZS_BOOL_QUERY(hasFullscreenSupport);
    ZS_BOOL_QUERY(hasSystemAchievementsScreen);
    ZS_BOOL_QUERY(hasSystemLeaderboardsScreen);
    ZS_BOOL_QUERY(hasVideoAvail);
    ZS_BOOL_QUERY(hasNeededAdsAvail);
    ZS_BOOL_QUERY(hasVibrationSupport);
#undef ZS_BOOL_QUERY

    // These queries ask whether a link exists, and an empty link counts as no.
    q["hasGiftLink"] = [](Device& d) { return boolText(!d.getGiftLink().empty()); };
    q["hasFullMarketLink"] = [](Device& d) { return boolText(!d.getFullMarketLink().empty()); };
    q["canReview"] = [](Device& d) { return boolText(!d.getReviewLink().empty()); };
    // Three answers are possible: "none" without support, else "true" or "false". The return type
    // is spelled out because the branches return a literal and a std::string, which could not be
    // deduced as one type.
    q["remoteNotificationState"] = [](Device& d) -> std::string {
        if (!d.hasRemoteNotifications()) return "none";
        return boolText(d.isRemoteNotificationsEnabled());
    };

    // Builds one reader per network. The reader keeps only the pointer, so the name passed in must
    // live as long as the table, as a string literal does.
    auto social = [](const char* network) {
        return [network](Device& d) {
            auto& hook = d.queryHooks().isSocialConnected;
            // The hook is tested first because calling an empty std::function throws; an unset
            // hook gives "false".
            return boolText(hook && hook(network));
        };
    };
    q["isFacebookConnected"] = social("facebook");
    q["isTwitterConnected"] = social("twitter");
    q["isGooglePlusConnected"] = social("googleplus");

#define ZS_TEXT_QUERY(op) q[#op] = [](Device& d) { return d.op(); }
    ZS_TEXT_QUERY(getMarketLink);
    ZS_TEXT_QUERY(getInviteImageUrl);
    ZS_TEXT_QUERY(getAllQuenlixGamesLink);
    ZS_TEXT_QUERY(getZSLink);
    ZS_TEXT_QUERY(getZFLink);
    ZS_TEXT_QUERY(getZCLink);
    ZS_TEXT_QUERY(getZLLink);
    ZS_TEXT_QUERY(getZNLink);
    ZS_TEXT_QUERY(getZSFreeLink);
    ZS_TEXT_QUERY(getZFFreeLink);
    ZS_TEXT_QUERY(getZCFreeLink);
    ZS_TEXT_QUERY(getZLFreeLink);
    ZS_TEXT_QUERY(getZNFreeLink);
#undef ZS_TEXT_QUERY

    q["isDebugMode"] = [](Device&) { return std::string("false"); };
    q["isLootsieConnected"] = [](Device&) { return std::string("false"); };
    q["isNoAdsInappVisible"] = [](Device& d) {
        auto& hook = d.queryHooks().isNoAdsInappVisible;
        return boolText(hook && hook());
    };
    q["currGameIsOver"] = [](Device& d) {
        auto& hook = d.queryHooks().currGameIsOver;
        return boolText(hook && hook());
    };
    // The tags come from a set, so they appear once each and in sorted order. Each is followed by
    // the separator, the last one too: "a" and "b" give "a, b, ".
    q["getTags"] = [](Device& d) {
        std::string out;
        for (const auto& t : d.m_tags) out += t + ", ";
        return out;
    };
    q["languagesNumber"] = [](Device& d) {
        auto& hook = d.queryHooks().languagesNumber;
        return std::to_string(hook ? hook() : 0);
    };
}
