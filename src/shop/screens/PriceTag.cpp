/*
 * Builds a widget from an icon and a text label and works out where the two sit. The setters and
 * loadFromXml() only store values and ask for a new arrangement; the placing happens in
 * placeChildren(), reached from arrangeChildren() and fitSizeToChildren(). The icon's name lives
 * apart from the name whose image is held: loadResources() takes the image and notes its name, and
 * releaseResources() gives back exactly that one.
 */
#include "shop/screens/PriceTag.h"

#include <memory>

#include <tinyxml.h>

#include "core/Installed.h"
#include "core/LayoutValues.h"
#include "core/StringUtils.h"
#include "core/XmlUtils.h"
#include "render/ImageManager.h"
#include "render/ScalingFont.h"
#include "ui/KImage.h"
#include "ui/Label.h"

PriceTag::PriceTag() {
    auto icon = std::make_unique<KImage>("tag");
    icon->setAutoSize(true);
    // The raw pointer is taken before the move, because the unique_ptr is empty afterwards; the
    // widget tree owns the child from then on.
    m_icon = icon.get();
    addOwnedChild(std::move(icon));
    auto label = std::make_unique<Label>("price");
    label->setFont(kFont);
    label->setColor(kTextColor);
    m_label = label.get();
    addOwnedChild(std::move(label));
}

PriceTag::~PriceTag() { releaseResources(); }

void PriceTag::loadFromXml(const std::string& filePath, const TiXmlElement* element) {
    Widget::loadFromXml(filePath, element);
    if (!element) return;
    if (const char* font = element->Attribute("font")) m_label->setFont(font);
    if (const char* color = element->Attribute("color")) {
        bool accepted = false;
        const unsigned value = parseHex(color, &accepted);
        // Text that is not a number, or an empty attribute, leaves the label's colour as it was.
        if (accepted && *color) m_label->setColor(value);
    }
    m_lineHeight = xmlAttrFloat(element, "lineHeight", m_lineHeight);
    if (const char* align = element->Attribute("align")) m_align = anchorFromName(align);
    if (const char* text = element->Attribute("text")) setText(true, text);
    m_space = xmlAttrFloat(element, "space", m_space);
    // An attribute that is present but empty picks the default icon; a missing one leaves the
    // current name alone.
    if (const char* icon = element->Attribute("price_icon")) m_iconPath = *icon ? icon : kDefaultIcon;
    setNeedsArrange();
}

void PriceTag::setText(bool translate, const std::string& text) {
    m_label->setText(translate, text);
    setNeedsArrange();
}

const std::string& PriceTag::getText() const { return m_label->getText(); }

void PriceTag::setIcon(const std::string& imagePath) {
    // A copy, since releaseResources() below resets m_iconPath; the new name is therefore also
    // stored only after that call.
    const std::string path = imagePath.empty() ? kDefaultIcon : imagePath;
    if (path == m_iconPath) return;
    const bool loaded = areResourcesLoaded();
    if (loaded) releaseResources();
    m_iconPath = path;
    if (loaded) loadResources(false);
}

void PriceTag::loadResources(bool /*async*/) {
    // A held icon means the reference is already taken, so repeated loads do not take a second
    // one.
    if (m_heldIcon.empty() && !m_iconPath.empty()) {
        if (ImageManager* images = Installed<ImageManager>::get()) {
            m_icon->setImage(images->getImage(m_iconPath));
            m_icon->fitToImage(true);
            m_heldIcon = m_iconPath;
        }
    }
    // Set even when no image manager is installed; m_heldIcon then stays empty and a later load
    // tries again.
    m_resourcesNotLoaded = false;
    setNeedsArrange();
}

void PriceTag::releaseResources() {
    if (!m_heldIcon.empty()) {
        if (ImageManager* images = Installed<ImageManager>::get()) images->releaseImage(m_heldIcon);
        m_heldIcon.clear();
    }
    m_icon->setImage(nullptr);
    m_iconPath = kDefaultIcon;
    m_resourcesNotLoaded = true;
}

void PriceTag::placeChildren() {
    // The label's own layout rectangle, fitted to the text.
    ofRectangle label = m_label->getRect();
    label.width = 0;
    label.height = 0;
    m_label->setRect(label);
    m_label->fitSizeToChildren(false);
    // Without an image or without any alignment bits the simple side-by-side layout below is used.
    if (m_icon->getImage() && (m_align & 0xFFu) != 0) {
        placeAligned();
        return;
    }
    const ofRectangle icon = m_icon->getRect();
    label = m_label->getRect();
    // With a 32 by 32 icon and a label 20 high, the text goes to x = 36 plus m_space and y = 6. A
    // label taller than the icon gets y = 0.
    label.x = icon.width > 0 ? icon.width + kIconGap : 0;
    label.x += m_space;
    // Vertically centred on the icon.
    label.y = icon.height > label.height ? (icon.height - label.height) * 0.5f : 0;
    m_label->setRect(label);
}

void PriceTag::placeAligned() {
    const ofRectangle& tex = m_icon->getTexRect();
    float lineHeight = m_lineHeight;
    if (lineHeight <= 0)
        if (ScalingFont* font = m_label->getFont()) lineHeight = font->getLineHeight();
    if (lineHeight <= 0) lineHeight = tex.height;
    // The icon keeps its proportions at the line height: a 64 by 32 image at line height 20
    // becomes 40 wide. A texture without height gives width 0 instead of a division by zero.
    const float iconWidth = tex.height > 0 ? tex.width * lineHeight / tex.height : 0;
    ofRectangle text = m_label->getRect();
    ofRectangle icon = m_icon->getRect();
    const ofRectangle tag = getRect();
    switch (m_align & 0x0Fu) {
        case 1:
            icon.x = 0;
            text.x = kIconOverlap * iconWidth;
            break;
        case 2:
            // In a tag 200 wide with a 40 wide icon and a 60 wide text, the icon goes to x = 50
            // and the text to 82, as it starts 0.8 of the icon's width in.
            icon.x = (tag.width - (iconWidth + text.width)) * 0.5f;
            text.x = icon.x + kIconOverlap * iconWidth;
            break;
        case 3:
            text.x = tag.width - text.width;
            icon.x = text.x - kIconOverlap * iconWidth;
            break;
        default:
            break;
    }
    // Added after both are placed, so it moves the text and not the icon.
    text.x += m_space;
    switch (m_align & 0xF0u) {
        case 0x10:
            text.y = icon.y = 0;
            break;
        case 0x20:
            text.y = (tag.height - text.height) * 0.5f;
            icon.y = (tag.height - kIconOverlap * text.height) * 0.5f;
            break;
        case 0x30:
            text.y = icon.y = tag.height - text.height;
            break;
        default:
            break;
    }
    m_label->setRect(text);
    m_icon->setRect({icon.x, icon.y, iconWidth, lineHeight});
}

void PriceTag::arrangeChildren() {
    // The base arranges first, so the positions set by placeChildren() are the ones that remain.
    Widget::arrangeChildren();
    placeChildren();
}

bool PriceTag::fitSizeToChildren(bool visibleOnly) {
    placeChildren();
    return Widget::fitSizeToChildren(visibleOnly);
}

void registerPriceTagClass(Factory& registry) { registry.registerClass("PriceTag", factoryCreate<PriceTag>); }
