#pragma once
// What both puzzle screens add to their groups screen: the target's name (handed to the next
// screen through the message queue "k_puz_help_target_ele"), the boxes for a refused reaction, and
// the win box ("message_box/msg_box_puzzle_win.xml", dialog id kWinBox) shown once per win with the
// episode's picture in its widget "icon". When a reaction left the target out of reach, a box
// (dialog id kDeadEndBox) says so once per dead end and offers the undo button's undo. Main thread
// only.

#include <string>
#include <vector>

#include "core/DialogDelegate.h"

class Dialog;
class Game;
class GameFlow;
class Layout;

class PuzzleCommon {
public:
    static constexpr int kWinBox = 1;
    static constexpr int kDeadEndBox = 2;
    static constexpr const char* kWinBoxLayout = "message_box/msg_box_puzzle_win.xml";
    static constexpr const char* kTargetQueue = "k_puz_help_target_ele";

    PuzzleCommon() = default;
    virtual ~PuzzleCommon();
    PuzzleCommon(const PuzzleCommon&) = delete;
    PuzzleCommon& operator=(const PuzzleCommon&) = delete;

    // The owning screen's parts; null when there is none.
    virtual DialogDelegate* getDialogDelegate() = 0;
    virtual Layout* getLayout() = 0;

    // The current game exists, is completed, and its box was not shown for this win.
    bool isWinDialogPending() const;
    // Queues the win box (its message the episode's "winMsg") and marks the win as shown.
    void showWinDialog();
    // The dead-end box, when the current puzzle cannot reach its target any more and the box was
    // not shown on this screen for that dead end yet (an undo out of it ends it).
    void showDeadEndDialogWhenNew();
    void showNoFreeSlotMessage();
    void showNotEnoughElementsMessage();
    // Puts the episode's "winIcon" into the box's widget "icon" (a KImage "img", replacing one
    // there); nothing without the widget or the picture.
    void setWinIcon(Dialog* dialog);
    // "msg_box" with a parameter: "no_free_slot" and "no_enough_ele" show their box, any other
    // is taken without one. False for other commands and "msg_box" without a parameter.
    bool handleMessageBoxCommand(const std::string& name, const std::vector<std::string>& params);

    const std::string& getTargetElement() const { return m_targetElement; }

protected:
    // The current game's "targetElement" (each appearance).
    void readTargetElement();
    // Replaces what waits in the target queue with the target: on appearing, for the screen's own
    // goal page, and on disappearing, for the next screen.
    void postTargetElement() const;
    // The flow of the screen's tree; null without one.
    GameFlow* gameFlow() const;
    Game* currentGame() const;

    std::string m_targetElement;

private:
    // The dead-end box's own delegate, apart from the screen's, whose other boxes count their ids
    // from 1 too: its left button is the undo button's command (handler "undo").
    class DeadEndBox : public DialogDelegate {
    public:
        explicit DeadEndBox(PuzzleCommon& owner) : m_owner(owner) {}
        void dialogDidClose(Dialog* dialog, int dialogId) override;

    private:
        PuzzleCommon& m_owner;
    };

    DeadEndBox m_deadEndBox{*this};
    std::string m_deadEndShownFor;  // the game whose dead end the box told of; "" outside one
};
