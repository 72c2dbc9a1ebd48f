#pragma once
// The target of a puzzle: the picture of the element to reach ("icon", icon_height units high,
// its width by the picture's aspect) and a sentence naming it ("text", the format msg_alias with
// one %s). The target is the property "targetElement" of the current game's episode; games
// without it leave both children as the layout made them. Drawn once per appearance. Layout tag
// "StatusBarGoal". Main thread only.

#include <string>

#include "screens/main/StatusBar.h"

class KImage;

class StatusBarGoal : public StatusBarWidget {
public:
    static constexpr float kDefaultIconHeight = 50.0f;
    static constexpr const char* kDefaultMessage = "PUZ_TARGET_MSG";

    void loadFromXml(const std::string& filePath, const TiXmlElement* element) override;
    void willAppear() override;

    float getIconHeight() const { return m_iconHeight; }
    const std::string& getMessageKey() const { return m_messageKey; }

private:
    Label* m_textLabel = nullptr;  // not owned
    KImage* m_icon = nullptr;      // not owned
    std::string m_messageKey = kDefaultMessage;
    float m_iconHeight = kDefaultIconHeight;
};
