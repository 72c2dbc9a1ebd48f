/*
 * Turns a granted pack into a message box with one icon, description and amount per item.
 * setBonus() comes first: it stores the pack, the localised message and the unlimited flag, and
 * willAppear() then fills the layout from them. fitWidth() runs before the goods are placed,
 * because their spacing is taken from the width it leaves. The layout's rectangles are remembered
 * at first use, so that showing the box again starts from them and not from the last result.
 * dismiss() frees the pack.
 */
#include "shop/screens/ShopBonusMessageBox.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/Command.h"
#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "core/Device.h"
#include "core/Event.h"
#include "core/EventNames.h"
#include "core/Localization.h"
#include "core/SafeFormat.h"
#include "core/StringUtils.h"
#include "render/ScreenScaler.h"
#include "shop/model/BonusChecker.h"
#include "shop/model/BonusPack.h"
#include "shop/model/Commodity.h"
#include "shop/model/CommodityClasses.h"
#include "ui/KImage.h"
#include "ui/Label.h"
#include "ui/WidgetHost.h"

namespace {

constexpr char kUnlimitedPack[] = "mana_unlimited";
constexpr char kVarnoxStore[] = "VARNOX";
constexpr char kVarnoxInappDisable[] = "varnox_inapp_disable";

// Changes ASCII letters only and does not depend on the locale, so "Varnox" becomes "VARNOX" while
// other bytes pass unchanged.
std::string upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

void announceMana(ShopBonusMessageBox* box, std::uint32_t amount) {
    // Nothing is announced for no mana or for an amount that is not known; larger amounts are held
    // to kMaxAmount before the cast to a signed number.
    if (amount == 0 || amount == BonusPackItem::kUnknownAmount) return;
    std::int32_t mana = amount > BonusPackItem::kMaxAmount ? static_cast<std::int32_t>(BonusPackItem::kMaxAmount)
                                                            : static_cast<std::int32_t>(amount);
    // The event carries the address of a local variable, which is valid only until this function
    // returns, so a listener must copy the number.
    sendNamedEvent(::widgetEvents(box ? box->host() : nullptr), kEventManaBonusReceived, toEventParam(box), toEventParam(&mana));
}

void setLabel(Widget* parent, const char* name, bool translate, const std::string& text) {
    // A missing parent or child, or a child that is not a label, is skipped, so a layout may leave
    // labels out.
    if (!parent) return;
    if (auto* label = dynamic_cast<Label*>(parent->findChild(name, true))) label->setText(translate, text);
}

}  // namespace

ShopBonusMessageBox::ShopBonusMessageBox(const std::string& layoutPath)
    : RewardBox(layoutPath.empty() ? kLayout : layoutPath) {}

ShopBonusMessageBox::~ShopBonusMessageBox() = default;

void ShopBonusMessageBox::setBonus(const BonusPack* boughtPack, const BonusPack* pack, const std::string& messageKey) {
    m_unlimited = boughtPack && boughtPack->name == kUnlimitedPack;
    if (m_unlimited) {
        Device* device = widgetDevice();
        if (device && upper(device->getStore()) == kVarnoxStore) {
            if (Config* config = widgetSettings()) config->setBool(kVarnoxInappDisable, true);
            widgetCommands().dispatch(Command("layout", {"back"}, ""));
        }
    }
    std::string prefix;
    if (!boughtPack) {
        m_pack = pack ? std::make_unique<BonusPack>(*pack) : nullptr;
        if (m_pack && !m_pack->header.empty()) prefix = localizeOrKey(m_pack->header) + "\n";
        // One event for the pack's mana; the branch below sends one for each mana item instead.
        if (m_pack) announceMana(this, m_pack->getItemAmount("mana"));
        m_bought = false;
    } else {
        bool bought = false;
        m_pack = mergeBonusPacks(boughtPack, pack, bought);
        m_bought = true;
        // Only the mana in pack is announced here, not the mana in boughtPack. Two mana items of
        // 50 and 30 give two events.
        if (pack)
            for (const BonusPackItem& item : pack->items)
                if (item.commodity && item.commodity->getName() == "mana") announceMana(this, item.amount);
    }
    // Localised here already, which is why willAppear() sets the label without translation.
    m_message = prefix + localizeOrKey(messageKey);
}

