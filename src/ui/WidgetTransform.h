#pragma once
// The 2D affine matrices of widget geometry and the transform every widget carries: translation,
// scale and rotation (degrees) about a pivot, with the local-to-parent matrix cached until a value
// changes. Design units, x right, y down.

#include <array>

#include "kit/ofTypes.h"

// (x, y) maps to (a x + c y + tx, b x + d y + ty).
struct AffineMatrix2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    bool operator==(const AffineMatrix2D& o) const {
        return a == o.a && b == o.b && c == o.c && d == o.d && tx == o.tx && ty == o.ty;
    }
};

// z of the result is 0.
ofPoint affineTransformPoint(const ofPoint& point, const AffineMatrix2D& m);
// The axis-aligned box around the four transformed corners.
ofRectangle affineTransformRect(const ofRectangle& rect, const AffineMatrix2D& m);
// No guard for a singular matrix: its inverse holds non-finite values, and every point mapped
// through it compares false against any rectangle.
AffineMatrix2D affineInverse(const AffineMatrix2D& m);
// m times a translation (the translation applies first to a point).
AffineMatrix2D affineTranslate(const AffineMatrix2D& m, float tx, float ty);
AffineMatrix2D affineRotate(const AffineMatrix2D& m, float radians);
AffineMatrix2D affineScale(const AffineMatrix2D& m, float sx, float sy);
// left times right: right applies first to a point.
AffineMatrix2D affineConcat(const AffineMatrix2D& left, const AffineMatrix2D& right);
// Column-major 4x4 for OpenGL: a, b in the first column, c, d in the second, tx, ty in the fourth.
std::array<float, 16> affineToMatrix4x4(const AffineMatrix2D& m);

class WidgetTransform {
public:
    WidgetTransform() = default;
    virtual ~WidgetTransform() = default;
    WidgetTransform(const WidgetTransform&) = default;
    WidgetTransform& operator=(const WidgetTransform&) = default;

    // Each stores the point and marks the matrix stale when x, y or z differ.
    void setTranslation(const ofPoint& point);
    void setScale(const ofPoint& point);
    // z == -1: the automatic pivot, which follows the centre of the widget's frame.
    void setPivot(const ofPoint& point);
    // Degrees, stored as given (callers normalise).
    void setRotation(float degrees);

    const ofPoint& translation() const { return m_translation; }
    const ofPoint& scale() const { return m_scale; }
    float rotation() const { return m_rotation; }
    const ofPoint& pivot() const { return m_pivot; }
    bool isPivotAutomatic() const { return m_pivot.z == -1.0f; }

    // Local to parent space: translation + pivot + R(S(p - pivot)); rebuilt on first use after a change.
    const AffineMatrix2D& getMatrix() const;

private:
    ofPoint m_translation{0, 0, 0};
    ofPoint m_scale{1, 1, 0};
    float m_rotation = 0;
    ofPoint m_pivot{0, 0, -1};
    mutable AffineMatrix2D m_matrix;
    mutable bool m_dirty = true;
};
