#pragma once
// The mirror flags of image widgets; they pass their drawing rectangle through flipRect.

#include "kit/ofTypes.h"

class Flip {
public:
    virtual ~Flip() = default;
    virtual bool isFlippedX() const { return m_flipX; }
    virtual bool isFlippedY() const { return m_flipY; }
    virtual void setFlip(bool x, bool y) {
        m_flipX = x;
        m_flipY = y;
    }
    virtual void setFlipX(bool x) { m_flipX = x; }
    virtual void setFlipY(bool y) { m_flipY = y; }

    // The rectangle mirrored by the flags (negative sizes draw mirrored); unchanged for null.
    static ofRectangle flipRect(const ofRectangle& rect, const Flip* flip);

protected:
    Flip() = default;
    Flip(const Flip&) = default;
    Flip& operator=(const Flip&) = default;

private:
    bool m_flipX = false;
    bool m_flipY = false;
};
