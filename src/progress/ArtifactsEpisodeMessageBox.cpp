/*
 * Lays out a row of artifact slots for a locked episode and chooses the texts and buttons that go
 * with it. willAppear() walks the id list, fills one numbered slot per artifact and counts the
 * crafted ones. If all are crafted it marks the current game openable, and only then calls
 * fillTexts(), which decides between one continue button and the find/skip pair by asking the
 * game. In the free-to-play mode layoutSkipRow() finally places the caption, icon and price of the
 * skip button.
 */
#include "progress/ArtifactsEpisodeMessageBox.h"

#include <string>

#include "GameFlow/GameFlow.h"
#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "core/Event.h"
#include "core/Installed.h"
#include "core/Localization.h"
#include "game/Game.h"
#include "core/IApplication.h"
#include "game/LogicEpisode.h"
#include "kit/ofLog.h"
#include "progress/ArtifactMng.h"
#include "render/ImageManager.h"
#include "render/ScalingFont.h"
#include "render/ScalingImage.h"
#include "ui/KImage.h"
#include "ui/Label.h"

namespace {

template <typename T>
T* findAs(Widget* in, const char* name) {
    // A missing parent, a missing child and a child of another type all give null, so a layout may
    // leave parts out.
    return in ? dynamic_cast<T*>(in->findChild(name, true)) : nullptr;
}

void setLabel(Widget* box, const char* name, bool translate, const std::string& text) {
    if (Label* label = findAs<Label>(box, name)) label->setText(translate, text);
}

void showChild(Widget* box, const char* name, bool visible) {
    if (Widget* child = box->findChild(name, true)) child->setVisible(visible);
}

float textWidth(Label* label, const std::string& text) {
    ScalingFont* font = label ? label->getFont() : nullptr;
    return font ? font->stringWidth(text) : 0.0f;
}

}  // namespace

ArtifactsEpisodeMessageBox::ArtifactsEpisodeMessageBox(const std::string& layoutPath)
    : KMessageBox(layoutPath.empty() ? std::string(kArtifactEpisodeBoxLayout) : layoutPath) {}

ArtifactsEpisodeMessageBox::~ArtifactsEpisodeMessageBox() = default;

float ArtifactsEpisodeMessageBox::slotX(int i, int n, float contentWidth, float slotWidth) {
    // Guards the division below.
    if (n <= 0) return 0.0f;
    // With a row of 600, n = 3 and slots 100 wide, a column is 200 and each slot sits 50 into it:
    // x is 50, 250 and 450.
    const float step = contentWidth / static_cast<float>(n);
    return static_cast<float>(i - 1) * step + (step - slotWidth) * 0.5f;
}

void ArtifactsEpisodeMessageBox::willAppear() {
    KMessageBox::willAppear();
    Widget* content = findChild("artifacts_content", true);
    // Without the row nothing below runs, neither the marking of the game nor the texts.
    if (!content) return;

    ArtifactMng* manager = ArtifactMng::instance();
    const int n = static_cast<int>(m_artifactNames.size());
    const float contentWidth = content->getRect().width;
    // The walk ends at the first number without a slot, so the layout has to number its slots from
    // 1 without gaps.
    ImageManager* images = Installed<ImageManager>::get();
    // The box is reused: slots of an earlier, longer list go away first.
    for (int i = 1; Widget* slot = content->findChild("artifact_" + std::to_string(i), true); ++i) slot->setVisible(false);
    int opened = 0;
    for (int i = 1; i <= n; ++i) {
        Artifact* artifact = manager ? manager->getArtifact(m_artifactNames[static_cast<std::size_t>(i - 1)]) : nullptr;
        if (!artifact) {
            ofLogError("Artifacts") << "the episode needs an unknown artifact \"" << m_artifactNames[i - 1] << "\"";
            // An unknown artifact is not counted in opened, which keeps opened below n and the
            // game unmarked.
            continue;
        }
        const std::string picture = artifact->Opened ? artifact->openImg : artifact->closeImg;
        // Counted before the slot is looked up: a list longer than the layout's slots still counts
        // in full.
        if (artifact->Opened) ++opened;
        Widget* slot = findChild("artifact_" + std::to_string(i), true);
        KImage* image = findAs<KImage>(slot, "img_a");
        if (!image) continue;
        ofRectangle rect = slot->getRect();
        // Only x is computed; y and the size stay as the slot has them.
        rect.x = slotX(i, n, contentWidth, rect.width);
        slot->setRect(rect);
        // Setting null when there is no picture removes the one left by an earlier list.
        image->setImage(images && !picture.empty() ? images->getImageOrNull(picture) : nullptr);
        slot->setVisible(true);
        setLabel(slot, "aname", true, artifact->Name);
        showChild(slot, "img_check", artifact->Opened);
    }
    if (n == 3) sendNamedEvent(kEventSetArtifactPositions, 0, 0);

    GameFlow* flow = widgetGameFlow();
    Game* game = flow ? flow->findGame(flow->getCurrentGameName()) : nullptr;
    // This has to come before fillTexts(), which reads game->canBeOpened(). An empty list counts
    // as complete, since 0 equals 0.
    if (game && opened == n) ArtifactMng::markGameOpenable(game);
    fillTexts(ArtifactMng::freeToPlay());
}

