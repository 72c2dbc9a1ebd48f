#pragma once
// What the remote notifications ask of the program above them; the application fills it when it
// makes the manager. An unset function answers as a program without that part. Main thread only.

#include <functional>
#include <string>
#include <vector>

class Config;
class DialogDelegate;
class Factory;

struct RemoteNotificationHooks {
    // The settings store; null (or unset) while there is none.
    std::function<Config*()> settings;
    // Sends the device's push token to the maker's server (the request API's set_token).
    std::function<void()> requestSetToken;
    // Runs an application command (the news' button); false when nothing ran.
    std::function<bool(const std::string& name, const std::vector<std::string>& params)> runCommand;
    // Shows the bonus box for the pack (its JSON form, statistics text already replaced) with the
    // message, telling the delegate when it closes; grants the pack when its needApply is on.
    // False when there is no bonus box to show it.
    std::function<bool(const std::string& packJson, const std::string& message, DialogDelegate* delegate)> showBonusBox;
    // The registry the kinds are made from; null: Factory::instance().
    const Factory* classes = nullptr;

    Config* config() const { return settings ? settings() : nullptr; }
};
