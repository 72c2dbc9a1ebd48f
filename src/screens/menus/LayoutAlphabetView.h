#pragma once
// The two screens around the alphabetical element list (AlphabetWidget): the panel that holds the
// list "search" and its letter index "index" ("LayoutAlphabetView", a widget: the landscape game's
// search pane and the encyclopedia's list), and the portrait game's full-screen search
// ("LayoutAlphabetViewPortrait"), which hands a picked element to the game screen through the
// message board queue "SELECT_ELEMENT" and goes back. Main thread only.

#include <string>
#include <vector>

#include "ui/Layout.h"
#include "ui/Widget.h"

class LayoutAlphabetView : public Widget {
public:
    LayoutAlphabetView() = default;
    ~LayoutAlphabetView() override = default;
    // Binds the list again: its picks go to the "game" widget of the current layout (when it has
    // one), its index is wired and the list rebuilt (the index hides while no language is loaded).
    void willAppear() override;
};

class LayoutAlphabetViewPortrait : public Layout {
public:
    LayoutAlphabetViewPortrait() = default;
    ~LayoutAlphabetViewPortrait() override = default;
    // "selectElement" (element name): posted to "SELECT_ELEMENT", then back; true. Others: false.
    bool handleCommand(const std::string& name, const std::vector<std::string>& params) override;
};
