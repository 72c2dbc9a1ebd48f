#pragma once
// The achievements screen ("LayoutAchievements"): every achievement of the manager in the entry
// widget "a" + its id (name "atext_name", description "atext", picture "icon", a lock picture
// while not earned), the progress line "achi_percent" with the earned count in the label's colour,
// a "reset" button shown once something is earned (asks before it resets everything), and on a
// click the achievement's box ("/message_box/message_box_achievement.xml"). Main thread only.

#include <map>
#include <string>
#include <utility>

#include "core/DialogDelegate.h"
#include "core/Event.h"
#include "ui/KButton.h"
#include "ui/Layout.h"

class Achievement;
class Label;
class ScalingImage;
struct ShareData;

class AchievementsLayout : public Layout, public DialogDelegate, public EventListener, public KButtonDelegate {
public:
    static constexpr const char* kBoxLayout = "/message_box/message_box_achievement.xml";
    static constexpr const char* kProgressKey = "ACHIEVEMENTS_PROGRESS";
    // The dialog ids of the two boxes this screen shows.
    static constexpr int kResetDialog = 1;
    static constexpr int kAchievementDialog = 2;

    AchievementsLayout() = default;
    ~AchievementsLayout() override;

    void willAppear() override;
    void didDisappear() override;
    // "reset" (with a parameter) asks before resetting; "back" leaves the screen;
    // "goto_game_center" sends "event_gamecenter_open" and is left to others.
    bool handleCommand(const std::string& name, const std::vector<std::string>& params) override;
    void dialogDidShow(Dialog* dialog, int dialogId) override;
    void dialogDidClose(Dialog* dialog, int dialogId) override;
    bool onEvent(Event* event) override;
    void buttonClicked(KButton* button) override;

    // The post of an earned achievement for the network: for "twitter" and "googleplus" the text
    // alone, for every other network with its picture on the picture server and the game's link.
    static ShareData makeShareData(const std::string& network, const Achievement& record);

    // Fills every entry and the progress line from the manager; after a reset too.
    void fillList();

    // The achievement whose box is open or queued; "" when none.
    const std::string& getBoxAchievement() const { return m_boxAchievement; }
    // The picture path an entry shows now, by id.
    std::string getEntryPicture(const std::string& id) const;

private:
    void releasePictures();

    Label* m_progressLabel = nullptr;  // not owned: a widget of this screen
    std::uint32_t m_progressColour = 0xFFFFFFFF;
    std::string m_progressKey = kProgressKey;
    std::string m_boxIconPath;
    std::string m_boxAchievement;  // the box is keyed by the achievement's id
    std::map<std::string, std::pair<std::string, ScalingImage*>> m_pictures;  // by id: path, image held
};
