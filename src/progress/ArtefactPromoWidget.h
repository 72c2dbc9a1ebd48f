#pragma once
// The promotion tile that covers the promo record's button in the artifacts menu while a
// promotion is ready, and what the artifact screens ask of the promotion behind it. The promotion
// layer installs its artefact promotion (Installed<IArtefactPromo>); without one no promotion is
// ever ready and the promo record looks locked. Main thread only.

#include "core/Installed.h"
#include "ui/Widget.h"

class IArtefactPromo {
public:
    virtual ~IArtefactPromo() = default;
    // A promotion is ready to show.
    virtual bool hasReadyPromo() = 0;
    // Shows the ready promotion.
    virtual void openPromo() = 0;

    // Null while the promotion layer has installed none. Not owned by the caller.
    static IArtefactPromo* instance() { return Installed<IArtefactPromo>::get(); }
};

class ArtefactPromoWidget : public Widget {
public:
    static constexpr const char* kLayout = "artifacts/artifacts_promo_2_0_widget.xml";

    ArtefactPromoWidget();
    ~ArtefactPromoWidget() override;

    // Opens the promotion; nothing while none is ready.
    virtual void onClick();
};

// The first direct child of the widget that is a promotion tile; null when none is.
ArtefactPromoWidget* findPromoWidget(Widget* parent);
