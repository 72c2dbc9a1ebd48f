#pragma once
// The one widget through which the portrait groups screen's own pictures and columns reach the
// screen: when the tree draws it, it has the screen draw its open columns, its group list and the
// dragged copy. Made by the screen (never by the factory), named "groupsdrawer". Main thread only.

#include <cstdint>

#include "ui/Widget.h"

class LayoutGroups;

class GroupsDrawer : public Widget {
public:
    explicit GroupsDrawer(LayoutGroups* screen);
    void drawSelf() override;
    // The clip mode and rectangle (in the drawer's units) of the field it draws over.
    void clipLike(std::int32_t mode, const ofRectangle& rect);

private:
    LayoutGroups* m_screen;  // not owned; the screen outlives its drawer
};
