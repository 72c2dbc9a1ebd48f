#pragma once
// The box that offers to share a reaction: the reaction in a reaction-log line ("reaction_line",
// a BaseReactionLogItem) and one on/off switch per network, each a button with two children "ON"
// and "OFF" of which one shows. A click on a switch flips it and leaves the box open; the left
// button (result 1) shares the reaction to every network whose switch is shown and on. The box is
// its own dialog delegate; the opener (the reaction result screen, the reaction log) makes it once,
// sets the reaction and the network to preselect and queues it. Main thread only.
//
//   <Dialog ...>
//     <ReactionLogItem name="reaction_line"> slots "1" to "5" </ReactionLogItem>
//     <Widget name="reaction_line_center" x=".." y=".."/>      the line is centred on it
//     <Widget name="switch_area" .../>       the shown switches, in rows of two, centred in it
//     <Button name="facebook_button"><Image name="ON" .../><Image name="OFF" .../></Button>
//     ... "twitter_button", "googleplus_button", "winshare_button"; "left", "right"
//   </Dialog>

#include <array>
#include <string>

#include "core/DialogDelegate.h"
#include "game/LogicReactionInfo.h"
#include "ui/KMessageBox.h"

class BaseReactionLogItem;
class Game;

class MessageBoxShareReaction : public KMessageBox, public DialogDelegate {
public:
    static constexpr const char* kLayout = "message_box/message_box_share_reaction.xml";

    // A switch of the box and the network it shares to, in the order shares go out.
    struct Switch {
        const char* button;
        const char* network;
    };
    static const std::array<Switch, 4> kSwitches;

    MessageBoxShareReaction();
    ~MessageBoxShareReaction() override;

    // The reaction to share and how often the player made it (1: the first time, which picks a
    // first-time text); the line shows it from the next appearance on.
    void setReaction(const LogicReactionInfo& reaction, int madeCount = 1);
    // The network to preselect ("facebook", "twitter", "googleplus", "ms_share"); "" turns on
    // every switch that is shown.
    void setNetwork(const std::string& network) { m_preselected = network; }
    // Fills the box with the captions "MESSAGEBOX_YES" and "MESSAGEBOX_NO" and queues it with
    // itself as the delegate; nothing without an application interface.
    void queue();

    // Loads the layout on the first appearance, fills the reaction line, sets each switch from
    // the device, the connected networks and the preselected one.
    void willAppear() override;
    // A switch flips; any other button goes to the box's own handling.
    void buttonClicked(KButton* button) override;
    // Result 1 shares to every switch shown and on; nothing for any other result.
    void dialogDidClose(Dialog* dialog, int dialogId) override;

    const LogicReactionInfo& reaction() const { return m_reaction; }
    int madeCount() const { return m_madeCount; }
    const std::string& network() const { return m_preselected; }
    // Null before the first appearance or when the layout has no such line.
    BaseReactionLogItem* reactionLine() const { return m_reactionLine; }
    // The switch's button is there and shown, its device condition holds and its "ON" shows.
    bool isSwitchOn(const Switch& entry) const;

    // How often the game's player made the reaction (its record's count, at least 1); 1 when the
    // game is null or has no record of it.
    static int madeCountIn(const Game* game, const LogicReactionInfo& reaction);

private:
    KButton* switchButton(const Switch& entry) const;
    // The shown switches in rows of two, centred in "switch_area" when the layout has one.
    void arrangeSwitches();
    bool deviceSupports(const Switch& entry) const;

    LogicReactionInfo m_reaction;
    int m_madeCount = 1;
    std::string m_preselected;
    BaseReactionLogItem* m_reactionLine = nullptr;  // not owned: a child of the box's tree
};
