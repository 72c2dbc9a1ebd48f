/*
 * Fills a promotion tile from a card that the host's promotion service hands out, and keeps the
 * service on hold from willAppear until didDisappear. The picture is a counted reference in the
 * image manager, so setPicture pairs each fetch with a release under the same path.
 */
#include "progress/ArtefactPromoWidget.h"

#include "core/Installed.h"
#include "render/ImageManager.h"
#include "ui/KImage.h"
#include "ui/Label.h"
#include "ui/WidgetHost.h"

IArtefactPromo* hostArtefactPromo(WidgetHost* host) { return widgetService<IArtefactPromo>(host); }

ArtefactPromoWidget::ArtefactPromoWidget() = default;

// Covers a tile destroyed while still showing: didDisappear clears m_holding, so a hold already
// given back is not released twice.
ArtefactPromoWidget::~ArtefactPromoWidget() {
    if (m_holding)
        if (IArtefactPromo* promo = hostArtefactPromo(host())) promo->releasePromos();
    setPicture("");
}

void ArtefactPromoWidget::setPicture(const std::string& path) {
    ImageManager* images = Installed<ImageManager>::get();
    // The release needs the old path, so it comes before m_picturePath is overwritten.
    if (m_picture && images) images->releaseImage(m_picturePath, true);
    m_picture = nullptr;
    m_picturePath = path;
    if (!path.empty() && images) m_picture = images->getImage(path, false, true);
}

void ArtefactPromoWidget::willAppear() {
    Widget::willAppear();
    IArtefactPromo* promo = hostArtefactPromo(host());
    m_card = promo ? promo->takePromo() : nullptr;
    if (m_card) {
        if (auto* image = dynamic_cast<KImage*>(findChild("promo_image", true))) {
            setPicture(m_card->picturePath);
            // When the picture cannot be loaded, the image widget keeps what the layout gave it.
            if (m_picture) image->setImage(m_picture);
        }
        if (auto* header = dynamic_cast<Label*>(findChild("promo_header", true)); header && !m_card->header.empty())
            header->setText(true, m_card->header);
    }
    // One hold for every appearance, matched by didDisappear.
    if (promo && !m_holding) {
        promo->holdPromos();
        m_holding = true;
    }
}

void ArtefactPromoWidget::didAppear() {
    Widget::didAppear();
    IArtefactPromo* promo = hostArtefactPromo(host());
    if (promo && m_card) promo->promoShowed(*m_card);
}

void ArtefactPromoWidget::didDisappear() {
    Widget::didDisappear();
    if (!m_holding) return;
    m_holding = false;
    // The card is valid only while the promotions are held, so the pointer goes before the
    // release.
    m_card = nullptr;
    if (IArtefactPromo* promo = hostArtefactPromo(host())) promo->releasePromos();
}

void ArtefactPromoWidget::onClick() {
    IArtefactPromo* promo = hostArtefactPromo(host());
    if (!promo) return;
    if (m_card) {
        promo->promoClicked(*m_card);
        return;
    }
    // A tile that appeared without a card can still open a promotion that has become ready since.
    if (promo->hasReadyPromo()) promo->openPromo();
}

ArtefactPromoWidget* findPromoWidget(Widget* parent) {
    if (!parent) return nullptr;
    for (Widget* child : parent->getChildren())
        if (auto* tile = dynamic_cast<ArtefactPromoWidget*>(child)) return tile;
    return nullptr;
}
