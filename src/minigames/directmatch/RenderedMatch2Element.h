#pragma once
// The sprite of one element on the match-three board: a graphic of the retained layer that draws
// the element's picture widget, centred on its position, under its own colour as a tint (so alpha
// effectors fade it and scale and turn act about its centre). Main thread only.

#include <memory>
#include <string>

#include "game/Game.h"
#include "game/LogicElementInfo.h"
#include "render/Graphic.h"

#include "screens/main/ElementWidget.h"

namespace zs_directmatch {

// The picture of an element in a board cell: the element's picture alone, scaled to the widget's
// rectangle, without the icon's frame, shadow or caption (a cell is too small for them).
class CellPicture : public ElementWidget {
public:
    void drawSelf() override;
};

// One element of the mini-game's episode as the board knows it.
struct ElementEntry {
    LogicElementInfo definition;
    bool opened = false;  // in the board's opened list
};

class RenderedMatch2Element : public graphic::RenderedImage {
public:
    // The side of the picture in design units: it fits the default 52-unit cell with room to spare.
    static constexpr int kPictureSize = 48;

    // entry: not owned, may be null (then the sprite has no picture and draws nothing).
    explicit RenderedMatch2Element(const ElementEntry* entry);
    ~RenderedMatch2Element() override;

    // Replaces the picture by one of the new entry (none for null).
    void setEntry(const ElementEntry* entry);
    const ElementEntry* getEntry() const { return m_entry; }
    // The element's name; "" without an entry.
    const std::string& elementName() const;

    // The picture's bounds, cut to whole numbers; 0 without a picture.
    int getWidth() override;
    int getHeight() override;
    void drawContent() override;
    // Seconds: the graphic's effectors, then the picture's own update in milliseconds.
    void update(float dt) override;

    CellPicture* picture() const { return m_picture.get(); }
    const Game::ElementInfo& info() const { return m_info; }

private:
    void buildPicture();

    const ElementEntry* m_entry = nullptr;  // not owned
    Game::ElementInfo m_info;               // a copy of the definition, game fields cleared
    std::unique_ptr<CellPicture> m_picture;
};

}  // namespace zs_directmatch
