#pragma once
// The element icon as drawn: the element's picture inside the frame of its state, its name under
// it in the largest name font that fits, and the shadow, overflow, selection and quest layers,
// all taken from the element-images manager. The composition is kept until the element's frame
// style changes; a ghost's is rebuilt every frame (its caption counts down). An icon is as large
// as its frame picture until resized, and a resized one scales its whole composition. Main thread
// only.

#include <cstdint>
#include <string>
#include <vector>

#include "render/SubImage.h"
#include "render/TextLayout.h"
#include "screens/main/BaseElementImage.h"

class ElementImage : public BaseElementImage {
public:
    ElementImage(const std::string& elementName, const std::string& widgetName);
    explicit ElementImage(Game::ElementInfo* element);
    ElementImage(Game::ElementInfo* element, const std::string& widgetName);
    ~ElementImage() override = default;

    virtual int getFrameStyle() const { return m_frameStyle; }
    // Takes effect at the next updateImage; an icon with a record gets its record's style back.
    virtual void setFrameStyle(int style) { m_frameStyle = style; }
    virtual bool isNameShown() const { return m_nameShown; }
    virtual void setNameShown(bool shown) { m_nameShown = shown; }
    virtual void drawName();

    void updateImage() override;
    void drawSelf() override;

    // The composition, for the screens that place things on an icon (and for tests).
    const SubImage& frameLayer() const { return m_frameLayer; }
    const SubImage& pictureLayer() const { return m_picture; }
    const ofPoint& pictureOffset() const { return m_pictureOffset; }
    const ofRectangle& captionRect() const { return m_captionRect; }
    std::uint32_t captionColor() const { return m_captionColor; }
    const std::string& caption() const { return m_caption; }
    int fitLevel() const { return m_fitLevel; }
    // Below 1 when even the smallest name font breaks a word of the name: the caption is drawn at
    // this scale instead, broken only between words.
    float captionScale() const { return m_captionScale; }
    // The sibling games' look (a substrate in the group's colour), as the device of its tree's host
    // answers: read when drawn, since an icon is mostly made before it joins its tree, and read
    // again only when the host changes.
    bool hasSiblingGameLook() const;

    // The caption rectangle for a frame part of fw x fh and a picture part of pw x ph.
    static ofRectangle captionRectFor(float fw, float fh, float pw, float ph);

protected:
    void layOutCaption();
    // After the fit level: a name with a word broken inside takes the next smaller font that
    // shows every word whole, else the smallest drawn smaller.
    void keepWordsWhole(const std::string& text, int width);
    // The font of the fit level; null without fonts.
    ScalingFont* captionFont() const;
    void drawLayer(const SubImage& layer, float x, float y);
    // The frame part, or the picture's own size for a style without a frame picture.
    ofRectangle compositionSize() const;

    SubImage m_frameLayer;
    SubImage m_picture;
    SubImage m_shadow;
    SubImage m_secondPicture;  // quest elements only
    SubImage m_selectBorder;
    SubImage m_substrate;
    // The look as last read, and the host it was read through.
    mutable bool m_siblingLookRead = false;
    mutable bool m_siblingGameLook = false;
    mutable WidgetHost* m_siblingLookHost = nullptr;
    SubImage m_overflow;
    ofPoint m_pictureOffset{0, 0, 0};
    ofRectangle m_captionRect{0, 0, 0, 0};  // frame units
    std::uint32_t m_captionColor = 0;
    std::string m_caption;  // broken into lines
    std::vector<TextPiece> m_captionPieces;  // the caption laid out in its font, drawn as they are
    ScalingFont* m_captionFont = nullptr;    // the font the pieces were laid out in; not owned
    std::int32_t m_frameStyle = 2;
    std::int32_t m_fitLevel = 0;
    float m_captionScale = 1.0f;
    bool m_nameShown = true;

private:
    void finishConstruction();
};
