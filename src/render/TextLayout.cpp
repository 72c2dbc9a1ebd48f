/*
 * Turns marked-up text into positioned pieces and draws them. Layout parses and optionally wraps
 * the text, places the block vertically, then walks it line by line, cutting a new piece at each
 * colour change or image. The block is first placed by its text alone, so extra collects height to
 * correct for when the text is centred vertically. Drawing reads only the finished pieces, so they
 * can be drawn again without a new layout.
 */
#include "render/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "render/FontGraphics.h"
#include "render/ScalingFont.h"


std::pair<float, float> measureLineImages(const std::vector<MarkupRun>& runs, TextImageSource* images) {
    float width = 0, height = 0;
    for (const MarkupRun& run : runs) {
        float w = 0, h = 0;
        if (run.image.empty() || !images || !images->imageSize(run.image, w, h)) continue;
        width += w;
        height = std::max(height, h);
    }
    // Images of 10 x 20 and 30 x 40 give a width of 40 and a height of 32.
    return {width, 0.8f * height};
}

std::vector<TextPiece> layoutMarkupText(const ScalingFont& font, std::uint32_t alignment, const ofRectangle& box,
                                        const std::string& text, bool wrap, std::uint32_t defaultColour,
                                        float lineHeight, TextImageSource* images) {
    MarkedText marked = parseMarkup(text, defaultColour);
    // Wrapping inserts and removes characters and moves the runs along, so every offset below
    // refers to the wrapped body, not to the text passed in.
    if (wrap) marked = wrapText(font, static_cast<int>(box.width), marked);
    const std::string& body = marked.text;
    const float L = lineHeight != 0 ? lineHeight : std::trunc(font.getLineHeight());
    const unsigned horizontal = alignment & 0xF, vertical = (alignment >> 4) & 0xF;
    const bool snap = ((alignment >> 8) & 0xF) == 2;

    const ofRectangle bb = font.getStringBoundingBox(body, box.x, box.y, false, L);
    // Centred, a text 40 high in a box at y 10 with height 100 starts at 40. Images are not part
    // of bb.
    float y = vertical == 1 ? box.y : vertical == 2 ? box.y + (box.height - bb.height) * 0.5f : box.y + box.height - bb.height;
    if (snap) y = std::floor(y);

    std::vector<TextPiece> pieces;
    std::uint32_t colour = defaultColour;
    float extra = 0;
    std::size_t nextRun = 0;
    std::size_t lineStart = 0;
    // Runs at least once, so an empty body that holds only images is still laid out.
    for (;;) {
        std::size_t lineEnd = body.find('\n', lineStart);
        const bool lastLine = lineEnd == std::string::npos;
        if (lastLine) lineEnd = body.size();
        std::vector<MarkupRun> runs;
        // A run at the newline itself belongs to the line it ends: in "ab\ncd" a run at 2 goes
        // with "ab", one at 3 with "cd".
        while (nextRun < marked.runs.size() && (lastLine || marked.runs[nextRun].position <= lineEnd))
            runs.push_back(marked.runs[nextRun++]);
        const std::string line = body.substr(lineStart, lineEnd - lineStart);

        const float lw = font.stringWidth(line);
        auto [iw, ih] = measureLineImages(runs, images);
        // wrapText measures characters only, so a line that fits the box by itself can still
        // overflow once its images are added.
        if (wrap && lw + iw > box.width && !runs.empty()) {
            const std::size_t from = runs.front().position == 0 ? 0 : runs.front().position - 1;
            const std::size_t newline = body.find('\n', std::min<std::size_t>(from, body.size()));
            // This must come before ih is cleared, as it counts the height of the images about to
            // be dropped. It adds to extra only if the first newline from just before the first
            // run is the body's last byte, or there is none.
            if (newline == std::string::npos || newline == body.size() - 1) extra += std::trunc(std::max(L, ih));
            // the images do not fit beside the text: the line goes without them
            runs.erase(std::remove_if(runs.begin(), runs.end(), [](const MarkupRun& r) { return !r.image.empty(); }),
                       runs.end());
            iw = ih = 0;
        }
        const float H = std::trunc(std::max(L, ih));
        // A line of runs without text sets extra to its own height, which also makes its images
        // centre in H instead of L below.
        if (!runs.empty() && line.empty() && extra == 0) extra = H;

        float x = horizontal == 1 ? box.x : horizontal == 2 ? box.x + (box.width - (lw + iw)) * 0.5f : box.x + box.width - (lw + iw);
        if (snap) x = std::floor(x);

        std::size_t cut = lineStart;
        // Emits the bytes from cut to upTo in the current colour and advances x past them. An
        // empty stretch gives no piece, so adjacent tags leave none behind.
        auto addText = [&](std::size_t upTo) {
            if (upTo <= cut) return;
            TextPiece piece;
            piece.x = x;
            piece.y = y;
            piece.colour = colour;
            piece.hasColour = colour != defaultColour;
            piece.text = body.substr(cut, upTo - cut);
            x += font.stringWidth(piece.text);
            pieces.push_back(std::move(piece));
            cut = upTo;
        };
        for (const MarkupRun& run : runs) {
            // The text before the run must go out first, while colour still holds the old value.
            // As colour outlives the line loop, a span carries on over line breaks.
            addText(std::min<std::size_t>(run.position, lineEnd));
            if (run.image.empty()) {
                colour = run.colour;
                continue;
            }
            float w = 0, h = 0;
            if (!images || !images->imageSize(run.image, w, h)) continue;  // no such picture: nothing
            const float B = extra > 0 ? H : L;
            TextPiece piece;
            piece.x = x;
            // With L 20 and an image 30 high, H is 24: the image starts 3 above y when extra is
            // set, otherwise 5 above.
            piece.y = y + (B - h) * 0.5f;
            piece.colour = colour;
            piece.image = run.image;
            pieces.push_back(std::move(piece));
            x += w;
        }
        addText(lineEnd);
        y += H;
        if (lastLine) break;
        lineStart = lineEnd + 1;
    }
    if (extra > 0 && vertical == 2) {
        // Halved as a whole number: an extra of 25 moves all pieces up by 12.
        const float up = static_cast<float>(static_cast<int>(extra) / 2);
        for (TextPiece& piece : pieces) piece.y -= up;
    }
    return pieces;
}

