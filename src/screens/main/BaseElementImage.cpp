/*
 * Holds the element an icon stands for and passes the icon's input to its delegate. The element is
 * either a game record or a bare name; every change of it ends in the virtual updateImage, through
 * which a subclass can redraw. Pointer positions arrive in the parent's coordinates and reach the
 * delegate in the icon's own. Fonts are borrowed from the font manager and dropped when the icon
 * disappears, so they have to be loaded again after that.
 */
#include "screens/main/BaseElementImage.h"

#include "core/EventNames.h"
#include "core/EventPayload.h"
#include "core/Installed.h"
#include "core/JsonDocument.h"
#include "render/ElementImagesManager2.h"
#include "render/FontManager.h"
#include "screens/main/ElementImageDelegate.h"
#include "ui/WidgetHost.h"

namespace {

std::string iconWidgetName(const std::string& elementName, const std::string& widgetName) {
    if (!widgetName.empty()) return widgetName;
    if (!elementName.empty()) return elementName;
    return "empty";
}

}  // namespace

BaseElementImage::BaseElementImage(const std::string& elementName, const std::string& widgetName)
    : Widget(iconWidgetName(elementName, widgetName)), m_elementName(elementName) {}

BaseElementImage::BaseElementImage(Game::ElementInfo* element)
    : m_element(element), m_elementName(element ? element->name : std::string()) {}

BaseElementImage::BaseElementImage(Game::ElementInfo* element, const std::string& widgetName)
    : Widget(widgetName), m_element(element), m_elementName(element ? element->name : std::string()) {}

void BaseElementImage::setElement(Game::ElementInfo* element) {
    m_element = element;
    m_elementName = element ? element->name : std::string();
    updateImage();
}

void BaseElementImage::setElementName(const std::string& name) {
    // The record has to go first, or updateImage would overwrite the new name with the old
    // record's.
    m_element = nullptr;
    m_elementName = name;
    updateImage();
}

void BaseElementImage::updateImage() {
    // A record's name wins, so one set by storeElementName lasts only until the next update.
    if (m_element) m_elementName = m_element->name;
}

ElementImagesManager2* BaseElementImage::getElementImagesManager() const {
    return Installed<ElementImagesManager2>::get();
}

void BaseElementImage::loadNameFonts() {
    FontManager* fonts = widgetService<FontManager>(host());
    if (!fonts) return;
    m_nameFont = fonts->getFont("element");
    m_smallNameFont = nullptr;
    m_smallestNameFont = nullptr;
    // The smaller fonts stay null when "element" exists; they serve only as steps below "small".
    if (m_nameFont) return;
    m_nameFont = fonts->getFont("small");
    m_smallNameFont = fonts->getFont("verysmall");
    m_smallestNameFont = fonts->getFont("veryverysmall");
}

void BaseElementImage::willAppear() {
    Widget::willAppear();
    updateImage();
}

void BaseElementImage::didDisappear() {
    // The font manager may make its fonts again while the icon is hidden.
    m_nameFont = nullptr;
    m_smallNameFont = nullptr;
    m_smallestNameFont = nullptr;
    Widget::didDisappear();
}

bool BaseElementImage::mousePressed(const ofPoint& point) {
    if (!m_delegate) return false;
    const ofPoint local = toLocal(point);
    if (!getBounds().inside(local)) return false;
    m_delegate->elementPressed(this, local);
    return true;
}

void BaseElementImage::mouseDragged(const ofPoint& point) {
    if (m_delegate) m_delegate->elementDragged(this, toLocal(point));
}

bool BaseElementImage::mouseReleased(const ofPoint& point) {
    if (!m_delegate) return false;
    m_delegate->elementReleased(this, toLocal(point));
    // The owner may have let go of the icon in its release handling.
    if (m_delegate) {
        JsonDocument empty("{}");
        sendDocumentEvent(widgetEvents(), kEUserInteraction, toEventParam(this), &empty);
    }
    return true;
}

bool BaseElementImage::touchesBegan(const TouchMap& touches) {
    // The delegate only hears of the touch; Widget still handles it and decides the result.
    if (m_delegate) m_delegate->elementTouched(this);
    return Widget::touchesBegan(touches);
}

void BaseElementImage::touchesMoved(const TouchMap& touches) {
    if (m_delegate) m_delegate->elementTouched(this);
    Widget::touchesMoved(touches);
}

void BaseElementImage::touchesEnded(const TouchMap& touches) {
    if (m_delegate) m_delegate->elementTouched(this);
    Widget::touchesEnded(touches);
}

void BaseElementImage::select() {
    const ofRectangle bounds = getBounds();
    const ofPoint centre(bounds.x + bounds.width * 0.5f, bounds.y + bounds.height * 0.5f, 0);
    // mousePressed converts from the parent's coordinates, so the centre is moved there first. For
    // bounds of 80 by 60 at 0, 0 the delegate gets 40, 30 again.
    const ofPoint inParent = affineTransformPoint(centre, getTransform().getMatrix());
    mousePressed(inParent);
    mouseReleased(inParent);
}
