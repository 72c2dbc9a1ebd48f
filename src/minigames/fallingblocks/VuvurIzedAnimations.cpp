// What the player sees of a landing: the fuse of the landed piece into its first reacting
// neighbour, the fuse of a copy into every other converted piece, the row blast, the floating
// score and the hold. Times are seconds from the moment an effector is added.
#include <cmath>

#include "minigames/MiniGameFunctions.h"
#include "minigames/fallingblocks/ScoreText.h"
#include "minigames/fallingblocks/VuvurIzed.h"
#include "platform/host/CrtRand.h"
#include "render/GraphicEffectors.h"
#include "render/ScreenScaler.h"
#include "ui/WidgetHost.h"

namespace {

using graphic::Range;

// The result stays below 1 only while decorationRand returns 0 to 32767. matchBlast relies on that
// to keep its randomised ranges in order.
float rand01() { return static_cast<float>(host::decorationRand()) / 32768.0f; }

// fuseCopy uses this so the copy presses from the side opposite the old piece. kSideNone, like an
// unknown value, stays kSideNone.
int mirrored(int side) {
    switch (side) {
        case VuvurIzed::kSideLeft: return VuvurIzed::kSideRight;
        case VuvurIzed::kSideRight: return VuvurIzed::kSideLeft;
        case VuvurIzed::kSideBelow: return VuvurIzed::kSideAbove;
        case VuvurIzed::kSideAbove: return VuvurIzed::kSideBelow;
        default: return VuvurIzed::kSideNone;
    }
}

}  // namespace

// The puff belongs to effects1 from here on, so callers may add effectors to it but must not
// delete it. It starts at alpha 0 and shows nothing until a caller fades it in. A null return is
// normal when there are no smoke pictures, so callers check for it.
graphic::RenderedImage* VuvurIzed::addSmoke(const ofPoint& at) {
    if (smokeImages.empty()) return nullptr;
    ScalingImage* image = smokeImages[static_cast<std::size_t>(host::decorationRand()) % smokeImages.size()];
    if (!image) return nullptr;
    auto* puff = new graphic::RenderedImage(image);
    puff->setColor(ofColor(255, 255, 255, 0));
    puff->setPosition(at);
    puff->setAlpha(0);
    effects1.push_back(puff);
    return puff;
}

// Both old pieces move toward each other and flatten for 0.5 s, then fade out while the result
// fades in at the neighbour's place. Nothing is detached or deleted here, so the caller still has
// to deal with the two old pieces. The length comes back even when a piece is missing, so the
// caller's timing does not change.
float VuvurIzed::fuseWithLanded(RenderedTetrisElement* landed, RenderedTetrisElement* neighbour,
                                RenderedTetrisElement* result) {
    constexpr float kLength = 1.0f;
    if (!landed || !neighbour) return kLength;
    // Running effectors are finished before the positions are read, so that the slide starts from
    // where the pieces really end up.
    landed->finishEffectors();
    neighbour->finishEffectors();
    const ofPoint from = landed->position, to = neighbour->position;
    ofPoint u(to.x - from.x, to.y - from.y);
    const float length = std::hypot(u.x, u.y);
    // Two pieces at the same point would divide by zero; u then stays (0, 0) and neither piece is
    // displaced.
    if (length > 0) u = ofPoint(u.x / length, u.y / length);
    // How far from the meeting point each centre stops. With cellWidth 64, k is 12: a landed piece
    // at x 100 and a neighbour at x 152 end at 140 and 164.
    const float k = static_cast<float>(cellWidth) * 0.25f - 4;
    // Pieces in the same column share the same x, so u.x is exactly 0 and the squeeze is vertical;
    // otherwise it is horizontal, along the line of movement.
    const int axis = u.x == 0 ? graphic::ScaleEffector::Y : graphic::ScaleEffector::X;
    if (result) {
        result->setPosition(to);
        result->setAlpha(0);
    }
    landed->addEffector(new graphic::MoveEffector(Range{0, 0.5f}, from, ofPoint(to.x - u.x * k, to.y - u.y * k)));
    neighbour->addEffector(new graphic::MoveEffector(Range{0, 0.5f}, to, ofPoint(to.x + u.x * k, to.y + u.y * k)));
    for (RenderedTetrisElement* piece : {landed, neighbour}) {
        piece->addEffector(new graphic::ScaleEffector(Range{0, 0.5f}, Range{1.0f, 0.5f}, axis));
        piece->addEffector(new graphic::AlphaEffector(Range{0.5f, 1.0f}, Range{255, 0}));
    }
    // The puff ends at 1.2 s, after the returned length. It can outlast the fuse because effects1
    // owns it.
    if (graphic::RenderedImage* puff = addSmoke(to)) {
        puff->addEffector(new graphic::AlphaEffector(Range{0.25f, 1.0f}, Range{0, 255}));
        puff->addEffector(new graphic::ScaleEffector(Range{0.25f, 1.0f}, Range{0.4f, 1.0f}, graphic::ScaleEffector::Both));
        puff->addEffector(new graphic::RotateEffector(Range{0.25f, 1.0f}, Range{0, static_cast<float>(M_PI)}));
        puff->addEffector(new graphic::AlphaEffector(Range{1.0f, 1.2f}, Range{255, 0}));
        puff->addEffector(new graphic::ScaleEffector(Range{1.0f, 1.2f}, Range{1.0f, 0}, graphic::ScaleEffector::Both));
    }
    if (result) {
        // The result stops at replacedAlpha, not at full sight, and the hold then runs from 1.0 s
        // to 1.5 s with the default holdDuration.
        result->addEffector(new graphic::AlphaEffector(Range{0.5f, 1.0f}, Range{0, static_cast<float>(replacedAlpha)}));
        addHoldEffector(result, 1.0f);
    }
    return kLength;
}

