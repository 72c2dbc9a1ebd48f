/*
 * Adds a tap picture and its timer to KButton. loadResources takes one reference to the picture
 * from ImageManager, and releaseResources or the destructor gives it back by name, so m_tapName
 * has to stay the name it was fetched by. A release inside the button starts the timer, update
 * runs it down and drawSelf reads it through isTapShown.
 */
#include "screens/main/ToolbarButton.h"

#include <tinyxml.h>

#include "core/Installed.h"
#include "core/XmlUtils.h"
#include "kit/ofGraphics.h"
#include "render/ImageManager.h"
#include "render/ScalingImage.h"

ToolbarButton::~ToolbarButton() {
    if (m_tapImage)
        if (ImageManager* images = Installed<ImageManager>::get()) images->releaseImage(m_tapName, false);
    m_tapImage = nullptr;
}

void ToolbarButton::loadFromXml(const std::string& filePath, const TiXmlElement* element) {
    KButton::loadFromXml(filePath, element);
    if (!element) return;
    m_tapName = xmlAttrString(element, "tap", kDefaultTap);
}

void ToolbarButton::loadResources(bool async) {
    m_tapTime = 0;
    KButton::loadResources(async);
    // Loaded at once whatever async says: the picture is small and shown at the first press.
    if (m_tapImage || m_tapName.empty()) return;
    if (ImageManager* images = Installed<ImageManager>::get()) m_tapImage = images->getImage(m_tapName);
}

void ToolbarButton::releaseResources() {
    if (m_tapImage)
        if (ImageManager* images = Installed<ImageManager>::get()) images->releaseImage(m_tapName, false);
    m_tapImage = nullptr;
    KButton::releaseResources();
}

bool ToolbarButton::mouseReleased(const ofPoint& point) {
    KButton::mouseReleased(point);
    // The result says whether the release was inside; the base class's own answer is dropped.
    const bool inside = getBounds().inside(toLocal(point));
    if (inside) m_tapTime = kTapMs;
    return inside;
}

void ToolbarButton::update(double dtMs) {
    // In frames of 16 ms, 300 runs out on the 19th, at -4.
    if (m_tapTime > 0) m_tapTime -= dtMs;
    KButton::update(dtMs);
}

bool ToolbarButton::isTapShown() const { return m_tapImage && (m_tapTime > 0 || m_pressedInside); }

void ToolbarButton::drawSelf() {
    if (isTapShown()) {
        ofSetColor(255, 255, 255, 255);
        const float w = m_tapImage->getWidth(), h = m_tapImage->getHeight();
        // Centred on the button, so a larger picture sticks out evenly: 120 wide on a button 100
        // wide starts at -10.
        m_tapImage->draw((m_bounds.width - w) / 2, (m_bounds.height - h) / 2, w, h);
    }
    KButton::drawSelf();
}
