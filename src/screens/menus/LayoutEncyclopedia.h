#pragma once
// The encyclopedia ("LayoutEncyclopedia"): every element opened so far in any unlocked game, once,
// in an alphabetical list (the alphabet view "search_panel" in the pane "left", inside its page
// "container" when there is one), and a panel "element_info" (a ScrollView) for the selected
// element: a header from "encyclopedia/encyclopedia_header.xml" with its group and its picture
// ("group_placeholder", "element_placeholder") and the buttons "wiki", "facebook", "win8",
// "twitter", "googleplus", then one "encyclopedia/encyclopedia_quote.xml" per quote of the
// element. "wiki" opens the element's article link; the network buttons open the share box.
// Each show without a selection picks a listed element at random. Main thread only.

#include <string>
#include <vector>

#include "core/DialogDelegate.h"
#include "core/Installed.h"
#include "game/Game.h"
#include "screens/main/ElementImageDelegate.h"
#include "ui/KButton.h"
#include "ui/Layout.h"

class AlphabetWidget;
class ElementImage;
class GameFlow;

class LayoutEncyclopedia : public Layout, public ElementImageDelegate, public KButtonDelegate, public DialogDelegate {
public:
    static constexpr int kShareDialogId = 4;
    static constexpr const char* kShareBoxLayout = "message_box/message_box_share_artifact.xml";

    LayoutEncyclopedia() = default;
    ~LayoutEncyclopedia() override;

    void willAppear() override;
    void didDisappear() override;

    void elementPressed(BaseElementImage*, const ofPoint&) override {}
    void elementDragged(BaseElementImage*, const ofPoint&) override {}
    // A release inside the list selects the element and plays the panel's animations.
    void elementReleased(BaseElementImage* icon, const ofPoint& point) override;
    void buttonClicked(KButton* button) override;
    void dialogDidShow(Dialog* box, int dialogId) override;
    void dialogDidClose(Dialog* box, int dialogId) override;

    // Fills the panel with the element's header and quotes.
    void showElementInfo(Game::ElementInfo* element);
    // Posts the selected element to the network with its share text.
    void shareElement(const std::string& network);
    // The share text of an element for the network: the screen's property named after the network
    // (a text key) or "MESSAGE_SHARE_ELEMENT", filled with the element's name without "|".
    std::string shareText(const std::string& network, const std::string& element);

    ElementImage* getSelected() const { return m_selected; }
    bool ownsSelected() const { return m_selectedOwned; }
    // The list the screen found at its last show; null when the layout lacks the pane chain.
    AlphabetWidget* findList();

private:
    void forgetSelection();

    ElementImage* m_selected = nullptr;  // owned when m_selectedOwned; else an icon of the list
    bool m_selectedOwned = false;
    std::string m_pressedShareButton;
};

// Every opened element of every unlocked game of the episode library, in game name order; an
// element opened in several games keeps the record of the first.
Game::ElementMap collectOpenedElements(GameFlow& flow);
