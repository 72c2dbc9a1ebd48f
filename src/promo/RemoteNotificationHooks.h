#pragma once
// What the remote notifications ask of the program above them; the application fills it when it
// makes the manager. An unset function answers as a program without that part. Main thread only.

#include <functional>
#include <string>
#include <vector>

class BonusChecker;
class CommodityLookup;
class Config;
class Factory;
class IAppInterface;

struct RemoteNotificationHooks {
    // The settings store; null (or unset) while there is none.
    std::function<Config*()> settings;
    // Sends the device's push token to the maker's server (the request API's set_token).
    std::function<void()> requestSetToken;
    // Runs an application command (the news' button); false when nothing ran.
    std::function<bool(const std::string& name, const std::vector<std::string>& params)> runCommand;
    // Whether the program has loaded what the kinds show with (the boxes, the goods, the bonus
    // checker); layout changes before then handle nothing. Unset: always.
    std::function<bool()> ready;
    // The goods a bonus pack's items name (the commodity manager); null without them.
    std::function<CommodityLookup*()> goods;
    // The shop's bonus checker, which shows a bonus notification's pack; null without one.
    std::function<BonusChecker*()> bonusChecker;
    // The registry the kinds are made from; null: Factory::instance().
    const Factory* classes = nullptr;
    // The interface's face the manager's and the news' boxes go to; null: no box (a news
    // notification is then done at once). Not owned.
    IAppInterface* face = nullptr;

    Config* config() const { return settings ? settings() : nullptr; }
};
