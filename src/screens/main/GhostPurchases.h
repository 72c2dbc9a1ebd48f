#pragma once
// Ghost elements offered for mana, as both groups screens offer them: the box's text (the element's
// name filled into "MESSAGEBOX_GHOST_ELEMENT_BUY" through the checked substitution), the price, and
// the offers waiting for their answer under their boxes' dialog ids. The screen that shows the box
// is its delegate and hands the box's calls on. Main thread only.

#include <cstdint>
#include <map>
#include <string>

class Config;
class Dialog;
class DialogDelegate;
class GameFlow;

class GhostPurchases {
public:
    struct Purchase {
        std::string element;
        std::int64_t price = 0;
    };

    // "price_ghost_elem" times the factor of the purchases made so far: 1, 1, 2, 2, 3, 3, then 5.
    static std::int64_t price(std::int64_t basePrice, std::int64_t purchasesSoFar);

    // Shows the box for an element of the current game with delegate, priced from the settings
    // (null: the defaults); false (nothing shown) for an element the game lacks.
    bool offer(GameFlow* flow, const std::string& element, DialogDelegate* delegate, Config* config);
    // The application's boxes come without a price; the purchase box shows it.
    void dialogDidShow(Dialog* dialog, int dialogId) const;
    // Buys on the first button; true when the id was one of the offers (it is forgotten either way).
    bool dialogDidClose(GameFlow* flow, Dialog* dialog, int dialogId);

    const std::map<int, Purchase>& pending() const { return m_purchases; }

private:
    std::map<int, Purchase> m_purchases;  // by dialog id; released when the box closes
    int m_nextId = 1;
};
