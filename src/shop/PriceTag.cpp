/*
 * Shows a text beside an icon, using two child widgets that the tag owns and also reaches through
 * raw pointers. The icon's image is borrowed from the image manager by path, and the path held is
 * remembered apart from the path wanted, so each loan is returned under its own name.
 */
#include "shop/PriceTag.h"

#include <memory>

#include "core/Installed.h"
#include "render/ImageManager.h"
#include "ui/KImage.h"
#include "ui/Label.h"

PriceTag::PriceTag() {
    auto icon = std::make_unique<KImage>("icon");
    icon->setAutoSize(true);
    // The raw pointer is taken before ownership moves to the child list.
    m_icon = icon.get();
    addOwnedChild(std::move(icon));
    auto label = std::make_unique<Label>("label");
    label->setFont(kFont);
    label->setColor(kTextColor);
    m_label = label.get();
    addOwnedChild(std::move(label));
}

// The children are still alive here, since the Widget part that owns them is destroyed later.
PriceTag::~PriceTag() { releaseResources(); }

void PriceTag::setText(bool translate, const std::string& text) {
    m_label->setText(translate, text);
    setNeedsArrange();
}

const std::string& PriceTag::getText() const { return m_label->getText(); }

void PriceTag::setIcon(const std::string& imagePath) {
    const std::string path = imagePath.empty() ? kDefaultIcon : imagePath;
    if (path == m_iconPath) return;
    m_iconPath = path;
    if (areResourcesLoaded()) {
        // The release goes by m_heldIcon, so it still returns the old icon although m_iconPath
        // already names the new one.
        releaseResources();
        loadResources(false);
    }
}

void PriceTag::loadResources(bool /*async*/) {
    // A path in m_heldIcon means a reference is already held; loading twice must not take a second
    // one, as only one is given back.
    if (m_heldIcon.empty()) {
        if (ImageManager* images = Installed<ImageManager>::get()) {
            m_icon->setImage(images->getImage(m_iconPath));
            m_icon->fitToImage(true);
            m_heldIcon = m_iconPath;
        }
    }
    m_resourcesNotLoaded = false;
    setNeedsArrange();
}

void PriceTag::releaseResources() {
    if (!m_heldIcon.empty()) {
        if (ImageManager* images = Installed<ImageManager>::get()) images->releaseImage(m_heldIcon);
        m_heldIcon.clear();
    }
    m_icon->setImage(nullptr);
    m_resourcesNotLoaded = true;
}

void PriceTag::placeChildren() {
    const ofRectangle icon = m_icon->getRect();
    ofRectangle label = m_label->getRect();
    // An icon 32 wide puts the label at 32 + 4 = 36; without an icon it starts at 0.
    label.x = icon.width > 0 ? icon.width + kIconGap : 0;
    label.width = 0;  // the text's own width
    label.height = 0;
    m_label->setRect(label);
    m_label->fitSizeToChildren(false);
    // Vertically centred on the icon.
    label = m_label->getRect();
    // An icon 32 high and a label 20 high give y = 6; a label at least as high as the icon stays
    // at 0.
    label.y = icon.height > label.height ? (icon.height - label.height) * 0.5f : 0;
    m_label->setRect(label);
}

void PriceTag::arrangeChildren() {
    Widget::arrangeChildren();
    placeChildren();
}

bool PriceTag::fitSizeToChildren(bool visibleOnly) {
    placeChildren();
    return Widget::fitSizeToChildren(visibleOnly);
}

void registerPriceTagClass(Factory& registry) { registry.registerClass("PriceTag", factoryCreate<PriceTag>); }