void ShopBonusMessageBox::itemTexts(const BonusPackItem& item, std::string& desc, std::string& amount) {
    // Both texts are emptied first, since several paths below return without setting one or both.
    desc.clear();
    amount.clear();
    if (!item.commodity) return;
    const CommodityInfo& info = item.commodity->getInfo();
    if (dynamic_cast<const CommodityDisableRepetitions*>(item.commodity)) {
        desc = localizeOrKey(info.shortDesc);
        if (item.showAmount && !item.isUnknownAmount()) {
            std::string format = localizeOrKey(kTimerFormatKey, true);
            // localizeOrKey() can hand back the key itself; that or an empty text would show no
            // time, so the default format steps in.
            if (format.empty() || format == kTimerFormatKey) format = kTimerFormatDefault;
            // The time goes into the description and amount stays empty. With the default format
            // an amount of 3 reads as 3, a colon in colour ffffffff, then 00, all in brackets.
            desc += " (" + safeFormat(format, {item.amount, 0xFFFFFFFFu, 0}) + ")";
        }
        return;
    }
    if (dynamic_cast<const CommodityFrameDotted*>(item.commodity)) {
        desc = localizeOrKey("SHOP_DOTTED_DESC");
        return;
    }
    if (info.shortDesc == "SHOP_GRAY_DESC")
        desc = safeFormat(localizeOrKey("SHOP_GRAY_DESC_2"), {std::to_string(item.amount)});
    else
        desc = localizeOrKey(info.shortDesc);
    if (item.showAmount && !item.isUnknownAmount()) amount = std::to_string(item.amount);
}

void ShopBonusMessageBox::willAppear() {
    setButtonMode(kButtonsMiddle);
    KMessageBox::willAppear();
    // Bound at each appearance and null when the layout has no such button; the delegate brings
    // its clicks to buttonClicked().
    m_close = dynamic_cast<KButton*>(findChild("close", true));
    if (m_close) m_close->setDelegate(this);
    if (m_unlimited)
        showUnlimitedContent();
    else
        showPackContent();
    setLabel(this, "message", false, m_message);
}

void ShopBonusMessageBox::showUnlimitedContent() {
    Widget* content = findChild("bonus_content", true);
    if (!content) return;
    // With no goods to count, this mainly puts back the layout's width after an earlier, wider
    // pack.
    fitWidth(0);
    if (Widget* unlimited = content->findChild("pos_unlim", true)) unlimited->setVisible(true);
    for (int i = 1; i <= kPositions; ++i)
        if (Widget* position = content->findChild("pos_" + std::to_string(i), true)) position->setVisible(false);
}

void ShopBonusMessageBox::setPositionIcon(Widget* position, const std::string& icon) {
    auto* image = dynamic_cast<KImage*>(position);
    if (!image || image->getImagePath() == icon) return;
    const bool loaded = image->areResourcesLoaded();
    // Released while the old path is still set, before the new one replaces it.
    if (loaded) image->releaseResources();
    image->clearImage();
    image->setImagePath(icon);
    // An empty icon leaves the position without an image, so there is nothing to load.
    if (loaded && !icon.empty()) image->loadResources(false);
}

void ShopBonusMessageBox::fitWidth(int n) {
    // Filled once, before anything is moved. The pointers are not owned, so the children must live
    // as long as the list is used.
    if (m_layoutRects.empty()) {
        m_layoutRects.emplace_back(this, getRect());
        for (Widget* child : getChildren()) m_layoutRects.emplace_back(child, child->getRect());
    }
    // Every call starts from the layout, so widening never adds up over several appearances.
    for (const auto& [widget, rect] : m_layoutRects) widget->setRect(rect);
    m_slotsNarrowed = false;
    Widget* content = findChild("bonus_content", false);
    if (!content || !content->hasProperty("slot_width")) return;
    const float slot = static_cast<float>(std::atof(content->getProperty("slot_width").c_str()));
    // n goods stand at n + 1 equal steps. With a slot of 90, five goods need 540; a row 420 wide
    // must grow by 120.
    float grow = std::floor(slot * static_cast<float>(n + 1) - content->getRect().width);
    // A box wider than the window would lose its frame and its outer goods at the edges.
    if (const std::uint32_t design = ScreenScaler::instance().designWidth; design > 0) {
        // At a design width of 640 a box 500 wide has 640 - 24 - 500 = 116 left, so the 120 above
        // is cut to 116 and the slots count as narrowed. A box already too wide gets 0, never a
        // negative growth.
        const float room = std::floor(static_cast<float>(design) - 2 * kWindowMargin - getRect().width);
        if (grow > room) {
            grow = std::max(0.0f, room);
            m_slotsNarrowed = true;
        }
    }
    // Written as a negation so that a NaN from the property also ends here; text that is no number
    // reads as 0 and gives no growth.
    if (!(grow > 0)) return;
    // The frame and the goods' row grow, the close button keeps to the right edge, the rest stays
    // in the middle; the box stays centred where the layout put it.
    for (Widget* child : getChildren()) {
        ofRectangle rect = child->getRect();
        const std::string& name = child->getName();
        if (name == "frame" || name == "bonus_content") {
            rect.width += grow;
        } else if (name == "close") {
            rect.x += grow;
        } else if (rect.width > 0) {
            // Children without a width stay where they are.
            rect.x += std::floor(grow / 2);
        }
        child->setRect(rect);
    }
    ofRectangle rect = getRect();
    rect.x -= std::floor(grow / 2);
    rect.width += grow;
    setRect(rect);
}

