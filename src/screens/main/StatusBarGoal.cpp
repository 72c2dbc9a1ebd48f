/*
 * Fills in a puzzle's target picture and sentence at the moment the widget appears. The attributes
 * read at load time set the picture's height and the sentence's key. willAppear then goes from
 * game flow to game to episode and stops at the first missing link, leaving the children
 * untouched.
 */
#include "screens/main/StatusBarGoal.h"

#include "GameFlow/GameFlow.h"
#include "core/Installed.h"
#include "core/Localization.h"
#include "core/SafeFormat.h"
#include "core/XmlUtils.h"
#include "game/Game.h"
#include "game/LogicEpisode.h"
#include "render/ElementImagesManager2.h"
#include "ui/KImage.h"
#include "ui/Label.h"

void StatusBarGoal::loadFromXml(const std::string& filePath, const TiXmlElement* element) {
    Widget::loadFromXml(filePath, element);
    m_iconHeight = xmlAttrFloat(element, "icon_height", kDefaultIconHeight);
    m_messageKey = xmlAttrString(element, "msg_alias", kDefaultMessage);
}

void StatusBarGoal::willAppear() {
    Widget::willAppear();
    m_textLabel = dynamic_cast<Label*>(findChild("text", true));
    m_icon = dynamic_cast<KImage*>(findChild("icon", true));
    GameFlow* flow = widgetGameFlow();
    Game* game = flow ? flow->getCurrentGame() : nullptr;
    LogicEpisode* episode = game ? game->getEpisode() : nullptr;
    if (!episode || !episode->hasProperty("targetElement")) return;
    const std::string target = episode->getPropertyOr("targetElement", "");
    if (m_icon) {
        const ElementImagesManager2* pictures = Installed<ElementImagesManager2>::get();
        const SubImage picture = pictures ? pictures->getImageRect(target) : SubImage();
        m_icon->setSubImage(picture);
        // A picture without height has no aspect: the icon keeps the layout's size.
        if (picture.rect.height > 0) {
            ofRectangle size = m_icon->getRect();
            // At height 50 a picture of 120 by 80 becomes 50 * 120 / 80 = 75 wide.
            size.width = m_iconHeight * picture.rect.width / picture.rect.height;
            size.height = m_iconHeight;
            m_icon->setSize(size);
        }
    }
    // The target's element name serves as a localization key too, so the sentence gets the
    // translated name when there is one.
    if (m_textLabel) m_textLabel->setText(false, safeFormat(localizeOrKey(m_messageKey), {localizeOrKey(target)}));
}
