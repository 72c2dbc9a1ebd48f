/*
 * Works out where a region attachment's corners and texture coordinates lie, and looks up parts of
 * the skeleton data by name. Lookups scan in list order and return the first match, with -1 or
 * null when there is none. Pointers they return belong to the data and live no longer than it
 * does.
 */
#include "Spine/SkeletonData.h"

#include <algorithm>
#include <cmath>

#include "Spine/Atlas.h"

namespace spine {

void RegionAttachment::updateOffset() {
    // the stripped picture sits inside the whole one at the region's offset; without a region
    // the rectangle is the whole width x height
    float left = -width / 2, bottom = -height / 2, right = width / 2, top = height / 2;
    if (region && region->originalWidth > 0 && region->originalHeight > 0) {
        // Attachment units per original pixel. For a 128 x 96 attachment whose 64 x 48 picture was
        // stripped to 60 x 40 at offset 2, 4, both factors are 2: left is -64 + 4 = -60, right -60
        // + 120 = 60, bottom -48 + 8 = -40 and top 40.
        const float toWidth = width / static_cast<float>(region->originalWidth);
        const float toHeight = height / static_cast<float>(region->originalHeight);
        left += region->offsetX * toWidth;
        bottom += region->offsetY * toHeight;
        right = left + static_cast<float>(region->width) * toWidth;
        top = bottom + static_cast<float>(region->height) * toHeight;
    }
    // Scale, then rotation, then translation: scaling after the turn would skew the rectangle.
    left *= scaleX;
    right *= scaleX;
    bottom *= scaleY;
    top *= scaleY;
    const float radians = rotation * 3.14159265358979323846f / 180.0f;
    const float cosine = std::cos(radians), sine = std::sin(radians);
    const float corners[8] = {left, bottom, left, top, right, top, right, bottom};
    for (int i = 0; i < 8; i += 2) {
        offset[i] = corners[i] * cosine - corners[i + 1] * sine + x;
        offset[i + 1] = corners[i] * sine + corners[i + 1] * cosine + y;
    }
    if (!region) {
        const float whole[8] = {0, 1, 0, 0, 1, 0, 1, 1};
        std::copy(whole, whole + 8, uvs);
        return;
    }
    const float u = region->u, v = region->v, u2 = region->u2, v2 = region->v2;
    if (region->rotate) {
        // stored turned clockwise: the picture's top-left lies at the area's top-right
        const float turned[8] = {u, v, u2, v, u2, v2, u, v2};
        std::copy(turned, turned + 8, uvs);
    } else {
        // v grows downwards in the page, so the bottom corners take v2. The order must match that
        // of corners above.
        const float upright[8] = {u, v2, u, v, u2, v, u2, v2};
        std::copy(upright, upright + 8, uvs);
    }
}

// An attachment already stored under the same slot and name is destroyed, which leaves pointers
// found earlier dangling.
void Skin::add(int slot, const std::string& name, std::unique_ptr<RegionAttachment> attachment) {
    m_attachments[{slot, name}] = std::move(attachment);
}

const RegionAttachment* Skin::find(int slot, const std::string& name) const {
    const auto it = m_attachments.find({slot, name});
    return it == m_attachments.end() ? nullptr : it->second.get();
}

// While bones are still being read this sees only those added so far, which the JSON reader uses
// to enforce parent order.
int SkeletonData::findBone(const std::string& name) const {
    for (std::size_t i = 0; i < bones.size(); ++i) {
        if (bones[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

int SkeletonData::findSlot(const std::string& name) const {
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

const EventData* SkeletonData::findEvent(const std::string& name) const {
    for (const auto& event : events) {
        if (event->name == name) return event.get();
    }
    return nullptr;
}

const Animation* SkeletonData::findAnimation(const std::string& name) const {
    for (const auto& animation : animations) {
        if (animation->name() == name) return animation.get();
    }
    return nullptr;
}

}  // namespace spine
