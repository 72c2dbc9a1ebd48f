/*
 * Chooses an image's file from a game property at load time, and scales background images to cover
 * the window. BkgImage refits on three occasions: when it appears, when its image is set and when
 * the window is resized.
 */
#include "ui/DynamicImage.h"

#include <algorithm>
#include <tinyxml.h>

#include "GameFlow/GameFlow.h"
#include "core/EventNames.h"
#include "core/XmlUtils.h"
#include "game/Game.h"
#include "render/ScalingImage.h"
#include "render/ScreenScaler.h"
#include "ui/WidgetHost.h"

void DynamicImage::loadFromXml(const std::string& filePath, const TiXmlElement* element) {
    KImage::loadFromXml(filePath, element);
    if (!element) return;
    // Kept apart because loadResources overwrites m_imagePath; each reload then starts from the
    // layout's path, not the last choice.
    m_defaultImagePath = m_imagePath;
    if (element->Attribute("property")) m_propertyName = xmlAttrString(element, "property", "");
}

void DynamicImage::loadResources(bool async) {
    std::string path = m_defaultImagePath;
    // Without a property name, a game flow or a current game, the default path stands.
    if (!m_propertyName.empty())
        if (GameFlow* flow = widgetGameFlow())
            if (Game* game = flow->findGame(flow->getCurrentGameName()))
                path = game->getPropertyOr(m_propertyName, m_defaultImagePath);
    m_imagePath = path;
    KImage::loadResources(async);
}

void BkgImage::willAppear() {
    Widget::willAppear();
    fitToScreen();
    widgetEvents().addListener(kEventScreenResized, this);
}

void BkgImage::didDisappear() {
    // Pairs with the addListener in willAppear, so a hidden image gets no resize events.
    widgetEvents().removeListener(kEventScreenResized, this);
    Widget::didDisappear();
}

void BkgImage::setImage(ScalingImage* image) {
    KImage::setImage(image);
    fitToScreen();
}

bool BkgImage::onEvent(Event* event) {
    if (event->name == kEventScreenResized) fitToScreen();
    return false;
}

void BkgImage::fitToScreen() {
    const ScreenScaler& scaler = ScreenScaler::instance();
    const ofRectangle s = scaler.screenRectToDesign(
        ofRectangle(0, 0, static_cast<float>(scaler.screenWidth), static_cast<float>(scaler.screenHeight)));
    const float w = m_image ? m_image->getWidth() : 0;
    const float h = m_image ? m_image->getHeight() : 0;
    // Without a size the cover scale has no finite value.
    if (w <= 0 || h <= 0) return;
    ofRectangle r(0, 0, w, h);
    // The larger ratio covers both axes. A 1000 by 500 image on a 1024 by 768 window has ratios
    // 1.024 and 1.536; scaled by 1.536 it is 1536 by 768, and centring puts its x at -256,
    // cropping both sides equally.
    const float scale = std::max(s.width / w, s.height / h);
    const ofRectangle xml = getXmlRect();
    if (xml.width == 0) {
        r.width = scale * w;
        r.x = s.x + (s.width - r.width) * 0.5f;
    }
    if (xml.height == 0) {
        r.height = scale * h;
        r.y = s.y + (s.height - r.height) * 0.5f;
    }
    setRect(r);
}