// The first half of t flattens the old piece while the copy appears from the opposite side; in the
// second half both fade out and the result grows in. Each of the three pieces may be null. Unlike
// fuseWithLanded, this does not place the result, so the caller must position it first.
void VuvurIzed::fuseCopy(RenderedTetrisElement* old, RenderedTetrisElement* copy, RenderedTetrisElement* result,
                         float t, int side) {
    const float h = t / 2;
    if (old) {
        old->finishEffectors();
        old->addEffector(new graphic::PressAgainstWallEffector(Range{0, t}, old->position.x, old->position.y, side, 1.0f,
                                                               graphic::PressAgainstWallEffector::Flatten, 0.75f, 0.5f));
        // Holds the old piece opaque through the first half, before the fade that starts at h.
        old->addEffector(new graphic::AlphaEffector(Range{0, h}, Range{255, 255}));
        old->addEffector(new graphic::AlphaEffector(Range{h, t}, Range{255, 0}));
    }
    // The copy's own position is not read: it is pressed around the result's place, or the old
    // piece's when there is no result.
    const ofPoint at = result ? result->position : old ? old->position : ofPoint();
    if (copy) {
        copy->addEffector(new graphic::PressAgainstWallEffector(Range{0, t}, at.x, at.y, mirrored(side), 1.0f,
                                                                graphic::PressAgainstWallEffector::SpringBack, 0.75f, 0.5f));
        copy->addEffector(new graphic::AlphaEffector(Range{0, h}, Range{0, 255}));
        copy->addEffector(new graphic::AlphaEffector(Range{h, t}, Range{255, 0}));
    }
    if (graphic::RenderedImage* puff = addSmoke(at)) {
        puff->addEffector(new graphic::AlphaEffector(Range{t / 4, t}, Range{0, 178}));
        puff->addEffector(new graphic::ScaleEffector(Range{t / 4, t}, Range{0.4f, 1.0f}, graphic::ScaleEffector::Both));
        puff->addEffector(new graphic::RotateEffector(Range{t / 4, t}, Range{0, rand01() * 0.1f * static_cast<float>(M_PI)}));
        puff->addEffector(new graphic::AlphaEffector(Range{t, 1.2f * t}, Range{178, 0}));
        puff->addEffector(new graphic::ScaleEffector(Range{t, 1.2f * t}, Range{1.0f, 0}, graphic::ScaleEffector::Both));
        puff->addEffector(new graphic::RotateEffector(Range{t, 1.2f * t}, Range{0, rand01() * 0.1f * static_cast<float>(M_PI)}));
    }
    if (result) {
        result->addEffector(new graphic::AlphaEffector(Range{h, t}, Range{0, static_cast<float>(replacedAlpha)}));
        result->addEffector(new graphic::ScaleEffector(Range{h, t}, Range{0, 1.0f}, graphic::ScaleEffector::Both));
    }
}

