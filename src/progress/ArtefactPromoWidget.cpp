#include "progress/ArtefactPromoWidget.h"

ArtefactPromoWidget::ArtefactPromoWidget() = default;
ArtefactPromoWidget::~ArtefactPromoWidget() = default;

void ArtefactPromoWidget::onClick() {
    IArtefactPromo* promo = IArtefactPromo::instance();
    if (promo && promo->hasReadyPromo()) promo->openPromo();
}

ArtefactPromoWidget* findPromoWidget(Widget* parent) {
    if (!parent) return nullptr;
    for (Widget* child : parent->getChildren())
        if (auto* tile = dynamic_cast<ArtefactPromoWidget*>(child)) return tile;
    return nullptr;
}