std::vector<TextPiece> drawMarkupText(ScalingFont& font, std::uint32_t alignment, const ofRectangle& box,
                                      const std::string& text, bool wrap, std::uint32_t defaultColour,
                                      float lineHeight, TextImageSource* images) {
    std::vector<TextPiece> pieces =
        layoutMarkupText(font, alignment, box, text, wrap, defaultColour, lineHeight, images);
    drawTextLines(font, lineHeight, defaultColour, pieces, images);
    return pieces;
}

void drawTextLines(ScalingFont& font, float, std::uint32_t defaultColour, const std::vector<TextPiece>& pieces,
                   TextImageSource* images) {
    for (const TextPiece& piece : pieces) {
        if (piece.image.empty()) {
            // A piece without its own colour follows the default passed here, so the same pieces
            // can be redrawn in another default colour.
            drawTextPiece(font, piece.text, piece.hasColour ? piece.colour : defaultColour, piece.x, piece.y);
        } else if (images) {
            images->drawImage(piece.image, piece.x, piece.y);
        }
    }
}

// The remaining text pieces keep their x, so the gaps where images stood stay open.
void removeImagePieces(std::vector<TextPiece>& pieces) {
    pieces.erase(std::remove_if(pieces.begin(), pieces.end(), [](const TextPiece& p) { return !p.image.empty(); }),
                 pieces.end());
}

void drawTextPiece(ScalingFont& font, const std::string& text, std::uint32_t colour, float x, float y) {
    fontgraphics::setColour(colour);
    font.drawString(text, x, y);
    fontgraphics::setColour(0xFFFFFFFFu);
}
