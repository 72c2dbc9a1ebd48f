#pragma once
// The boxes and bank tiles the shop's model asks for without naming a screen: the model says what
// to show, the screens side makes it (shop/screens/ShopScreenBoxes.h) and the shop feature hands
// that maker to the model's objects. Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "ui/KMessageBox.h"

class BonusPack;
class Widget;

// A box that shows a granted pack and holds a copy of it (the reward box of the screens).
class RewardBox : public KMessageBox {
public:
    using KMessageBox::KMessageBox;

    // The box's pack and message: without boughtPack a copy of pack, with it a copy of boughtPack
    // with pack's items merged in (bought).
    virtual void setBonus(const BonusPack* boughtPack, const BonusPack* pack, const std::string& messageKey) = 0;
    virtual const BonusPack* getPack() const = 0;
    virtual const std::string& getMessage() const = 0;
    virtual bool isBought() const = 0;
};

class ShopBoxes {
public:
    virtual ~ShopBoxes() = default;

    // A fresh reward box, made while the host of the tree that shows the boxes is lent.
    virtual std::unique_ptr<RewardBox> makeRewardBox() = 0;
    // The sale's box of the layout for the pressed product, offering offeredKey.
    virtual std::unique_ptr<KMessageBox> makeSaleBox(const std::string& layoutPath, const std::string& pressedKey,
                                                     const std::string& offeredKey) = 0;
    // The doubled-mana box of the layout for the product.
    virtual std::unique_ptr<KMessageBox> makeDoubleManaBox(const std::string& layoutPath, const std::string& product) = 0;
    // The bank layout's tile of the product (any depth): shown, its timer ending at endTime; false
    // when the layout has no such tile.
    virtual bool showOfferTile(Widget& layout, const std::string& product, std::int64_t endTime) = 0;
    // Hides the tile of the product when it shows; true when it was hidden.
    virtual bool hideOfferTile(Widget& layout, const std::string& product) = 0;

protected:
    ShopBoxes() = default;
    ShopBoxes(const ShopBoxes&) = default;
    ShopBoxes& operator=(const ShopBoxes&) = default;
};
