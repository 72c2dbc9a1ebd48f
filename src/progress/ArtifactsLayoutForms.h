#pragma once
// The two forms of the crafting screen; the layout index names one as the class of "Artifacts".
// Landscape: the alphabet stays in the side pane; an element dragged onto a slot lands in the
// nearest one in reach, a tap fills the first empty slot, a used hint closes the hints page.
// Portrait: a tap on a slot makes it the target and shows the alphabet ("show_alphabet"); a tap
// on an element fills the target and hides it again; the hints open in a dialog under the hints
// button ("toggle_hint_dlg"), closed by a press outside it. In both an element dragged out of a
// slot empties it at once. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "progress/ArtifactsLayout.h"

class HintDialog;

class ArtifactsLandscapeLayout : public ArtifactsLayout {
public:
    ArtifactsLandscapeLayout();
    ~ArtifactsLandscapeLayout() override;

    void willAppear() override;
    void elementPressed(BaseElementImage* icon, const ofPoint& point) override;
    void elementDragged(BaseElementImage* icon, const ofPoint& point) override;
    void elementReleased(BaseElementImage* icon, const ofPoint& point) override;
    bool onEvent(Event* event) override;
};

class ArtifactsPortraitLayout : public ArtifactsLayout {
public:
    static constexpr const char* kHintLayout = "artifacts/artifacts_hint.xml";

    ArtifactsPortraitLayout();
    ~ArtifactsPortraitLayout() override;

    void willAppear() override;
    bool mousePressed(const ofPoint& point) override;
    bool handleCommand(const std::string& name, const std::vector<std::string>& params) override;
    void elementPressed(BaseElementImage*, const ofPoint&) override {}
    void elementDragged(BaseElementImage*, const ofPoint&) override {}
    void elementReleased(BaseElementImage* icon, const ofPoint& point) override;
    bool onEvent(Event* event) override;

    void showAlphabet();
    void hideAlphabet();
    void toggleHintDialog();

    // Where the hint dialog goes: its anchor on the target (the middle of the hints button's top
    // edge), kept 10 units inside the layout's width; the tail follows the target when clamped.
    struct Placement {
        float x, y;
        bool tailMoved;
        float tailX;
    };
    static Placement placeHintDialog(const ofPoint& target, const ofRectangle& anchor, float bkgWidth,
                                     float layoutWidth);

    ElementSlot* getTargetSlot() const { return m_targetSlot; }
    bool isAlphabetShown() const { return m_alphabetShown; }
    bool isHintDialogOpen() const;
    HintDialog* getHintDialog() const { return m_hintDialog.get(); }

private:
    ElementSlot* m_targetSlot = nullptr;  // not owned
    std::unique_ptr<HintDialog> m_hintDialog;
    bool m_alphabetShown = false;
};
