#pragma once
// What only the application answers its features: the bundles of what a subsystem reads of the
// whole program (the game, the goods, the layouts, the texts, the save folder). The application
// offers it, with its other faces (IApplication, IAppInterface, WidgetHost, NetworkingDelegate) and
// its game flow, before the first feature is built (app/Feature.h). Main thread only.

#include <memory>
#include <string>

class DialogDelegate;
class KMessageBox;
class KMessageBoxManager;
struct CloudHooks;
struct NetworkingHooks;
struct RemoteNotificationHooks;
struct StatisticsSources;

class ApplicationFace {
public:
    // What the request API reads of the game: the language, the opened elements, the mana it grants.
    virtual NetworkingHooks networkingHooks() = 0;
    // What the statistics read of the game, the goods, the layouts and the localization.
    virtual StatisticsSources statisticsSources() = 0;
    // What the cloud saves ask of the application: the save folder's listing, packing and restore.
    virtual CloudHooks cloudHooks() = 0;
    // What the remote notifications ask: settings, set_token, commands, the bonus box.
    virtual RemoteNotificationHooks remoteNotificationHooks() = 0;
    // Whether the load asks the server for the remote configuration.
    virtual bool requestsConfigOnLoad() const = 0;
    // Keeps a delegate made for one box until that box has closed; the box takes the returned one.
    virtual DialogDelegate* keepDelegate(std::unique_ptr<DialogDelegate> delegate) = 0;
    // An image of the data folder in the chosen resolution.
    virtual std::string imagePath(const std::string& name) = 0;
    // The message-box pool, and a box of it (or one the caller made) filled and queued: the
    // message when not empty; one caption: the middle button, two: left and right.
    virtual KMessageBoxManager& getMessageBoxPool() = 0;
    virtual KMessageBox* fillMessageBox(KMessageBox* box, const std::string& textKey, DialogDelegate* delegate,
                                        int dialogId, const std::string& caption1, const std::string& caption2) = 0;

protected:
    ~ApplicationFace() = default;
};
