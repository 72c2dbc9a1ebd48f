#pragma once
// The offers of other games that the shop's installed-game bonus proposes: install the game, get
// mana. The promotion layer owns the offers; the application hands them to the shop's checker and
// to the bonus list through its widget host. Without them the shop shows no install entry. Main
// thread only.

#include <cstddef>
#include <string>

// One offer as the shop shows it; copied out of the promotion's own entry.
struct InstallOffer {
    std::string gameName;        // display name of the offered game
    std::string gamePlatformId;  // what Device::isGameInstalled is asked with
    std::string link;            // the store link, opened through openLink
    int manaReward = 1;          // at least 1
    std::string iconPath;        // full path of the shop picture once it is in the cache; "" otherwise
    // The target's store, platform, game id and game type, blanks removed: the settings keys of
    // the offer are built from these.
    std::string store, platform, gameID, gameType;
};

class InstallOffers {
public:
    virtual ~InstallOffers() = default;

    virtual std::size_t offerCount() const = 0;
    // index < offerCount(); a default offer otherwise.
    virtual InstallOffer offerAt(std::size_t index) const = 0;
    // The index of the next offer the bonus examines; the bonus moves it modulo offerCount().
    // Reset to 0 whenever the offers are rebuilt.
    virtual std::size_t cursor() const = 0;
    virtual void setCursor(std::size_t index) = 0;
    // The bonus holds the offers while it exists (one use each way), so that new promotion data
    // waits until it is gone.
    virtual void addUser() = 0;
    virtual void removeUser() = 0;
    // Opens the offer's link (http or https only) and sends its click statistic.
    virtual void openLink(std::size_t index) = 0;
    // The offered game was found installed and rewarded.
    virtual void sendInstalledStat(std::size_t index) = 0;
};
