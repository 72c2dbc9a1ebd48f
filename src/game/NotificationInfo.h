#pragma once
// Records of the notification log: a message (a localisation key, or a format that the kinds with
// values fill), an icon, the command a click sends and whether the record's pop-up was shown. The
// notification manager owns the records and keeps them in its save file; the log and the pop-up
// read them. Main thread only.
//
//   <Notification2><Val1>main_game_2</Val1><Msg>UNLOCK_MSG</Msg><Icon>icons/m2.png</Icon>
//     <Shown>0</Shown><ClickCmd>layout</ClickCmd><ClickParam>Achievements</ClickParam><Time>5</Time>
//   </Notification2>

#include <memory>
#include <string>
#include <vector>

#include "core/ISerializable.h"
#include "game/LogicReactionInfo.h"

class TiXmlElement;

class NotificationInfo : public TimeHolder, public ISerializable {
public:
    // Every text empty, not shown, the time the application clock's (the form records load into).
    NotificationInfo();
    // A record whose click sends command with its parameter; empty command: no click. The
    // parameter's key in the layouts dictionary, when it has one, is what the save keeps.
    NotificationInfo(std::string message, std::string icon, std::string command, std::string parameter);
    ~NotificationInfo() override;

    // The display text: the localised message.
    std::string toString() const override;
    // The name of the record's element in the save file.
    virtual std::string getTypeName() const { return "Notification"; }
    // Appends the record's element to parent.
    bool save(TiXmlElement* parent) override;
    // Reads a record's element. Only the "layout" command is kept (a saved handler, or any other
    // command, is dropped and logged), so an edited save cannot make the log run other commands; a
    // parameter that is a key of the layouts dictionary loads as the layout the key names now.
    bool load(const TiXmlElement* element) override;

    // 0 the message, 1 the icon, 2 the click command, 3 its parameter; "" outside.
    const std::string& getText(int index) const;
    const std::string& getMessage() const { return m_msg; }
    const std::string& getIcon() const { return m_icon; }
    const std::string& getClickCommand() const { return m_clickCmd; }
    const std::string& getClickParam() const { return m_clickParam; }
    const std::string& getClickHandler() const { return m_clickHandler; }
    // The layouts dictionary's key for the parameter; "" when it has none.
    const std::string& getParamKey() const { return m_paramKey; }
    bool isShown() const { return m_shown; }
    void setShown(bool shown) { m_shown = shown; }

    // The (handler, command) pairs records are made with: "layout" to the application.
    static bool isGameClick(const std::string& handler, const std::string& command);

protected:
    std::string m_msg;
    std::string m_icon;
    std::string m_clickCmd;
    std::string m_clickParam;
    std::string m_paramKey;
    std::string m_clickHandler;  // empty in every record the game makes
    bool m_shown = false;
};

// A record whose message is a format filled with its values, each localised: NotificationInfo2
// has one ("Val1"), 3 two, 4 three.
class NotificationInfoValues : public NotificationInfo {
public:
    NotificationInfoValues(std::size_t count, std::string typeName);
    std::string toString() const override;
    std::string getTypeName() const override { return m_typeName; }
    bool save(TiXmlElement* parent) override;
    bool load(const TiXmlElement* element) override;
    const std::vector<std::string>& values() const { return m_values; }

protected:
    std::vector<std::string> m_values;
    std::string m_typeName;
};

class NotificationInfo2 : public NotificationInfoValues {
public:
    NotificationInfo2();
    // No click: an unlocked game's message with the game's name.
    NotificationInfo2(std::string message, std::string icon, std::string value);
    const std::string& getValue() const { return m_values[0]; }
};

class NotificationInfo3 : public NotificationInfoValues {
public:
    NotificationInfo3();
    NotificationInfo3(std::string message, std::string value1, std::string value2, std::string icon);
};

class NotificationInfo4 : public NotificationInfoValues {
public:
    NotificationInfo4();
};

// A record of the kind the element names (its getTypeName), filled from it; null for other names.
std::unique_ptr<NotificationInfo> loadNotificationRecord(const TiXmlElement* element);