void ShopBonusMessageBox::showPackContent() {
    Widget* content = findChild("bonus_content", true);
    if (!content) return;
    sendNamedEvent(widgetEvents(), "play_pos_1_anim", toEventParam(this), 0);
    const int n = m_pack ? static_cast<int>(m_pack->items.size()) : 0;
    fitWidth(n);
    // Taken after fitWidth(), since the row may just have grown. A row of 540 with five goods
    // gives centres at 90, 180 and so on to 450; an icon 60 wide at the first starts at x = 60.
    const float step = content->getRect().width / static_cast<float>(n + 1);
    for (int i = 1; i <= n; ++i) {
        Widget* position = content->findChild("pos_" + std::to_string(i), true);
        // An item with no position in the layout is not shown, but it still counts in the spacing.
        if (!position) continue;
        const BonusPackItem& item = m_pack->items[static_cast<std::size_t>(i - 1)];
        ofRectangle rect = position->getRect();
        rect.x = std::floor(static_cast<float>(i) * step) - rect.width * 0.5f;
        position->setRect(rect);
        setPositionIcon(position, item.commodity ? item.commodity->getInfo().icon : std::string());
        position->setVisible(true);
        sendNamedEvent(widgetEvents(), "play_pos_" + std::to_string(i) + "_anim", toEventParam(this), 0);
        std::string desc, amount;
        itemTexts(item, desc, amount);
        if (Widget* label = position->findChild("pos_desc", true)) {
            // Fewer goods leave each description more of the row: a lone good's text in the
            // narrow column of five read as a column of single words.
            auto laid = std::find_if(m_descRects.begin(), m_descRects.end(), [label](const auto& e) { return e.first == label; });
            // The layout's rectangle is kept at the first sight of each label, so widths set for
            // an earlier pack do not become the new minimum.
            if (laid == m_descRects.end()) laid = m_descRects.insert(m_descRects.end(), {label, label->getRect()});
            ofRectangle descRect = laid->second;
            float width = std::max(descRect.width, std::floor(std::min(step, content->getRect().width * 0.6f)) - 8);
            // held narrow by the window, neighbouring texts would run into each other
            if (m_slotsNarrowed) width = std::min(width, std::floor(step) - 6);
            // Keeps the middle in place. A lone good in a row of 540 has a step of 270 and gets a
            // width of 262; a label laid out 80 wide at x = 0 moves to x = -91.
            descRect.x += (descRect.width - width) / 2;
            descRect.width = width;
            label->setRect(descRect);
        }
        setLabel(position, "pos_desc", false, desc);
        setLabel(position, "pos_amount", false, amount);
    }
    // Positions left over from a larger pack or from the layout are hidden.
    for (int i = n + 1; i <= kPositions; ++i)
        if (Widget* position = content->findChild("pos_" + std::to_string(i), true)) position->setVisible(false);
    if (Widget* unlimited = content->findChild("pos_unlim", true)) unlimited->setVisible(false);
}

void ShopBonusMessageBox::buttonClicked(KButton* button) {
    if (button && button == m_close) {
        if (!isDismissing()) {
            // Set before dismiss(), so the result is in place for whatever the dismissal sets off.
            // Clicks during the dismissal are swallowed.
            m_result = kMessageBoxClosed;
            dismiss();
        }
        return;
    }
    KMessageBox::buttonClicked(button);
}

void ShopBonusMessageBox::dismiss() {
    // A second call must not run the base dismissal again. After the first one getPack() returns
    // null, so the pack has to be read before.
    if (isDismissing()) return;
    m_pack.reset();
    m_bought = false;
    KMessageBox::dismiss();
}
