#pragma once
// One entry of the main game's hint dialog. Its widget name is the hint number ("1" to "3") and
// it shows the commodity "hint" + name: the number left, a use or a disabled button, on and off
// icons and, while an empty hint recharges, a countdown and a bar. A use press goes to the
// dialog's delegate; a press on the disabled or buy button opens the shop at that hint. An entry
// may offer a free hint for an advertisement in place of its use buttons. Main thread only.

#include <cstdint>
#include <string>

#include "ui/KButton.h"
#include "ui/Widget.h"

class HintDialogDelegate;
class ICommodity;

class StaticHintItem : public Widget, public KButtonDelegate {
public:
    StaticHintItem() = default;
    explicit StaticHintItem(const std::string& name) : Widget(name) {}
    ~StaticHintItem() override;

    void willAppear() override;
    // Refreshes every frame.
    void update(double dtMs) override;
    void buttonClicked(KButton* button) override;

    // Brings the children up to date with the commodity.
    void refresh();
    // Asks the ad-hint listener and the ad provider; false while hints remain.
    bool canOfferAdHint();

    // Not owned; set by the hint dialog each time it appears.
    void setDelegate(HintDialogDelegate* delegate) { m_delegate = delegate; }
    HintDialogDelegate* getDelegate() const { return m_delegate; }
    // The ad provider's last answer for this entry.
    void setAdOffer(bool offer) { m_adOffer = offer; }
    bool getAdOffer() const { return m_adOffer; }

    std::string commodityName() const { return "hint" + getName(); }

private:
    ICommodity* findCommodity() const;

    bool m_adOffer = false;
    HintDialogDelegate* m_delegate = nullptr;  // not owned
};

// The commodity of the installed application's goods under the name, or null.
ICommodity* findAppCommodity(const std::string& name);
// The remaining seconds, as the hint entries show them: "FORMAT_TIME_*" with the separator in
// the label's colour.
std::string formatHintCountdown(std::int64_t seconds, std::uint32_t colour);
// The steps both kinds of hint entry share.
// The first hidden mark of a part (null: nothing).
void setHintPartShown(Widget* part, bool shown);
// Whether the entry may offer one hint for an advertisement now: the hint "hint" + entryName has
// no units, the ad-hint listener allows one, and then the provider's answer to the request sent
// through the host's bus, which lands in offer (a provider that answers at once has set it on return).
bool askForAdOffer(WidgetHost* host, const std::string& entryName, const bool& offer);
// Shows the entry's ad panel ("hint_for_ad_" + its name, its "ad_button" answering to delegate)
// in place of its two use buttons when offer is set, and the other way round; both hidden marks.
void showAdOffer(Widget& entry, KButtonDelegate* delegate, bool offer, const char* useName, const char* disabledName);

// The hint number of a button inside an entry: its parent's name as a decimal number, or, when
// that is 0 or no number, its grandparent's; 0 when neither names one.
int hintNumberOfButton(const Widget* button);
