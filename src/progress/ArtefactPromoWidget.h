#pragma once
// The promotion tile that covers the promo record's button in the artifacts menu while a
// promotion is ready, and what the artifact screens ask of the promotion behind it. The screens
// reach the promotion through their widget host (WidgetHost::service<IArtefactPromo>); without one no
// promotion is ever ready and the promo record looks locked. Main thread only.

#include "ui/Widget.h"

#include <string>

class ScalingImage;

// What the tile shows of one promotion.
struct ArtefactPromoCard {
    std::string picturePath;  // full path of the picture file; "" for none
    std::string header;       // "" leaves the layout's text
};

class IArtefactPromo {
public:
    virtual ~IArtefactPromo() = default;
    // A promotion is ready to show.
    virtual bool hasReadyPromo() = 0;
    // Shows the ready promotion.
    virtual void openPromo() = 0;
    // The next promotion in the rotation; null when none is ready. Valid while the promotions
    // are held.
    virtual const ArtefactPromoCard* takePromo() { return nullptr; }
    // The tile appeared with the card, or the card's tile was clicked (opens its link).
    virtual void promoShowed(const ArtefactPromoCard& /*card*/) {}
    virtual void promoClicked(const ArtefactPromoCard& /*card*/) {}
    // One hold per appearance of the tile, one release when it has disappeared: new promotion
    // data waits while the tile shows.
    virtual void holdPromos() {}
    virtual void releasePromos() {}
};

// The host's promotion; null without a host or a promotion. Not owned by the caller.
IArtefactPromo* hostArtefactPromo(WidgetHost* host);

class ArtefactPromoWidget : public Widget {
public:
    static constexpr const char* kLayout = "artifacts/artifacts_promo_2_0_widget.xml";

    ArtefactPromoWidget();
    // Lets the picture go; a hold still taken is released.
    ~ArtefactPromoWidget() override;

    // Takes the next promotion and fills "promo_image" and "promo_header"; holds the promotions
    // whether or not one was ready.
    void willAppear() override;
    // The showed statistic, with a promotion.
    void didAppear() override;
    // Releases the hold of willAppear.
    void didDisappear() override;
    // Opens the shown promotion's link; nothing without one.
    virtual void onClick();

    const ArtefactPromoCard* card() const { return m_card; }
    bool holding() const { return m_holding; }

private:
    void setPicture(const std::string& path);

    const ArtefactPromoCard* m_card = nullptr;  // not owned; valid while holding
    bool m_holding = false;
    ScalingImage* m_picture = nullptr;  // one reference held in the image manager
    std::string m_picturePath;
};

// The first direct child of the widget that is a promotion tile; null when none is.
ArtefactPromoWidget* findPromoWidget(Widget* parent);
