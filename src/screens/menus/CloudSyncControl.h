#pragma once
// The cloud button of the options screens ("CloudSyncControl" in layouts): its children "cloud"
// (the Facebook-keyed cloud) and "cloud_steam" (a store's cloud; this program has none) start a
// sync, and its image "badge" draws attention to the button until its first use. Each child is
// optional. Main thread only.

#include "ui/KButton.h"
#include "ui/Widget.h"

class CloudManager;

class CloudSyncControl : public Widget, public KButtonDelegate {
public:
    CloudSyncControl() = default;

    // The Widget behaviour, then it becomes the buttons' delegate and sets the badge.
    void willAppear() override;
    // The badge shows while "social_net_cloud_blink" is on, the cloud is set up and the player
    // opened more elements of the main game than the title's threshold (4 for ZibbleSky, 2 for
    // ZibbleFiend, 5 for ZibbleCastles, none for another game).
    virtual void refreshBadge();
    // Starts the sync (mode 1 for "cloud_steam", else 0), hides the badge for good.
    void buttonClicked(KButton* button) override;
    // Its buttons keep it as their delegate, whatever a screen above hands its buttons.
    void setButtonDelegate(KButtonDelegate* /*delegate*/, bool /*recursive*/) override {}

    // Whether the badge shows for the game id, the main game's opened count and the blink flag.
    static bool badgeVisible(const std::string& gameId, int openedCount, bool blink);

private:
    CloudManager* manager() const;
};