void ArtifactsEpisodeMessageBox::fillTexts(bool freeToPlay) {
    GameFlow* flow = widgetGameFlow();
    Game* game = flow ? flow->findGame(flow->getCurrentGameName()) : nullptr;
    // Stays empty when there is no previous game or it has no name; the texts are then formatted
    // with an empty name.
    std::string previousName;
    if (flow && game) {
        if (Game* previous = flow->findGame(flow->getLibrary().getPreviousGame(game->getName()))) {
            // the display name lives with the episode; the game's own properties may override it
            std::string key = previous->getPropertyOr("gameName", "");
            if (key.empty() && previous->getEpisode()) key = previous->getEpisode()->getPropertyOr("gameName", "");
            if (!key.empty()) previousName = localizeOrKey(key);
        }
    }
    // The box is reused: what an earlier filling showed goes first.
    showChild(this, "txt_skip2", false);
    showChild(this, "scip_content", false);
    showChild(this, "right_text", true);
    showChild(this, "text3", true);
    if (game && game->canBeOpened()) {
        setLabel(this, "text2", false, localizeFormat("YOU_DISCAVERY_EPISODE", {previousName}));
        setButtonText(kTextMiddle, "MESSAGEBOX_CONTINUE");
        setButtonMode(kButtonsMiddle);
        showChild(this, "text3", false);
        // The continue case ends here, with the skip parts still hidden by the reset above.
        return;
    }
    setLabel(this, "text2", false, localizeFormat("YOU_DISCAVERY_EPISODE2", {previousName}));
    setButtonText(kTextLeft, "FIND_ARTIFACTS");
    setButtonMode(kButtonsLeftRight);
    setLabel(this, "text3", true, "FOR_CONTINUE_PLAYING");
    // Outside the free-to-play mode the skip has no price, so a plain caption and "txt_skip2" are
    // enough.
    if (!freeToPlay) {
        setButtonText(kTextRight, "SKIP_AND_PLAY");
        showChild(this, "txt_skip2", true);
        return;
    }
    setButtonText(kTextRight, "SKIP_FOR_MANA");
    showChild(this, "scip_content", true);
    showChild(this, "right_text", false);  // the row carries the caption with its price
    const Config* config = appConfig();
    // The price has to be set before layoutSkipRow(), which measures the label's text.
    setLabel(this, "txt_mana", false, std::to_string(config ? config->getUInt(cfg::kManaForOpenEpisode) : 0u));
    layoutSkipRow();
}

// Puts caption, icon and price side by side and centres them on the button. Example: a caption 120
// wide, an icon 30 by 20, a price 45 wide and a row 40 high put the icon at (120, 10) and the
// price at x 150, 195 in total. On a button of 255 by 60 the row lands at (30, 10).
void ArtifactsEpisodeMessageBox::layoutSkipRow() {
    Widget* row = findChild("scip_content", true);
    Label* skip = dynamic_cast<Label*>(findChild("txt_skip", true));
    KImage* icon = dynamic_cast<KImage*>(findChild("icon_ligh", true));
    Label* mana = dynamic_cast<Label*>(findChild("txt_mana", true));
    if (!row || !skip || !icon || !mana) return;
    // Measured from the translated text, not from the label's rectangle, so the icon follows the
    // caption in every language.
    const int wSkip = static_cast<int>(textWidth(skip, localizeOrKey("SKIP_FOR_MANA")));
    const float hRow = row->getXmlRect().height;
    const ofRectangle iconRect = icon->getRect();
    icon->setPosition(static_cast<float>(wSkip), (hRow - iconRect.height) * 0.5f);
    mana->setPosition(static_cast<float>(wSkip) + iconRect.width, mana->getRect().y);
    const int wMana = static_cast<int>(textWidth(mana, mana->getText()));
    const int total = static_cast<int>(static_cast<float>(wSkip) + iconRect.width + static_cast<float>(wMana));
    const int height = static_cast<int>(hRow);
    // The row shrinks to its contents first, since the centring below uses this size. Without a
    // "right" widget it stays at the origin.
    row->setRect(ofRectangle(0, 0, static_cast<float>(total), static_cast<float>(height)));
    if (Widget* right = findChild("right", true)) {
        const ofRectangle r = right->getRect();
        row->setPosition(static_cast<float>(static_cast<int>((r.width - static_cast<float>(total)) * 0.5f)),
                         static_cast<float>(static_cast<int>((r.height - static_cast<float>(height)) * 0.5f)));
    }
}
