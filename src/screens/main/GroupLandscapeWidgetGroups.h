#pragma once
// The groups page of a landscape side pane: a picture per opened group, placed by the variant of
// "interface/closed_groups_widget.xml" for the number of groups (each cell's x and y are its
// column and row) and scaled down, never up, so the block fits and is centred. A click asks the
// game widget to open the group; the chosen picture then flies to the elements page's group
// button while the others vanish, and back when it closes. Layout tag
// "GroupLandscapeWidgetGroups". Main thread only.

#include <map>
#include <string>
#include <vector>

#include "anim/base/EffectorGroup.h"
#include "core/Event.h"
#include "ui/KButton.h"
#include "ui/Widget.h"

class BaseGroupLandscapeGameWidget;
class KButton;

struct GroupGridGeometry {
    float cellWidth = 0, cellHeight = 0, offsetX = 0, offsetY = 0;
    int cols = 0, rows = 0;
};

class GroupLandscapeWidgetGroups : public Widget, public KButtonDelegate, public EventListener {
public:
    static constexpr const char* kLayoutSource = "interface/closed_groups_widget.xml";

    GroupLandscapeWidgetGroups();
    ~GroupLandscapeWidgetGroups() override;

    void willAppear() override;
    void didDisappear() override;
    void arrangeChildren() override;
    void update(double dtMs) override;
    void buttonClicked(KButton* button) override;
    bool onEvent(Event* /*event*/) override { return false; }

    virtual void refreshGroups();

    bool landscapePaneIsAnimating() const { return !m_effects.isFinished(); }
    void animateGroupOpen(const std::string& group, const ofRectangle& target, const double& durationMs,
                          const double& delayMs);
    void animateGroupClose(const std::string& group, const ofRectangle& source, const double& durationMs);

    void setDelegate(BaseGroupLandscapeGameWidget* delegate) { m_delegate = delegate; }
    void setPaneIndex(int pane) { m_paneIndex = pane; }
    int getPaneIndex() const { return m_paneIndex; }
    const std::vector<std::string>& getGroupNames() const { return m_groupNames; }
    const std::vector<KButton*>& getPictures() const { return m_pictures; }
    Widget& layoutSource() { return m_layoutSource; }
    EffectorGroup& effects() { return m_effects; }

    // A variant child's name as a cell number: all of it a decimal number (blanks and a sign
    // before it allowed, "" reading 0); false otherwise.
    static bool readCellNumber(const std::string& name, unsigned long& out);
    // The cells of a variant (first of a number wins) and the block's geometry for a grid of
    // width x height and pictures of base size; a zero base size scales by 1.
    static GroupGridGeometry layOut(const Widget& variant, float width, float height, float baseWidth,
                                    float baseHeight, std::map<unsigned long, ofPoint>& cells);

private:
    void rebuildGroupImages();
    void deleteGroupImages();

    BaseGroupLandscapeGameWidget* m_delegate = nullptr;  // not owned
    Widget m_layoutSource;                               // never drawn
    std::vector<std::string> m_groupNames;
    std::vector<std::string> m_shownGroupNames;
    std::vector<KButton*> m_pictures;  // owned, each also a child
    GroupGridGeometry m_geometry;
    EffectorGroup m_effects;
    int m_paneIndex = -1;
};
