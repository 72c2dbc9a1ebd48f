#pragma once
// The reaction log ("ReactionLogWidget"): one time line of the reactions the player made most
// recently in the current game and the notifications the game gave, oldest at the top, newest at
// the bottom and in view when it appears. A reaction entry ("ReactionLogItem") shows the source
// icons, then the result icons, and a click offers to share it; a notification entry shows its
// icon and message and a click sends its command. Rebuilt on every appearance. Main thread only.
//
//   <ReactionLogWidget name="log" width="560" height="480"
//       reaction_item_xml="log_reaction_item.xml" notification_item_xml="log_notification_item.xml"/>
//
// An entry's layout names its parts: slots "1" to "5" (reaction: sources, then results),
// "clicker" (a Button over the entry), "1" (an Image: the icon) and "2" (a Text: the message).

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "game/LogicReactionInfo.h"
#include "game/NotificationInfo.h"
#include "ui/KButton.h"
#include "ui/ScrollView.h"

class MessageBoxShareReaction;

class BaseReactionLogWidget : public ScrollView, public KButtonDelegate {
public:
    BaseReactionLogWidget();
    ~BaseReactionLogWidget() override;

    void loadFromXml(const std::string& filePath, const TiXmlElement* element) override;
    // Builds the log, lays it out and puts the content's bottom edge on the view's.
    void willAppear() override;
    // Every notification counts as seen in the log.
    void didAppear() override;
    void didDisappear() override;

    virtual void addReactionItem(const LogicReactionInfo* /*reaction*/) {}
    virtual void setupReactionItem(KButton* /*item*/, const LogicReactionInfo* /*reaction*/) {}
    void buttonClicked(KButton* /*button*/) override {}

    const std::string& getReactionItemXml() const { return m_reactionItemXml; }
    const std::string& getNotificationItemXml() const { return m_notificationItemXml; }
    // The records of the last build in time order (reactions are the list's copies).
    const std::vector<const TimeHolder*>& records() const { return m_records; }
    MessageBoxShareReaction* getShareBox() const { return m_shareBox.get(); }

    // Oldest first; records of one time keep their order (both times come from the application clock).
    static void sortByTime(std::vector<const TimeHolder*>& records);

protected:
    void buildLog();
    void forgetRecords();
    void addNotificationItem(const NotificationInfo* notification);

    std::unique_ptr<MessageBoxShareReaction> m_shareBox;  // made on the first share
    std::string m_reactionItemXml;
    std::string m_notificationItemXml;
    std::vector<const TimeHolder*> m_records;  // not owned: m_reactions' and the manager's
    std::list<LogicReactionInfo> m_reactions;   // a list: the records point into it
};

class ReactionLogWidget : public BaseReactionLogWidget {
public:
    void addReactionItem(const LogicReactionInfo* reaction) override;
    void setupReactionItem(KButton* item, const LogicReactionInfo* reaction) override;
    // A reaction entry offers the share box where sharing is possible; anything else does nothing.
    void buttonClicked(KButton* button) override;

    // Sharing needs the setting to allow it, a network on the device and a store other than Steam.
    bool sharingOffered() const;
};

class BaseReactionLogItem : public KButton {
public:
    BaseReactionLogItem() = default;
    explicit BaseReactionLogItem(const LogicReactionInfo& reaction) : m_reaction(reaction) {}
    virtual void fill(const LogicReactionInfo& /*reaction*/) {}
    virtual void addElementIcon(Widget* /*slot*/, const std::string& /*element*/) {}
    const LogicReactionInfo& getReaction() const { return m_reaction; }

protected:
    // Empties the direct children named "1" to "5".
    void clearSlots();

    LogicReactionInfo m_reaction;
};

class ReactionLogItem : public BaseReactionLogItem {
public:
    ReactionLogItem() = default;
    explicit ReactionLogItem(const LogicReactionInfo& reaction) : BaseReactionLogItem(reaction) {}
    // The sources' icons in the slots from "1" on, then the results'; as wide as the last result slot reaches.
    void fill(const LogicReactionInfo& reaction) override;
    void addElementIcon(Widget* slot, const std::string& element) override;
};

class NotificationLogItem : public Widget {
public:
    NotificationLogItem() = default;
    ~NotificationLogItem() override;
    // The icon fitted into the image "1", the message in the text "2" (over the image's place when
    // there is no icon), the click on "clicker", which then covers the entry.
    void fill(const NotificationInfo& notification);
    const NotificationInfo& getNotification() const { return m_notification; }

    // r with the picture's proportions, keeping r's height for a tall picture and its width for a
    // wide one, centred across.
    static ofRectangle fitPicture(const ofRectangle& r, float pictureWidth, float pictureHeight);

private:
    void clearSlots();
    void releaseIcon();

    NotificationInfo m_notification;
    std::string m_heldIcon;  // the icon picture this entry holds in the image manager
};
