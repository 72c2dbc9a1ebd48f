/*
 * Shows the artifacts on a set of buttons and opens the description, the "Artifacts" layout or a
 * locked message when one is clicked. On appearance the buttons are gathered from the layout, put
 * into reading order and matched with the artifacts in sort order; the id stored on a button is
 * what buttonClicked later looks up in ArtifactMng. Messages on the MessageBoard carry the chosen
 * id and the open description between layouts. In landscape the description takes one half, and
 * the widgets it covers are noted in m_coveredWidgets.
 */
#include "screens/menus/ArtifactsMenu.h"

#include <algorithm>

#include "core/Command.h"
#include "core/EventNames.h"
#include "core/JsonDocument.h"
#include "core/JsonNode.h"
#include "core/MessageBoard.h"
#include "core/SharedConstants.h"
#include "core/StringUtils.h"
#include "core/IAppInterface.h"
#include "progress/ArtefactPromoWidget.h"
#include "progress/ArtifactMng.h"
#include "ui/KImage.h"
#include "ui/Label.h"
#include "ui/LayoutManager.h"
#include "ui/ScrollView.h"
#include "ui/WidgetHost.h"

namespace {

MessageBoard* board(WidgetHost* host) {
    return ::widgetBoard(host);
}

// The part of a name after its last "_" (the whole name without one).
std::string sideOf(const std::string& name) {
    const std::size_t cut = name.rfind('_');
    return cut == std::string::npos ? name : name.substr(cut + 1);
}

}  // namespace

ArtifactsMenu::ArtifactsMenu() = default;
// The artifacts own the tiles, not the menu, so they have to be reset by hand. In the destructor
// body this comes before the base class's part of the destruction.
ArtifactsMenu::~ArtifactsMenu() {
    // The tiles sit on this menu's buttons: they go with it.
    if (ArtifactMng* manager = ArtifactMng::instance())
        for (const std::string& id : manager->getArtifactIds())
            if (Artifact* artifact = manager->getArtifact(id)) artifact->promoWidget.reset();
}

bool ArtifactsMenu::isLandscape() const {
    LayoutManager* manager = layouts();
    // Without a layout manager the menu counts as landscape.
    return !manager || manager->landscape;
}

