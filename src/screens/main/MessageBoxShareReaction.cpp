/*
 * Shows one reaction with a switch per social network and shares it on those switched on. The
 * reaction must be set before the box appears, because willAppear copies it into the line and sets
 * the switches. A switch has no state besides the visibility of its ON and OFF children:
 * buttonClicked flips them and dialogDidClose reads them back through isSwitchOn.
 */
#include "screens/main/MessageBoxShareReaction.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/Device.h"
#include "core/IAppInterface.h"
#include "game/Game.h"
#include "online/social/ShareTexts.h"
#include "online/social/SocialNetworks.h"
#include "online/social/SocialTaskQueue.h"
#include "screens/main/ReactionLogWidget.h"
#include "ui/WidgetHost.h"

// Each entry pairs the button's name in the layout with the network's name for the social calls.
// The order here is also the order in which switches are placed and shares are sent.
// deviceSupports treats a network it doesn't name as the last one, so a new entry needs its own
// case there.
const std::array<MessageBoxShareReaction::Switch, 4> MessageBoxShareReaction::kSwitches = {{
    {"facebook_button", "facebook"},
    {"twitter_button", "twitter"},
    {"googleplus_button", "googleplus"},
    {"winshare_button", "ms_share"},
}};

MessageBoxShareReaction::MessageBoxShareReaction() : KMessageBox(kLayout) {}

MessageBoxShareReaction::~MessageBoxShareReaction() = default;

void MessageBoxShareReaction::setReaction(const LogicReactionInfo& reaction, int madeCount) {
    m_reaction = reaction;
    m_madeCount = madeCount;
}

void MessageBoxShareReaction::queue() {
    IAppInterface* ui = IAppInterface::instance();
    if (!ui) return;
    fill("", "MESSAGEBOX_YES", "MESSAGEBOX_NO");
    ui->queueDialog(this, this, 0);
}

// The count is at least 1: no game, a reaction not on record or a stored 0 all give 1, while a
// stored 3 stays 3.
int MessageBoxShareReaction::madeCountIn(const Game* game, const LogicReactionInfo& reaction) {
    if (!game) return 1;
    const Game::MadeReactions& made = game->getMadeReactions();
    const auto it = made.find(Game::ReactionInfo(reaction));
    return it == made.end() || it->madeCount < 1 ? 1 : it->madeCount;
}

bool MessageBoxShareReaction::deviceSupports(const Switch& entry) const {
    // Facebook's switch shows as the layout has it.
    if (std::strcmp(entry.network, "facebook") == 0) return true;
    Device* device = widgetDevice();
    if (!device) return false;
    if (std::strcmp(entry.network, "twitter") == 0) return device->hasTwitterSupport();
    if (std::strcmp(entry.network, "googleplus") == 0) return device->hasGooglePlusSupport();
    return device->hasWinShareSupport();
}

KButton* MessageBoxShareReaction::switchButton(const Switch& entry) const {
    // findChild walks without changing anything
    return dynamic_cast<KButton*>(const_cast<MessageBoxShareReaction*>(this)->findChild(entry.button, true));
}

void MessageBoxShareReaction::willAppear() {
    KMessageBox::willAppear();
    m_reactionLine = dynamic_cast<BaseReactionLogItem*>(findChild("reaction_line", true));
    if (m_reactionLine) m_reactionLine->fill(m_reaction);

    for (const Switch& entry : kSwitches) {
        KButton* button = switchButton(entry);
        if (!button) continue;
        button->setDelegate(this);
        if (std::strcmp(entry.network, "facebook") != 0) button->setVisible(deviceSupports(entry));
        // With nothing preselected every switch starts on. With "twitter" preselected, Twitter
        // starts on along with any network already connected, and the rest start off.
        const bool on = socialIsConnected(entry.network) || m_preselected.empty() || m_preselected == entry.network;
        if (Widget* shown = button->findChild("ON", false)) shown->setVisible(on);
        if (Widget* hidden = button->findChild("OFF", false)) hidden->setVisible(!on);
    }

    // Has to follow the loop above, since only switches left visible get a place.
    arrangeSwitches();

    if (Widget* centre = findChild("reaction_line_center", true); centre && m_reactionLine) {
        const ofPoint at = centre->getPosition();
        const ofRectangle line = m_reactionLine->getRect();
        // The marker's position becomes the middle of the line: for a marker at (400, 200), a line
        // of 300 by 40 goes to (250, 180).
        m_reactionLine->setRect({at.x - line.width / 2, at.y - line.height / 2, line.width, line.height});
    }
}

