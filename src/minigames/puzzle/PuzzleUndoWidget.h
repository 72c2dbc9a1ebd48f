#pragma once
// The undo button of the puzzle screens ("PuzzleUndoWidget", handler "undo" while shown): its
// child "undo" shows while the newest reaction can be taken back, "undo_d" otherwise, each with a
// Label "count" of the undos left. "undo" takes the reaction back in the model and switches to
// the "UndoLayout" that plays it backwards; "noting_undo" says there is nothing to undo.
//
// In the free-to-play edition an undo spends one "undo1"; with none left the button offers
// qty undos for price x qty mana (the no-mana question opens the bank instead). Otherwise undo is
// free and unlimited. Main thread only.
//
//   <PuzzleUndoWidget price="price_shop_undo" qty="3" msg_buy="PUZ_UNDO_BUY" msg_no_mana="PUZ_UNDO_NO_MANA">
//     <Button name="undo"> ... <Text name="count"/> </Button>
//     <Button name="undo_d"> ... <Text name="count"/> </Button>
//   </PuzzleUndoWidget>

#include <cstdint>
#include <string>
#include <vector>

#include "core/Command.h"
#include "core/DialogDelegate.h"
#include "ui/Widget.h"

class ICommodity;
class PuzzleGame;

class PuzzleUndoWidget : public Widget, public CommandHandler, public DialogDelegate {
public:
    static constexpr const char* kHandlerName = "undo";
    static constexpr const char* kCommodity = "undo1";
    static constexpr int kBuyBox = 1;
    static constexpr int kNoManaBox = 2;

    PuzzleUndoWidget() = default;
    ~PuzzleUndoWidget() override;

    // "price" (the name of the setting holding the mana per undo; "" gives 1), "qty" (10),
    // "msg_buy" (a text key whose text takes qty as its one integer), "msg_no_mana".
    void loadFromXml(const std::string& filePath, const TiXmlElement* element) override;
    void willAppear() override;
    void didDisappear() override;
    bool handleCommand(const std::string& name, const std::vector<std::string>& params) override;
    void dialogDidShow(Dialog* dialog, int dialogId) override;
    void dialogDidClose(Dialog* dialog, int dialogId) override;

    // The undo1 count in the free-to-play edition (0 without the commodity); 1 otherwise.
    int getUndoCount() const;
    void refresh();
    // Takes the newest reaction back and spends for it; false when nothing was undone.
    bool performUndo();
    void spendUndo();
    // Asks to buy undos (or, short of mana, to visit the bank): free-to-play with none left only.
    void offerUndoPurchase();
    void showNothingToUndo();

    unsigned getPrice() const { return m_price; }
    int getQty() const { return m_qty; }
    PuzzleGame* getGame() const { return m_game; }

private:
    void updateCountLabel(Widget* state);
    bool canUndo() const;
    ICommodity* findCommodity(const std::string& name) const;
    // "e_sb_change_pane": the status bar's page while a purchase question is open.
    void showPane(const std::string& page);

    Widget* m_owner = nullptr;          // not owned: the widget whose "undo" and "undo_d" show the state
    PuzzleGame* m_game = nullptr;       // not owned; null when the current game is no puzzle
    ICommodity* m_undoCommodity = nullptr;  // not owned; may be null
    unsigned m_price = 1;
    int m_qty = 10;
    std::string m_msgBuy;
    std::string m_msgNoMana;
};