// Returns positions, not values: {30, 10, 20} gives {1, 2, 0}, so the artifact at index 1 comes
// first. Equal indexes may change places: {2, 2, 1} gives {2, 1, 0}.
std::vector<std::size_t> ArtifactsMenu::sortBySortIndex(const std::vector<int>& sortIndexes) {
    std::vector<std::size_t> order(sortIndexes.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    for (std::size_t i = 0; i + 1 < order.size(); ++i)
        for (std::size_t j = i + 1; j < order.size(); ++j)
            if (sortIndexes[order[i]] > sortIndexes[order[j]]) std::swap(order[i], order[j]);
    return order;
}

// One level's buttons go in before those of deeper levels, and buttons are themselves searched for
// more. The result tells whether out holds something, entries from before the call included.
bool ArtifactsMenu::collectChildButtons(Widget* widget, std::vector<KButton*>& out, bool recursive) {
    if (!widget) return !out.empty();
    const std::vector<Widget*> children = widget->getChildren();
    for (Widget* child : children)
        if (auto* button = dynamic_cast<KButton*>(child)) out.push_back(button);
    if (recursive)
        for (Widget* child : children) collectChildButtons(child, out, true);
    return !out.empty();
}

void ArtifactsMenu::sortInReadingOrder(std::vector<KButton*>& buttons) {
    auto corner = [](KButton* button) {
        const ofRectangle b = button->getBounds();
        // The buttons may have different parents, so their corners are compared in one shared
        // space rather than each in its own.
        return Widget::convertPointTo(ofPoint(b.x, b.y, 0), button, nullptr);
    };
    std::stable_sort(buttons.begin(), buttons.end(), [&](KButton* a, KButton* b) {
        const ofPoint pa = corner(a), pb = corner(b);
        // Rows go by exact height: corners (200, 10), (10, 10) and (5, 90) become (10, 10), (200,
        // 10), (5, 90), but a button at y 10.5 follows those at 10 wherever it stands across.
        return pa.y != pb.y ? pa.y < pb.y : pa.x < pb.x;
    });
}

void ArtifactsMenu::collectButtons() {
    // Later appearances reuse the pointers, so the layout's buttons have to live as long as the
    // list does. An empty result is tried again next time.
    if (!m_artifactButtons.empty()) return;
    Widget* artifacts = findChild("artifacts", true);
    if (!artifacts) return;
    if (isLandscape()) {
        collectChildButtons(artifacts, m_artifactButtons, true);
    } else if (dynamic_cast<ScrollView*>(artifacts)) {
        collectChildButtons(artifacts, m_artifactButtons, true);
    }
    sortInReadingOrder(m_artifactButtons);
}

void ArtifactsMenu::setupButton(Artifact& artifact, KButton* button) {
    auto* picture = dynamic_cast<KImage*>(button->findChild("artifact", true));
    auto* name = dynamic_cast<Label*>(button->findChild("name", true));
    Widget* lock = button->findChild("lock", true);
    if (picture) {
        picture->setImage(artifact.getImage());
        picture->setVisible(artifact.Available);
    }
    if (name) {
        // Only a crafted artifact is named; the others say whether they can be crafted yet.
        name->setText(true, artifact.Opened ? artifact.Name : artifact.Available ? kReadyLabel : kLockedLabel);
        name->setVisible(true);
    }
    if (lock) lock->setVisible(!artifact.Available);
    // A promo artifact overrides the look set above, so this has to come after it. The answer is
    // kept in promoReady, and buttonClicked goes by that stored value without asking the promo
    // again.
    if (artifact.isPromo) {
        IArtefactPromo* promo = hostArtefactPromo(host());
        artifact.promoReady = promo && promo->hasReadyPromo();
        if (artifact.promoReady) {
            showPromoTile(artifact, button);
        } else {
            showLockedButton(button);
        }
    }
    button->setDelegate(this);
    button->setProperty(kKeyArtifactId, artifact.id);
    button->setVisible(true);
}

void ArtifactsMenu::showPromoTile(Artifact& artifact, KButton* button) {
    if (!artifact.promoWidget) artifact.promoWidget = std::make_unique<ArtefactPromoWidget>();
    ArtefactPromoWidget* tile = artifact.promoWidget.get();
    // Above the button's own children.
    if (tile->getParent() != button) {
        // The tile is kept between fillings and the sort order can move its artifact to another
        // button, so it leaves the old parent before joining the new one.
        tile->detachFromParent();
        button->addChild(tile, 10000, true);
    }
    tile->setVisible(true);
    tile->setLayoutFile(ArtefactPromoWidget::kLayout);
    tile->willAppear();
}

void ArtifactsMenu::showLockedButton(KButton* button) {
    if (auto* picture = dynamic_cast<KImage*>(button->findChild("artifact", true))) {
        picture->setImage(nullptr);
        picture->setVisible(false);
    }
    if (Widget* name = button->findChild("name", true)) name->setVisible(false);
    // The tile is hidden, not destroyed: showPromoTile shows the same one again once the promo is
    // ready.
    if (ArtefactPromoWidget* tile = findPromoWidget(button)) tile->setVisible(false);
    if (Widget* lock = button->findChild("lock", true)) lock->setVisible(true);
}

void ArtifactsMenu::fillButtons() {
    ArtifactMng* manager = ArtifactMng::instance();
    if (m_artifactButtons.empty() || !manager) return;
    manager->checkNewArtifacts();
    const std::vector<std::string> ids = manager->getArtifactIds();
    std::vector<int> sortIndexes;
    for (const std::string& id : ids) sortIndexes.push_back(manager->getArtifact(id)->sortIndex);
    const std::vector<std::size_t> order = sortBySortIndex(sortIndexes);
    // More artifacts than buttons: the last ones in sort order stay out of the menu.
    for (std::size_t k = 0; k < order.size() && k < m_artifactButtons.size(); ++k)
        setupButton(*manager->getArtifact(ids[order[k]]), m_artifactButtons[k]);
    // With 8 artifacts and 10 buttons, the buttons at index 8 and 9 are hidden.
    for (std::size_t k = order.size(); k < m_artifactButtons.size(); ++k) m_artifactButtons[k]->setVisible(false);
}

void ArtifactsMenu::willAppear() {
    Widget::willAppear();
    collectButtons();
    fillButtons();
    if (ArtifactMng* manager = ArtifactMng::instance()) manager->markNewArtifactsSeen();
    sendNamedEvent(widgetEvents(), kEventArtifactListOpen, toEventParam(this), 0);

    MessageBoard* messages = board(host());
    if (!messages) return;
    const std::string open = messages->popMessage("artifact_open_info");
    if (!open.empty() && isLandscape()) {
        JsonDocument json(open);
        const std::string position = json.root() ? json.child("position").asString("") : std::string();
        // The position names the half the clicked button was in, and the description goes to the
        // other: "left" covers "group_right" and sends "on_right". A message without a position
        // opens on the left.
        const std::string side = position == "left" ? "right" : "left";
        if (Widget* group = findChild("group_" + side, true)) m_coveredWidgets.push_back(group);
        // popMessage took the message off the board; it goes back before the description opens.
        messages->addMessage("artifact_open_info", open);
        LayoutCustomChangeWidget::handleCommand("on_" + side, {"ArtifactsDesc", side});
    }
    const std::string crafted = messages->popMessage("opened_artifact");
    ArtifactMng* manager = ArtifactMng::instance();
    Artifact* artifact = manager && !crafted.empty() ? manager->getArtifact(crafted) : nullptr;
    if (!artifact) return;
    messages->addMessage(kKeyArtifactId, crafted);
    if (!artifact->Opened) return;
    const std::string showRight = messages->popMessage("show_right");
    IAppInterface* ui = IAppInterface::instance();
    // No message counts as "1", the right half in landscape; "0" switches the whole layout in
    // either orientation.
    if (parseInt(showRight.empty() ? "1" : showRight) == 0) {
        if (ui) ui->switchLayout("ArtifactsDesc", "");
    } else if (isLandscape()) {
        // The new artifact's description opens on the right half.
        for (Widget* child : findChild("artifacts", true) ? findChild("artifacts", true)->getChildren()
                                                          : std::vector<Widget*>())
            if (sideOf(child->getName()) != "left") m_coveredWidgets.push_back(child);
        LayoutCustomChangeWidget::handleCommand("on_right", {"ArtifactsDesc", "right"});
    } else if (ui) {
        ui->switchLayout("ArtifactsDesc", "");
    }
}

void ArtifactsMenu::showLockedMessage() {
    widgetCommands().dispatch(Command("msg_box_upgrade", {"ART_IS_LOCKED_MSG"}, ""));
}

void ArtifactsMenu::buttonClicked(KButton* button) {
    if (!button || !button->hasProperty(kKeyArtifactId)) return;
    ArtifactMng* manager = ArtifactMng::instance();
    const std::string id = button->getPropertyOr(kKeyArtifactId, "");
    Artifact* artifact = manager ? manager->getArtifact(id) : nullptr;
    if (!artifact) return;
    MessageBoard* messages = board(host());
    IAppInterface* ui = IAppInterface::instance();
    // Promo artifacts are settled first because promoReady alone decides for them; Opened and
    // Available are not looked at.
    if (artifact->isPromo) {
        if (!artifact->promoReady) {
            showLockedMessage();
        } else if (artifact->promoWidget) {
            artifact->promoWidget->onClick();
        }
        return;
    }
    // Available but not yet crafted: the id goes on the board and the "Artifacts" layout takes
    // over. Clearing first leaves one id there however often buttons are clicked.
    if (!artifact->Opened && artifact->Available) {
        if (messages) {
            messages->clearMessages(kKeyArtifactId);
            messages->addMessage(kKeyArtifactId, id);
        }
        if (ui) ui->switchLayout("Artifacts", "");
        return;
    }
    if (!artifact->Opened) {
        showLockedMessage();
        return;
    }
    if (messages) {
        messages->clearMessages(kKeyArtifactId);
        messages->addMessage(kKeyArtifactId, id);
        messages->clearMessages("artifact_open_info");
    }
    JsonDocument json("{}");
    json.addChild("ArtifactId", JSON_STRING).setString(id);
    if (isLandscape()) {
        // The half is read from the name of the button's parent: under "group_left" side is
        // "left", the children with another ending are covered and "on_right" is sent.
        const std::string side = button->getParent() ? sideOf(button->getParent()->getName()) : std::string();
        if (Widget* artifacts = findChild("artifacts", true))
            for (Widget* child : artifacts->getChildren())
                if (sideOf(child->getName()) != side) m_coveredWidgets.push_back(child);
        const std::string other = side == "left" ? "right" : "left";
        json.addChild("position", JSON_STRING).setString(side);
        // Posted before the command and with the position, from which willAppear can open the same
        // half again.
        if (messages) messages->addMessage("artifact_open_info", json.toString());
        widgetCommands().dispatch(Command("on_" + other, {"ArtifactsDesc", other}, "cur_layout"));
        return;
    }
    if (messages) messages->addMessage("artifact_open_info", json.toString());
    if (ui) ui->switchLayout("ArtifactsDesc", "");
}
