#pragma once
// The player's notification log as the game model sees it; the promotion layer's NotificationMng
// implements it and the application hands it out (IApplication::getNotificationManager).

#include <memory>
#include <string>
#include <vector>

class NotificationInfo;

class INotificationManager {
public:
    virtual ~INotificationManager() = default;
    // A game became unlocked: message text, icon name, the game's name as the record's value.
    virtual void addUnlockNotification(const std::string& message, const std::string& icon,
                                       const std::string& gameName) = 0;
    // A record whose click sends the command with its one parameter (an achievement opens
    // "layout" "Achievements"); nothing where the log keeps no such records.
    virtual void addClickNotification(const std::string& /*message*/, const std::string& /*icon*/,
                                      const std::string& /*command*/, const std::string& /*parameter*/) {}
    // Appends the record unless it is listed already, announces it and saves; nothing where the
    // log keeps no records.
    virtual void addNotification(std::unique_ptr<NotificationInfo> /*record*/) {}
    // Notifications added since the log was last shown (the log badges); 0 without a log.
    virtual unsigned getNewInLogCount() const { return 0; }
    virtual void setNewInLogCount(unsigned /*count*/) {}
    // Every record, oldest first; the manager keeps them.
    virtual std::vector<const NotificationInfo*> getNotifications() const { return {}; }
    // The oldest record whose pop-up was not shown; null when none waits (the manager keeps it).
    virtual NotificationInfo* getFirstUnshown() const { return nullptr; }
    // Marks a listed record shown and saves; nothing for another.
    virtual void markShown(const NotificationInfo* /*record*/) {}
    // Writes the records and the count to the save.
    virtual void save() {}
};
