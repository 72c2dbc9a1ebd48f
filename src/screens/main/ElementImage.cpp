/*
 * Composes an icon from sub-images of the element-images manager and draws them as one stack of
 * layers. updateImage picks the layers, places the picture and has the caption broken into lines;
 * drawSelf runs it again when the frame style calls for it, then draws everything in composition
 * units under a single scale. drawName turns the caption into positioned pieces on first use and
 * keeps them until layOutCaption clears m_captionFont or the font differs.
 */
#include "screens/main/ElementImage.h"

#include <algorithm>

#include "core/Device.h"
#include "core/Installed.h"
#include "core/Localization.h"
#include "kit/ofGraphics.h"
#include "render/ColorTint.h"
#include "render/ElementImagesManager2.h"
#include "render/FontManager.h"
#include "render/ScalingFont.h"
#include "render/ScalingImage.h"
#include "render/TextLayout.h"
#include "render/TextMarkup.h"
#include "screens/main/GroupImagesManager.h"
#include "ui/WidgetHost.h"

namespace {

constexpr std::uint32_t kCentre = 0x222;

// A host without a device counts as no sibling game.
bool isSiblingGame(WidgetHost* host) {
    Device* device = ::widgetDevice(host);
    if (!device) return false;
    const std::string id = device->getGameID();
    return id == "ZibbleCastles" || id == "ZibbleMenagerie";
}

}  // namespace

ElementImage::ElementImage(const std::string& elementName, const std::string& widgetName)
    : BaseElementImage(elementName, widgetName) {
    finishConstruction();
}

ElementImage::ElementImage(Game::ElementInfo* element) : BaseElementImage(element) { finishConstruction(); }

ElementImage::ElementImage(Game::ElementInfo* element, const std::string& widgetName)
    : BaseElementImage(element, widgetName) {
    finishConstruction();
}

// The images come first because compositionSize reads the layer rectangles that updateImage fills.
// During construction the virtual call resolves to this class's updateImage, so an override in a
// derived class isn't reached from here.
void ElementImage::finishConstruction() {
    updateImage();
    setRect(compositionSize());
}

bool ElementImage::hasSiblingGameLook() const {
    WidgetHost* current = host();
    // The remembered host starts as null, so the flag is needed to tell "never read" from "read
    // with a null host".
    if (!m_siblingLookRead || current != m_siblingLookHost) {
        m_siblingGameLook = isSiblingGame(current);
        m_siblingLookHost = current;
        m_siblingLookRead = true;
    }
    return m_siblingGameLook;
}

// The caption takes the height left under the picture, less the side margin dx twice, and runs a
// little wider than the picture. A 100 by 120 frame with an 80 by 80 picture gives dx 10, width
// 92, x 5, height 24 and y 87. A picture width of 0 takes the full frame width, and a remainder of
// exactly 0 the full frame height.
ofRectangle ElementImage::captionRectFor(float fw, float fh, float pw, float ph) {
    const float dx = std::max(0.0f, (fw - pw) * 0.5f);
    ofRectangle rect;
    rect.width = pw == 0 ? fw : pw + 12;
    rect.x = (fw - rect.width) * 0.5f + 1;
    const float rest = fh - ph - 2 * dx;
    rect.height = rest == 0 ? fh : rest + 4;
    rect.y = ph + dx - 3;
    return rect;
}

void ElementImage::updateImage() {
    // The record's name wins over the one given at construction, and the image lookups below use
    // it.
    if (m_element) m_elementName = m_element->name;
    ElementImagesManager2* manager = getElementImagesManager();
    if (m_element && manager) m_frameStyle = manager->frameStyleOf(*m_element);

    if (manager) {
        using S = ElementImagesManager2;
        m_shadow = manager->getStyleRect(S::Shadow);
        m_selectBorder = manager->getStyleRect(S::SelectBorder);
        m_overflow = manager->getStyleRect(S::Overflow);
        m_picture = manager->getImageRect(m_elementName);
        // The transparent style borrows the solid frame for its size alone: compositionSize
        // measures it, but drawSelf leaves it undrawn.
        m_frameLayer = manager->getStyleRect(m_frameStyle == S::Transparency ? S::Solid : m_frameStyle);
        m_substrate = manager->getStyleRect(S::Substrate);
        m_secondPicture = manager->getImageInnerRect(m_elementName);
    } else {
        // Empty layers make the composition 0 by 0, which drawSelf then leaves at scale 1, and
        // drawLayer skips each of them.
        m_shadow = m_selectBorder = m_overflow = m_picture = m_frameLayer = m_substrate = m_secondPicture = SubImage{};
    }

    const ofRectangle frame = compositionSize();
    const ofRectangle& picture = m_picture.rect;
    m_pictureOffset.x = (frame.width - picture.width) * 0.5f;
    m_pictureOffset.y = (frame.height - picture.height) * 0.5f;
    // A shown name needs room below, so the picture moves up: 80 high in a 120 high frame, it
    // starts at 15 instead of 20.
    if (m_nameShown) m_pictureOffset.y *= 0.75f;
    m_pictureOffset.z = 0;

    if (m_nameShown) layOutCaption();
}