void MessageBoxShareReaction::arrangeSwitches() {
    Widget* area = findChild("switch_area", true);
    if (!area) return;
    std::vector<KButton*> shown;
    // Positions are computed from the area's rectangle, which fits only buttons with the same
    // parent; others stay where the layout put them.
    for (const Switch& entry : kSwitches)
        if (KButton* button = switchButton(entry); button && button->isVisible() && button->getParent() == area->getParent())
            shown.push_back(button);
    if (shown.empty()) return;
    // rows of two, each row and the whole block centred in the area
    constexpr float kGapX = 20, kGapY = 12;
    const ofRectangle box = area->getRect();
    const ofRectangle cell = shown.front()->getRect();
    // Rounds up, so three switches need two rows. With cells of 100 by 40 in an area of 300 by 200
    // at the origin, the block is 92 high: the first row stands at x 40 and 160, y 54, and the
    // single switch below at x 100, y 106. The first switch's size counts for all.
    const std::size_t rows = (shown.size() + 1) / 2;
    const float blockHeight = static_cast<float>(rows) * cell.height + static_cast<float>(rows - 1) * kGapY;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const std::size_t row = i / 2;
        const std::size_t inRow = std::min<std::size_t>(2, shown.size() - row * 2);
        const float rowWidth = static_cast<float>(inRow) * cell.width + static_cast<float>(inRow - 1) * kGapX;
        const float x = box.x + (box.width - rowWidth) / 2 + static_cast<float>(i % 2) * (cell.width + kGapX);
        const float y = box.y + (box.height - blockHeight) / 2 + static_cast<float>(row) * (cell.height + kGapY);
        shown[i]->setPosition(x, y);
    }
}

void MessageBoxShareReaction::buttonClicked(KButton* button) {
    for (const Switch& entry : kSwitches) {
        if (!button || button->getName() != entry.button) continue;
        Widget* on = button->findChild("ON", false);
        Widget* off = button->findChild("OFF", false);
        const bool wasOn = on && on->isVisible();
        if (on) on->setVisible(!wasOn);
        if (off) off->setVisible(wasOn);
        // A switch press ends here and never reaches the base class, so it can't act as an answer
        // to the box.
        return;
    }
    KMessageBox::buttonClicked(button);
}

bool MessageBoxShareReaction::isSwitchOn(const Switch& entry) const {
    KButton* button = switchButton(entry);
    // Visibility is checked first because willAppear sets the ON child of hidden switches too;
    // without this check a network the player never saw could be shared to.
    if (!button || !button->isVisible() || !deviceSupports(entry)) return false;
    Widget* on = button->findChild("ON", false);
    return on && on->isVisible();
}

void MessageBoxShareReaction::dialogDidClose(Dialog* dialog, int /*dialogId*/) {
    if (dialog != this || getResult() != kMessageBoxLeft) return;
    // The line's record is the one shown; without a line, the reaction the opener set.
    const LogicReactionInfo& shown = m_reactionLine ? m_reactionLine->getReaction() : m_reaction;
    for (const Switch& entry : kSwitches)
        if (isSwitchOn(entry)) shareReaction(entry.network, shown, m_madeCount, SocialTaskQueue::instance());
}
