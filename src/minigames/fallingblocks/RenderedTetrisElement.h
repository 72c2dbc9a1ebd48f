#pragma once
// A piece of the falling-blocks board: a graphic of the retained layer that draws its element's
// picture (an ElementWidget in the solid frame style) centred on its position, under its own colour
// as a tint. Seconds throughout. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "game/Game.h"
#include "minigames/fallingblocks/MTElement.h"
#include "render/Graphic.h"

class ElementWidget;

class RenderedTetrisElement : public graphic::RenderedImage {
public:
    enum Flags : std::uint32_t {
        kSettling = 1,  // moving down into a reserved cell
        kReplaced = 2,  // a reaction's result not examined again yet
    };
    // The side of the picture in design units: the default cell pitch (64-unit cells overlapping by
    // 12), so that the solid tiles of neighbouring cells meet without covering each other.
    static constexpr int kPictureSize = 52;
    // The timer of the replaced look.
    static constexpr const char* kReplacedTimer = "replaced";

    // entry: not owned, may be null (then the piece has no picture and draws nothing).
    explicit RenderedTetrisElement(MTElement* entry, int pictureSize = kPictureSize);
    ~RenderedTetrisElement() override;

    // The picture is rebuilt for the new entry (none for null).
    void setEntry(MTElement* entry);
    MTElement* getEntry() const { return entry; }
    // The element's name; "" without an entry.
    const std::string& elementName() const;

    int getWidth() override;
    int getHeight() override;
    void drawContent() override;
    // Effectors, then busyTime down and every timer up by dt, then the picture in milliseconds.
    void update(float dt) override;
    // The piece's own effectors run to their end at once.
    virtual void finishEffectors();

    void markReplaced();
    bool hasFlag(std::uint32_t flag) const { return (flags & flag) != 0; }
    bool isBusy() const { return busyTime > 0; }
    // A fade of 0.3 s to alpha 50 (on) or to 0 (off); nothing when the state stands.
    void setHighlighted(bool on);
    bool isHighlighted() const { return m_highlighted; }

    std::uint32_t flags = 0;
    MTElement* entry = nullptr;  // not owned: into the game's element table
    float busyTime = 0;          // seconds; may end slightly below 0
    std::map<std::string, float> timers;
    Game::ElementInfo elementInfo;

    ElementWidget* picture() const { return m_picture.get(); }

private:
    void buildPicture();

    std::unique_ptr<ElementWidget> m_picture;
    int m_pictureSize;
    bool m_highlighted = false;
};

// The landing marker: a translucent copy of the falling piece where it would land.
class RenderedTetrisElementAim : public RenderedTetrisElement {
public:
    explicit RenderedTetrisElementAim(MTElement* entry, int pictureSize = kPictureSize);
    // A fade of 0.3 s (0 to 50 showing, 50 to 0 hiding) replaces the running effectors; nothing
    // when the state stands.
    void setShown(bool shown);

    bool shown = true;
};