void ElementImage::layOutCaption() {
    // Clearing this makes drawName lay the pieces out again; without it a new text in the same
    // font would keep the old pieces.
    m_captionFont = nullptr;
    const ofRectangle frame = compositionSize();
    m_captionRect = captionRectFor(frame.width, frame.height, m_picture.rect.width, m_picture.rect.height);
    ElementImagesManager2* manager = getElementImagesManager();
    m_captionColor = manager ? manager->getStyleColor(m_frameStyle) : 0xff000000u;
    std::string text;
    // With a record the manager supplies the text for the current state, and without a manager it
    // stays empty. An icon known only by name shows its localized name.
    if (m_element)
        text = manager ? manager->getStateText(m_elementName, m_frameStyle) : std::string();
    else
        text = localizeOrKey(m_elementName);

    if (!m_nameFont) loadNameFonts();
    m_fitLevel = 0;
    m_captionScale = 1.0f;
    if (!m_nameFont) {
        // captionFont answers null in this state, so drawName draws nothing. drawSelf lays the
        // caption out again once the host offers a font manager.
        m_caption = text;
        return;
    }
    const int width = static_cast<int>(m_captionRect.width);
    int height = 0;
    m_caption = wrapMarkupText(*m_nameFont, width, 0, nullptr, &height, text);
    if (m_captionRect.height >= static_cast<float>(height) || !m_smallNameFont) {
        keepWordsWhole(text, width);
        return;
    }

    m_fitLevel = 1;
    m_caption = wrapMarkupText(*m_smallNameFont, width, 0, nullptr, &height, text);
    if (!m_smallestNameFont) {
        keepWordsWhole(text, width);
        return;
    }
    // The scale factor is taken back out of the line height before the comparison, and a factor of
    // 0 or less counts as 1. With a line height of 12, a wrapped height above 24 moves on to the
    // smallest font.
    const float scale = ScalingFont::scaleFactor() > 0 ? ScalingFont::scaleFactor() : 1.0f;
    const float smallLine = m_smallNameFont->getScaledLineHeight() / scale;
    // More than two lines in the small font: the smallest one, whatever the rectangle holds.
    if (static_cast<float>(height) > 2 * smallLine) {
        m_fitLevel = 2;
        m_caption = wrapMarkupText(*m_smallestNameFont, width, 0, nullptr, &height, text);
    }
    keepWordsWhole(text, width);
}

void ElementImage::keepWordsWhole(const std::string& text, int width) {
    ScalingFont* font = captionFont();
    // When no word is split, the caption already wrapped by layOutCaption stays as it is.
    if (!font || width <= 0 || wordsFitWhole(*font, width, text)) return;
    int height = 0;
    ScalingFont* const smaller[] = {m_smallNameFont, m_smallestNameFont};
    // Starts one level below the current fit, so level 0 tries both smaller fonts and level 2 goes
    // straight to the scaling below. A missing font is skipped, leaving the last usable one in
    // font.
    for (int level = std::max(1, m_fitLevel + 1); level <= 2; ++level) {
        ScalingFont* next = smaller[level - 1];
        if (!next) continue;
        m_fitLevel = level;
        font = next;
        if (wordsFitWhole(*font, width, text)) {
            m_caption = wrapMarkupText(*font, width, 0, nullptr, &height, text);
            return;
        }
    }
    // "Электричество" is wider than the caption even in the smallest font: drawn smaller, it
    // keeps the word whole instead of breaking it inside.
    int widest = 0;
    wordsFitWhole(*font, width, text, &widest);
    // Starts from the widest word and widens a unit at a time until the words fit whole; the bound
    // of 4 * widest + 8 ends the search if they never do.
    int wide = std::max(width, widest);
    while (!wordsFitWhole(*font, wide, text) && wide < 4 * widest + 8) ++wide;
    // A caption 90 wide whose words need 120 is wrapped at 120 and drawn at 0.75.
    m_captionScale = static_cast<float>(width) / static_cast<float>(wide);
    m_caption = wrapMarkupText(*font, wide, 0, nullptr, &height, text);
}

// A level whose font is missing falls back to the next larger one.
ScalingFont* ElementImage::captionFont() const {
    if (m_fitLevel == 2 && m_smallestNameFont) return m_smallestNameFont;
    if (m_fitLevel >= 1 && m_smallNameFont) return m_smallNameFont;
    return m_nameFont;
}

