#pragma once
// A 2-D cubic path through its points, one segment per pair of neighbours, the parameter divided
// evenly over the segments and clamped to [0, 0.9999]. Used by the spline moves and the reaction
// paths.

#include <optional>
#include <vector>

#include "kit/ofTypes.h"

class Spline2D {
public:
    Spline2D() = default;
    explicit Spline2D(std::vector<ofPoint> points) : m_points(std::move(points)) {}

    void addPoint(const ofPoint& point) { m_points.push_back(point); }
    void clear() { m_points.clear(); }
    std::size_t size() const { return m_points.size(); }
    const std::vector<ofPoint>& points() const { return m_points; }

    // The point at parameter t (z 0); none with fewer than two points.
    std::optional<ofPoint> sample(float t) const;

private:
    std::vector<ofPoint> m_points;
};
