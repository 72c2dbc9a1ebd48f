#pragma once
// Lays a marked-up text out in a box as positioned pieces and draws them. Measures are design
// units through a ScalingFont. Alignment codes: bits 0-3 horizontal (1 left, 2 centre, otherwise
// right), bits 4-7 vertical (1 top, 2 centre, otherwise bottom), bits 8-11 equal to 2 snap the
// origin to whole units: NW 0x211, C 0x222, SE 0x233. Main thread only.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "kit/ofTypes.h"
#include "render/TextMarkup.h"

class ScalingFont;

struct TextPiece {
    float x = 0, y = 0;        // top-left of the piece's line box (an image: of the image)
    std::uint32_t colour = 0;  // 0xAARRGGBB
    bool hasColour = false;    // the colour differs from the text's default
    std::string text;
    std::string image;  // not empty: an image piece, without text
    bool operator==(const TextPiece&) const = default;
};

// The pictures text may hold, by name, in design units. The application keeps one over its image
// manager, which widgets reach through their host; without one, image tags lay out as nothing.
class TextImageSource {
public:
    virtual ~TextImageSource() = default;
    // False when there is no such picture.
    virtual bool imageSize(const std::string& name, float& width, float& height) = 0;
    virtual void drawImage(const std::string& name, float x, float y) = 0;
};

// Parses, optionally wraps to the box width, and lays the text out; lineHeight 0 means the font's
// (truncated). defaultColour is the colour outside colour spans and of a closing tag. images
// null: image tags lay out as nothing.
std::vector<TextPiece> layoutMarkupText(const ScalingFont& font, std::uint32_t alignment, const ofRectangle& box,
                                        const std::string& text, bool wrap, std::uint32_t defaultColour,
                                        float lineHeight, TextImageSource* images = nullptr);
// layoutMarkupText, then drawTextLines; the pieces are returned for drawing again unchanged.
std::vector<TextPiece> drawMarkupText(ScalingFont& font, std::uint32_t alignment, const ofRectangle& box,
                                      const std::string& text, bool wrap, std::uint32_t defaultColour,
                                      float lineHeight, TextImageSource* images = nullptr);
// Text pieces in their colour (defaultColour when they have none of their own), images at theirs.
void drawTextLines(ScalingFont& font, float lineHeight, std::uint32_t defaultColour,
                   const std::vector<TextPiece>& pieces, TextImageSource* images = nullptr);
void removeImagePieces(std::vector<TextPiece>& pieces);
// Draws in the colour, then leaves the drawing colour opaque white.
void drawTextPiece(ScalingFont& font, const std::string& text, std::uint32_t colour, float x, float y);
// Sum of the widths of the runs' images, and 0.8 x the tallest.
std::pair<float, float> measureLineImages(const std::vector<MarkupRun>& runs, TextImageSource* images);