void ElementImage::drawName() {
    ScalingFont* font = captionFont();
    if (!font) return;
    // Laid out once per caption: a screen of icons draws its captions every frame.
    const ofRectangle& r = m_captionRect;
    const float s = m_captionScale;
    const float cx = r.x + r.width / 2, cy = r.y + r.height / 2;
    TextImageSource* images = widgetTextImages(host());
    if (font != m_captionFont) {
        // A caption drawn smaller is laid out in the box that the scale brings onto the rectangle.
        const ofRectangle box = s < 1.0f ? ofRectangle(cx - r.width / (2 * s), cy - r.height / (2 * s), r.width / s, r.height / s) : r;
        m_captionPieces = layoutMarkupText(*font, kCentre, box, m_caption, false, m_captionColor, 0, images);
        m_captionFont = font;
    }
    if (s >= 1.0f) {
        drawTextLines(*font, 0, m_captionColor, m_captionPieces, images);
        return;
    }
    // Scaling about the rectangle's centre brings the enlarged box back onto it: at 0.75, a box
    // 120 wide covers the 90 wide rectangle. The pop restores the matrix for the layers drawn
    // after the name.
    ofPushMatrix();
    ofTranslate(cx, cy);
    ofScale(s, s);
    ofTranslate(-cx, -cy);
    drawTextLines(*font, 0, m_captionColor, m_captionPieces, images);
    ofPopMatrix();
}

// A layer without an image is skipped. Flipping changes just the source area; position and drawn
// size come from the caller and the unflipped rectangle.
void ElementImage::drawLayer(const SubImage& layer, float x, float y) {
    if (!layer.image) return;
    const ofRectangle source = Flip::flipRect(layer.rect, this);
    layer.image->drawSubsectionScaled(x, y, 0, layer.rect.width, layer.rect.height, source.x, source.y,
                                      source.width, source.height);
}

void ElementImage::drawSelf() {
    if (m_element) {
        if (ElementImagesManager2* manager = getElementImagesManager()) {
            const int style = manager->frameStyleOf(*m_element);
            // Polling the record here picks up a style change without a call from the game code. A
            // ghost with time set is rebuilt even when its style is unchanged.
            if ((m_frameStyle == ElementImagesManager2::Ghost && m_element->ghostTime != 0) || m_frameStyle != style)
                updateImage();
            m_frameStyle = style;
        }
    }

    // A frame style without a frame picture takes the picture's own size, so nothing divides by 0.
    const ofRectangle part = compositionSize();
    float scale = 1.0f;
    // The larger ratio scales both axes, which keeps the proportions: a 100 by 120 composition in
    // a 50 by 90 frame has ratios 0.5 and 0.75 and is drawn at 0.75.
    if (part.width > 0 && part.height > 0) scale = std::max(m_frame.width / part.width, m_frame.height / part.height);

    ofPushMatrix();
    ofScale(scale, scale);
    setDrawColor(0xFFFFFFFFu);  // under the tint of the owner (a fading tree, a sprite)
    // The substrate goes under everything else, stretched to the composition. Its group colour
    // must be reset afterwards, or the shadow, frame and picture would take it too.
    if (m_element && m_substrate.image && hasSiblingGameLook()) {
        GroupImagesManager* groups = groupImagesOf(*this);
        setDrawColor(groups ? groups->getGroupColor(m_element->group) : 0xffffffffu);
        m_substrate.image->drawSubsectionScaled(0, 0, 0, part.width, part.height, m_substrate.rect.x,
                                                m_substrate.rect.y, m_substrate.rect.width, m_substrate.rect.height);
        setDrawColor(0xFFFFFFFFu);  // under the tint of the owner (a fading tree, a sprite)
    }
    // Layers are drawn back to front, so the order of these calls decides what covers what: the
    // overflow lies over the name, and the selection border over both.
    const bool transparent = m_frameStyle == ElementImagesManager2::Transparency;
    if (!transparent) drawLayer(m_shadow, 0, 0);
    if (!transparent) drawLayer(m_frameLayer, 0, 0);
    drawLayer(m_picture, m_pictureOffset.x, m_pictureOffset.y);
    // An icon made before it joined its tree had no fonts to lay its caption out in.
    if (m_nameShown && !m_nameFont && host() && host()->service<FontManager>()) layOutCaption();
    if (m_nameShown) drawName();
    if (!transparent) drawLayer(m_overflow, 0, 0);
    if (m_extraLayerShown) drawLayer(m_selectBorder, 0, 0);
    // The quest layer comes last, on top of the selection border, and needs a record.
    if (m_element && m_element->Quest) {
        setDrawColor(0xFFFFFFFFu);  // under the tint of the owner (a fading tree, a sprite)
        drawLayer(m_secondPicture, 0, 0);
    }
    ofPopMatrix();
}

ofRectangle ElementImage::compositionSize() const {
    if (m_frameLayer.rect.width > 0 && m_frameLayer.rect.height > 0)
        return ofRectangle(0, 0, m_frameLayer.rect.width, m_frameLayer.rect.height);
    return ofRectangle(0, 0, m_picture.rect.width, m_picture.rect.height);
}
