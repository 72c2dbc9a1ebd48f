#pragma once
// The player's notification log: records shown in the in-game log, with a count of the ones not
// yet seen. The application owns the one manager and hands it to the game model
// (IApplication::getNotificationManager). Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "game/INotificationManager.h"

class NotificationInfo {
public:
    NotificationInfo(std::string text1, std::string text2, std::string text3, std::string text4);
    virtual ~NotificationInfo();
    const std::string& getText(int index) const;  // 0..3; "" outside

private:
    std::string m_texts[4];
};

// A record with the two texts of the base (its last two empty) and one extra value.
class NotificationInfo2 : public NotificationInfo {
public:
    NotificationInfo2(std::string text1, std::string text2, std::string value);
    const std::string& getValue() const { return m_value; }

private:
    std::string m_value;
};

class NotificationMng : public INotificationManager {
public:
    NotificationMng();
    ~NotificationMng() override;

    // Appends the record unless it is null or listed already, and raises the count of new ones.
    void addNotification(std::unique_ptr<NotificationInfo> notification);
    void addUnlockNotification(const std::string& message, const std::string& icon,
                               const std::string& gameName) override;
    void addClickNotification(const std::string& message, const std::string& icon, const std::string& command,
                              const std::string& parameter) override;

    const std::vector<std::unique_ptr<NotificationInfo>>& notifications() const { return m_notifications; }
    unsigned getNewInLogCount() const override { return m_newInLog; }

private:
    std::vector<std::unique_ptr<NotificationInfo>> m_notifications;
    unsigned m_newInLog = 0;
};
