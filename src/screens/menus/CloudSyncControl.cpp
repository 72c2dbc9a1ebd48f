/*
 * Connects the cloud buttons of a layout to the cloud manager and decides whether the badge is
 * shown. The badge is worked out afresh at each appearance from the settings, the device's game id
 * and the manager's local counts. A click starts the sync and clears the blink flag those later
 * checks read.
 */
#include "screens/menus/CloudSyncControl.h"

#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "core/Device.h"
#include "online/cloud/CloudManager.h"
#include "ui/WidgetHost.h"

// The comparisons are strict: for ZibbleSky a count of 4 still hides the badge and 5 shows it.
bool CloudSyncControl::badgeVisible(const std::string& gameId, int openedCount, bool blink) {
    if (!blink) return false;
    if (gameId == "ZibbleSky") return openedCount > 4;
    if (gameId == "ZibbleFiend") return openedCount > 2;
    if (gameId == "ZibbleCastles") return openedCount > 5;
    return true;
}

CloudManager* CloudSyncControl::manager() const {
    WidgetHost* host = this->host();
    return widgetService<CloudManager>(host);
}

void CloudSyncControl::willAppear() {
    Widget::willAppear();
    for (const char* name : {"cloud_steam", "cloud"})
        if (auto* button = dynamic_cast<KButton*>(findChild(name, true))) button->setDelegate(this);
    refreshBadge();
}

void CloudSyncControl::refreshBadge() {
    Widget* badge = findChild("badge", true);
    if (!badge) return;
    Config* config = widgetSettings();
    Device* device = widgetDevice();
    CloudManager* cloud = manager();
    // The pointers are tested before their use, and a missing service simply hides the badge.
    const bool shown = config && device && cloud && cloud->isConfigured() &&
                       badgeVisible(device->getGameID(), cloud->localCounts().progress,
                                    config->getBool(cfg::kSocialNetCloudBlink));
    badge->setVisible(shown);
}

void CloudSyncControl::buttonClicked(KButton* button) {
    if (!button) return;
    if (CloudManager* cloud = manager()) cloud->startSync(button->getName() == "cloud_steam" ? 1 : 0);
    // Hiding acts at once; the cleared flag below keeps refreshBadge from showing the badge again.
    if (Widget* badge = findChild("badge", true)) badge->setVisible(false);
    if (Config* config = widgetSettings()) config->setBool(cfg::kSocialNetCloudBlink, false);
}
