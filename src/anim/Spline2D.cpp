/*
 * Finds a point on a smooth curve by choosing the segment for t and evaluating a cubic from its
 * two ends and their outer neighbours.
 */
#include "anim/Spline2D.h"

#include <algorithm>
#include <cmath>

std::optional<ofPoint> Spline2D::sample(float t) const {
    const std::size_t n = m_points.size();
    if (n < 2) return std::nullopt;
    if (!(t >= 0.0f)) t = 0.0f;  // NaN too
    t = std::min(t, 0.9999f);
    // With 5 points, t = 0.6 gives x = 2.4: segment 2, m = 0.4.
    const float x = t * static_cast<float>(n - 1);
    const std::size_t i = std::min(static_cast<std::size_t>(std::floor(x)), n - 2);
    const float m = x - static_cast<float>(i);
    // At either end of the path the missing neighbour is replaced by the end point itself.
    const ofPoint& before = m_points[i == 0 ? 0 : i - 1];
    const ofPoint& from = m_points[i];
    const ofPoint& to = m_points[i + 1];
    const ofPoint& after = m_points[std::min(i + 2, n - 1)];
    // The cubic a0 m^3 + a1 m^2 + a2 m + a3 through from (m = 0) and to (m = 1).
    const ofPoint a0 = after - to - before + from;
    const ofPoint a1 = before - from - a0;
    const ofPoint a2 = to - before;
    const ofPoint& a3 = from;
    ofPoint p = a0 * (m * m * m) + a1 * (m * m) + a2 * m + a3;
    p.z = 0;
    return p;
}