// Clears every row that holds a reacting cell or the landed one. Each row needs one reference
// cell, which splits it into a left-flying and a right-flying part. For reacting (5,1), (5,4),
// (3,2) and landed (5,3), the references are (5,1) and (3,2): row 5 is already taken, so the
// landed cell adds none.
int VuvurIzed::matchBlast(const BoardCell& landed, const std::vector<BoardCell>& reacting) {
    std::vector<BoardCell> references;
    auto rowTaken = [&](int row) {
        return std::any_of(references.begin(), references.end(), [&](const BoardCell& c) { return c.first == row; });
    };
    for (const BoardCell& c : reacting)
        if (!rowTaken(c.first)) references.push_back(c);
    if (!rowTaken(landed.first)) references.push_back(landed);

    for (const BoardCell& c : reacting)
        if (RenderedTetrisElement* piece = grid.at(c).piece) {
            piece->finishEffectors();
            piece->addEffector(new graphic::ScaleEffector(Range{0, 0.7f}, Range{1.0f, 1.3f}, graphic::ScaleEffector::Both));
        }
    if (RenderedTetrisElement* piece = grid.at(landed).piece) {
        piece->finishEffectors();
        piece->addEffector(new graphic::ScaleEffector(Range{0, 0.7f}, Range{1.0f, 1.1f}, graphic::ScaleEffector::Both));
    }

    // One cell more than the design width, so both -flyTo and flyTo lie off the screen while the
    // widget's origin is within it.
    const float flyTo = static_cast<float>(ScreenScaler::instance().designWidth + cellWidth);
    for (const BoardCell& reference : references) {
        const int row = reference.first;
        for (int column = 0; column < grid.width; ++column) {
            GridElement& cell = grid.at(row, column);
            RenderedTetrisElement* piece = cell.piece;
            if (!piece) continue;
            // The reference's own column counts as right. With reference (5,1), column 0 flies
            // left and columns 1 to 5 fly right.
            const float direction = column < reference.second ? -1.0f : 1.0f;
            piece->finishEffectors();
            // The start stays below 0.9 and the end is at least 0.95, so the range can never turn
            // around.
            const float moveStart = 0.7f + rand01() * 0.2f, moveEnd = 0.95f + rand01() * 0.05f;
            piece->addEffector(new graphic::MoveEffector(Range{moveStart, moveEnd}, piece->position,
                                                         ofPoint(direction * flyTo, piece->position.y),
                                                         new graphic::modifiers::SinExpand));
            piece->addEffector(new graphic::ShakeEffector(Range{0.7f, 1.7f}, 4.0f, 12.5836f, 4.0f, 12.5836f));
            piece->addEffector(new graphic::RotateEffector(Range{0.7f + rand01() * 0.5f, 1.2f},
                                                           Range{0, direction > 0 ? -1.58f : 1.58f}));
            // The emptied cell waits at least 1.2 s, longer than any piece's flight; a longer
            // cooldown already running is kept.
            cell.cooldown = std::max(cell.cooldown, 1.2f);
            // Ownership passes from the grid to effects1. The cell must let go of the piece, or
            // both would hold it when effects1 deletes it.
            cell.piece = nullptr;
            effects1.push_back(piece);
        }
    }
    if (references.empty()) return 0;
    playSoundNamed(host(), "match_blast");
    return 1;
}

// An early return leaves scoreToShow untouched, so those points are added to the next text, and no
// score event is sent.
void VuvurIzed::showScoreText(const std::vector<BoardCell>& cells) {
    if (cells.empty() || scoreCounter.scoreToShow <= 0) return;
    const CellSpan span = cellBounds(cells);
    // The middle is truncated to a whole cell: rows 3 to 5 give 4, columns 1 to 4 give 2.5 and so
    // 2.
    const int row = static_cast<int>((span.minRow + span.maxRow) / 2);
    const int column = static_cast<int>((span.minColumn + span.maxColumn) / 2);
    const ofPoint centre = cellCenter(row, column);
    auto* text = new ScoreText(widgetFont(host(), "font"), "+" + std::to_string(scoreCounter.scoreToShow));
    text->setColor(ofColor(255, 226, 110, 255));
    // Cleared only after the text has taken the number, so the same points are not shown twice.
    scoreCounter.scoreToShow = 0;
    text->setPosition(centre);
    text->addEffector(new graphic::MoveEffector(Range{0, 3.0f}, centre, ofPoint(centre.x, centre.y - 80)));
    text->addEffector(new graphic::AlphaEffector(Range{0, 0.5f}, Range{0, 255}));
    text->addEffector(new graphic::AlphaEffector(Range{2.5f, 3.0f}, Range{255, 0}));
    effects1.push_back(text);
    sendScoreChanged(true);
}

void VuvurIzed::addHoldEffector(RenderedTetrisElement* piece, float start) {
    if (piece) piece->addEffector(new graphic::Effector(Range{start, start + holdDuration}));
}
