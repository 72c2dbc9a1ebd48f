#pragma once
// The player's notification log: records shown in the in-game log and as pop-ups, with a count of
// the ones not yet seen in the log, kept in the save file notifications_save.xml. The application
// owns the one manager and hands it to the game model (IApplication::getNotificationManager); it
// reads its file again whenever the saves are reloaded (IReload). Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "core/INotificationManager.h"
#include "core/QueuedSave.h"
#include "core/IReload.h"
#include "game/NotificationInfo.h"

class NotificationMng : public INotificationManager, public IReload {
public:
    static constexpr const char* kSaveFile = "notifications_save.xml";
    // At most this many of the newest records wait for their pop-up; older ones count as shown.
    static constexpr int kMaxUnshown = 3;

    // Loads the save file.
    NotificationMng();
    // Writes nothing: every change was saved when it was made (a teardown after the save folder
    // changed must not write the log into another folder).
    ~NotificationMng() override;
    NotificationMng(const NotificationMng&) = delete;
    NotificationMng& operator=(const NotificationMng&) = delete;

    // Appends the record unless it is null or listed already, raises the count of new ones, trims
    // the waiting ones and saves.
    void addNotification(std::unique_ptr<NotificationInfo> notification) override;
    void addUnlockNotification(const std::string& message, const std::string& icon,
                               const std::string& gameName) override;
    void addClickNotification(const std::string& message, const std::string& icon, const std::string& command,
                              const std::string& parameter) override;

    // The oldest record whose pop-up was not shown; null when none waits.
    NotificationInfo* getFirstUnshown() const override;
    // Marks a listed record shown and saves; nothing for another.
    void markShown(const NotificationInfo* record) override;
    void clear();
    // Replaces the list by the save file's (a missing or broken file leaves it empty, the count as it was).
    void load();
    // IReload: load.
    void reload() override { load(); }
    // Writes the list and the count through the device, unless the file holds them already.
    void save() override;

    const std::vector<std::unique_ptr<NotificationInfo>>& notifications() const { return m_notifications; }
    std::vector<const NotificationInfo*> getNotifications() const override;
    unsigned getNewInLogCount() const override { return m_newInLog; }
    void setNewInLogCount(unsigned count) override { m_newInLog = count; }

private:
    std::vector<std::unique_ptr<NotificationInfo>> m_notifications;
    unsigned m_newInLog = 0;
    std::string m_fileText;  // what the save file was last read or written with
    QueuedSave m_saveFile;   // its writes, on the save worker
};
