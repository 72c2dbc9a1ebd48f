#pragma once
// The chest's two boxes. The chest box ("message_box/message_box_chest.xml") asks the player to
// watch an advertisement: its button "continue" sends "event_ad_chest_clicked", any other button
// closes it; "event_ad_chest_result_ok" opens the chest (once: later answers are ignored),
// "event_ad_chest_result_fail" and "event_application_return" close it. The opened chest grants
// its content as earned and shows it in the success box
// ("message_box/message_box_chest_success.xml": `Label` "amount", `KImage` "img", `Label`
// "text"). The first chest gives "chest_first_time_bonus" ("mana 100"); later ones draw from the
// weighted table "chest_bonuses" (triples of good, weight, amount). Each box is its own delegate
// and owns nothing shown but the success box it made. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/DialogDelegate.h"
#include "core/Event.h"
#include "ui/KMessageBox.h"

class Commodity;

// One entry of the chest's table.
struct ChestBonus {
    std::string name;
    std::int32_t total = 0;  // running total of the weights up to and including this entry
    std::int32_t amount = 0;
};

// The table of "chest_bonuses": triples of name, weight and amount separated by white space, up
// to the end or the first triple whose numbers cannot be read (logged). A negative weight or
// amount ends the table there too (logged), and the running total stops at 2^31 - 1.
std::vector<ChestBonus> parseChestBonuses(const std::string& text);
// The entry for the draw r (in [1, total)): the first whose previous total < r <= its own; the
// first entry when none is; null for an empty table.
const ChestBonus* pickChestBonus(const std::vector<ChestBonus>& table, double r);
// r = 1 + rand * (total - 1) / 32768 for a draw rand of 0..32767.
double chestDraw(int rand, std::int32_t total);
// "name amount" of the first chest; false (logged) when it cannot be read.
bool parseChestContent(const std::string& text, std::string& name, std::int32_t& amount);

class MessageBoxChestSuccess : public KMessageBox, public DialogDelegate {
public:
    static constexpr const char* kLayout = "message_box/message_box_chest_success.xml";

    MessageBoxChestSuccess();
    ~MessageBoxChestSuccess() override;

    // commodity may be null (a name no good bears): the box shows the amount 0 and no picture.
    void setContent(Commodity* commodity, std::uint32_t amount);
    void willAppear() override;
    void didDisappear() override;
    // Any button closes the box.
    void buttonClicked(KButton* button) override;

    Commodity* commodity() const { return m_commodity; }
    std::uint32_t amount() const { return m_amount; }
    bool isClosed() const { return m_closed; }

private:
    Commodity* m_commodity = nullptr;  // not owned: the commodity manager's
    std::uint32_t m_amount = 0;
    std::string m_heldImage;  // the image manager's image taken for "img"; "" when none
    bool m_closed = false;
};

class MessageBoxChest : public KMessageBox, public DialogDelegate, public EventListener {
public:
    static constexpr const char* kLayout = "message_box/message_box_chest.xml";

    MessageBoxChest();
    // Leaves every event subscription (while the bus exists).
    ~MessageBoxChest() override;

    void willAppear() override;
    // "chest_last_time_shown" = now; leaves every event subscription.
    void didDisappear() override;
    void buttonClicked(KButton* button) override;
    // Never consumes.
    bool onEvent(Event* event) override;

    // Grants the content and queues the success box, then closes itself.
    void openChest();

    bool isOpened() const { return m_opened; }
    // Closed, and so is the success box it showed.
    bool isFinished() const;
    MessageBoxChestSuccess* successBox() const { return m_success.get(); }

private:
    bool m_opened = false;
    bool m_closed = false;
    std::unique_ptr<MessageBoxChestSuccess> m_success;
};
