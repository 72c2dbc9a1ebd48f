#pragma once
// The menu of every artifact ("ArtifactsMenu"): one button per artifact in sort-index order, its
// picture while available, its name once crafted, a lock otherwise. A click crafts an available
// artifact (layout "Artifacts"), describes a crafted one ("ArtifactsDesc": a page on the other
// half in the landscape aspect, a full layout in portrait) or says it is locked. Every appearance
// marks the new artifacts seen and reopens the page the player left open. The promo record's
// button carries the promotion tile while a promotion is ready and looks locked otherwise.
// Main thread only.

#include <string>
#include <vector>

#include "screens/menus/LayoutCustomChangeWidget.h"
#include "ui/KButton.h"

class Artifact;

class ArtifactsMenu : public LayoutCustomChangeWidget, public KButtonDelegate {
public:
    ArtifactsMenu();
    ~ArtifactsMenu() override;

    void willAppear() override;
    void buttonClicked(KButton* button) override;

    // Indexes 0..n-1 ordered by the sort indexes, by the menu's own exchange sort (equal values
    // are not kept in their order).
    static std::vector<std::size_t> sortBySortIndex(const std::vector<int>& sortIndexes);
    // Every direct child that is a button, then (recursive) the buttons of each child's subtree.
    static bool collectChildButtons(Widget* widget, std::vector<KButton*>& out, bool recursive);

    // The buttons in reading order: by their top edge on the screen, then their left edge; equal
    // places keep their order. The halves of the wide form fill row by row across the screen.
    static void sortInReadingOrder(std::vector<KButton*>& buttons);
    // The text key of an uncrafted artifact's tile label (its name stays the riddle's answer).
    static constexpr const char* kReadyLabel = "ART_TILE_READY";
    static constexpr const char* kLockedLabel = "ART_TILE_LOCKED";

    const std::vector<KButton*>& artifactButtons() const { return m_artifactButtons; }
    // Set by a test or the layout manager's aspect flag at each appearance.
    bool isLandscape() const;

private:
    void collectButtons();
    void fillButtons();
    void setupButton(Artifact& artifact, KButton* button);
    // The promo record while a promotion is ready: its tile over the button's other children.
    void showPromoTile(Artifact& artifact, KButton* button);
    // The promo record without one: only the lock.
    void showLockedButton(KButton* button);
    void showLockedMessage();

    std::vector<KButton*> m_artifactButtons;  // not owned: buttons of this layout
};
