#pragma once
// An image (not owned; null for none) and the part of it to draw, in the image's design units. The
// image widgets show one; the element and group pictures are kept as one.

#include "kit/ofTypes.h"

class ScalingImage;

struct SubImage {
    ScalingImage* image = nullptr;  // not owned
    ofRectangle rect{0, 0, 0, 0};
    bool empty() const { return image == nullptr; }
};
