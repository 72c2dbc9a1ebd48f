/*
 * Moves a flipped axis to its far edge and negates the size: x 10, width 30 gives 40, -30.
 */
#include "ui/Flip.h"

ofRectangle Flip::flipRect(const ofRectangle& rect, const Flip* flip) {
    ofRectangle out = rect;
    if (!flip) return out;
    if (flip->isFlippedX()) {
        out.x = rect.x + rect.width;
        out.width = -rect.width;
    }
    if (flip->isFlippedY()) {
        out.y = rect.y + rect.height;
        out.height = -rect.height;
    }
    return out;
}
