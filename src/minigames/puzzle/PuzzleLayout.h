#pragma once
// The puzzle screens, one for each form of the groups screen; the layout index names which one a
// puzzle uses ("PuzzleLayout" in both). Both keep everything of their groups screen and add the
// puzzle's boxes (PuzzleCommon): the refusals sent as "msg_box" to "cur_layout", the win box when
// the screen appears after a win, the target for the next screen. Main thread only.
//
// The landscape form also answers the handler "puzzle" from willAppear to didDisappear:
// "change_pane" [page ["animation"]] shows a page of the left pane ("hints" by default; "hints"
// again closes it), and opens its left pane on the reaction log once the puzzle is won.

#include <string>
#include <vector>

#include "core/DialogDelegate.h"
#include "minigames/puzzle/PuzzleCommon.h"
#include "screens/main/LayoutGroups.h"
#include "screens/main/LayoutGroupsLandscape.h"

class PuzzleLayout : public LayoutGroupsLandscape, public PuzzleCommon, public DialogDelegate {
public:
    static constexpr const char* kHandlerName = "puzzle";

    void willAppear() override;
    void didAppear() override;
    void willDisappear() override;
    void didDisappear() override;
    bool handleCommand(const std::string& name, const std::vector<std::string>& params) override;
    void dialogDidShow(Dialog* dialog, int dialogId) override;
    void dialogDidClose(Dialog* dialog, int dialogId) override;

    DialogDelegate* getDialogDelegate() override { return this; }
    Layout* getLayout() override { return this; }
};

class PuzzlePortraitLayout : public LayoutGroups, public PuzzleCommon {
public:
    void willAppear() override;
    void didAppear() override;
    void willDisappear() override;
    bool handleCommand(const std::string& name, const std::vector<std::string>& params) override;
    void dialogDidShow(Dialog* dialog, int dialogId) override;
    void dialogDidClose(Dialog* dialog, int dialogId) override;

    DialogDelegate* getDialogDelegate() override { return this; }
    Layout* getLayout() override { return this; }
};
