/*
 * Supplies the matrix arithmetic behind widget placement and caches one local-to-parent matrix per
 * transform. The setters store a value and mark the cache stale; getMatrix rebuilds it on demand
 * by chaining the translate, rotate and scale helpers. Those helpers multiply on the right, so the
 * step written last acts first on a point. Inverse and concatenation then serve hit tests and
 * whole-chain transforms.
 */
#include "ui/WidgetTransform.h"

#include <algorithm>
#include <cmath>

ofPoint affineTransformPoint(const ofPoint& p, const AffineMatrix2D& m) {
    return ofPoint(m.a * p.x + m.c * p.y + m.tx, m.b * p.x + m.d * p.y + m.ty, 0.0f);
}

// All four corners are needed because a rotation can make any of them the extreme. A quarter turn
// takes a 10 by 20 box at the origin to x -20, y 0, 20 wide and 10 high.
ofRectangle affineTransformRect(const ofRectangle& r, const AffineMatrix2D& m) {
    const ofPoint corners[4] = {
        affineTransformPoint(ofPoint(r.x, r.y), m), affineTransformPoint(ofPoint(r.x + r.width, r.y), m),
        affineTransformPoint(ofPoint(r.x, r.y + r.height), m),
        affineTransformPoint(ofPoint(r.x + r.width, r.y + r.height), m)};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const auto& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return ofRectangle(minX, minY, maxX - minX, maxY - minY);
}

// With scale 2 and tx 100, det is 4, giving scale 0.5 and tx -50, so 120 maps back to 10.
AffineMatrix2D affineInverse(const AffineMatrix2D& m) {
    const float det = m.a * m.d - m.c * m.b;
    return AffineMatrix2D{m.d / det,  -m.b / det, -m.c / det, m.a / det, (m.c * m.ty - m.d * m.tx) / det,
                          (m.b * m.tx - m.a * m.ty) / det};
}

AffineMatrix2D affineConcat(const AffineMatrix2D& l, const AffineMatrix2D& r) {
    return AffineMatrix2D{l.a * r.a + l.c * r.b,        l.b * r.a + l.d * r.b,        l.a * r.c + l.c * r.d,
                          l.b * r.c + l.d * r.d,        l.a * r.tx + l.c * r.ty + l.tx, l.b * r.tx + l.d * r.ty + l.ty};
}

AffineMatrix2D affineTranslate(const AffineMatrix2D& m, float tx, float ty) {
    AffineMatrix2D out = m;
    // The offset passes through m's own scale and rotation: under scale 2 a shift of 5 adds 10 to
    // tx.
    out.tx = m.a * tx + m.c * ty + m.tx;
    out.ty = m.b * tx + m.d * ty + m.ty;
    return out;
}

AffineMatrix2D affineRotate(const AffineMatrix2D& m, float radians) {
    const float cs = std::cos(radians), sn = std::sin(radians);
    AffineMatrix2D out = m;
    // Reads from m throughout, since out.a and out.b are already replaced when c and d are
    // computed.
    out.a = m.a * cs + m.c * sn;
    out.b = m.b * cs + m.d * sn;
    out.c = m.c * cs - m.a * sn;
    out.d = m.d * cs - m.b * sn;
    return out;
}

AffineMatrix2D affineScale(const AffineMatrix2D& m, float sx, float sy) {
    AffineMatrix2D out = m;
    out.a *= sx;
    out.b *= sx;
    out.c *= sy;
    out.d *= sy;
    return out;
}

std::array<float, 16> affineToMatrix4x4(const AffineMatrix2D& m) {
    return {m.a, m.b, 0, 0, m.c, m.d, 0, 0, 0, 0, 1, 0, m.tx, m.ty, 0, 1};
}

void WidgetTransform::setTranslation(const ofPoint& p) {
    if (p == m_translation) return;
    m_translation = p;
    m_dirty = true;
}

void WidgetTransform::setScale(const ofPoint& p) {
    if (p == m_scale) return;
    m_scale = p;
    m_dirty = true;
}

void WidgetTransform::setPivot(const ofPoint& p) {
    // z takes part in the comparison, so going from an automatic to a fixed pivot at the same x
    // and y is still stored.
    if (p == m_pivot) return;
    m_pivot = p;
    m_dirty = true;
}

// Marks the matrix stale even for an equal angle, which costs one rebuild and changes no result.
void WidgetTransform::setRotation(float degrees) {
    m_rotation = degrees;
    m_dirty = true;
}

const AffineMatrix2D& WidgetTransform::getMatrix() const {
    // The returned reference is to the cache itself, so what it shows changes with the next
    // rebuild; copy it to keep a value.
    if (!m_dirty) return m_matrix;
    m_dirty = false;
    // Identity factors are skipped, so an unmoved widget costs nothing here.
    AffineMatrix2D m;
    if (m_translation.x != 0 || m_translation.y != 0 || m_translation.z != 0)
        m = affineTranslate(m, m_translation.x, m_translation.y);
    // The pivot is added here and taken off in the last step, so rotation and scale leave that
    // point in place. With pivot (50, 20), scale 2 and translation (10, 0), the point (50, 20)
    // maps to (60, 20) and (0, 0) to (-40, -20).
    const bool pivot = m_pivot.x != 0 || m_pivot.y != 0;
    if (pivot) m = affineTranslate(m, m_pivot.x, m_pivot.y);
    if (m_rotation != 0) m = affineRotate(m, m_rotation * static_cast<float>(M_PI) / 180.0f);
    if (m_scale.x != 1 || m_scale.y != 1) m = affineScale(m, m_scale.x, m_scale.y);
    if (pivot) m = affineTranslate(m, -m_pivot.x, -m_pivot.y);
    m_matrix = m;
    return m_matrix;
}
