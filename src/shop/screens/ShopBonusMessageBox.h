#pragma once
// The reward box ("message_box/message_box_shop_bonus.xml"): the goods of a granted pack, one
// icon per item at "pos_1" .. "pos_7" inside "bonus_content", spaced evenly over its width, each
// with its "pos_desc" and "pos_amount" labels, and the message under them; or "pos_unlim" for
// unlimited mana. A "bonus_content" with the property "slot_width" keeps that much between two
// goods' centres where the window has room: more goods than fit widen the box about its middle, at
// most to the window's design width less a margin, and in a box so held each description keeps to
// its narrower slot. Made and owned by the BonusChecker (showBonusBox), through the shop's box maker
// (ShopScreenBoxes). Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "shop/model/ShopBoxes.h"

class BonusPack;
struct BonusPackItem;

class ShopBonusMessageBox : public RewardBox {
public:
    static constexpr const char* kLayout = "message_box/message_box_shop_bonus.xml";
    static constexpr int kPositions = 7;
    static constexpr float kWindowMargin = 12;  // left free on either side of a widened box
    static constexpr const char* kTimerFormatKey = "TIMER_HOURS_MINUTES";
    static constexpr const char* kTimerFormatDefault = "%d{{color=%08x}}:{{/color}}%02d";

    // An empty path stands for kLayout.
    explicit ShopBonusMessageBox(const std::string& layoutPath = "");
    ~ShopBonusMessageBox() override;

    // The box's pack and message. A "mana_unlimited" boughtPack shows the unlimited look (on the
    // VARNOX store it also sets "varnox_inapp_disable" and leaves the shop). Without boughtPack the
    // box keeps a copy of pack with its header before the message; with it, a copy of boughtPack
    // with pack's items merged in (bought). "event_mana_bonus_received" announces the mana.
    void setBonus(const BonusPack* boughtPack, const BonusPack* pack, const std::string& messageKey) override;

    const BonusPack* getPack() const override { return m_pack.get(); }
    const std::string& getMessage() const override { return m_message; }
    bool isBought() const override { return m_bought; }
    bool isUnlimited() const { return m_unlimited; }

    // The description and amount texts of one item, as the box shows them (desc is localised).
    static void itemTexts(const BonusPackItem& item, std::string& desc, std::string& amount);

    void willAppear() override;
    void buttonClicked(KButton* button) override;
    // Frees the pack, clears bought, then dismisses as any box.
    void dismiss() override;

private:
    void showUnlimitedContent();
    void showPackContent();
    void setPositionIcon(Widget* position, const std::string& icon);
    // Back to the layout's width, then as much wider as n goods need at the content's
    // "slot_width" (none without that property), within the window.
    void fitWidth(int n);

    std::unique_ptr<BonusPack> m_pack;
    std::string m_message;
    bool m_bought = false;
    bool m_slotsNarrowed = false;  // the window held the box narrower than its goods' slots
    bool m_unlimited = false;
    KButton* m_close = nullptr;  // not owned: the child "close", bound at each appearance
    std::vector<std::pair<Widget*, ofRectangle>> m_layoutRects;  // the box and its children as laid out
    std::vector<std::pair<Widget*, ofRectangle>> m_descRects;    // the goods' descriptions as laid out
};
