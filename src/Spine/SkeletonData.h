#pragma once
// The shared, read-only description of a skeleton: its bones, slots, the default skin's region
// attachments, user events and animations, as the skeleton JSON reader makes them. Skeletons
// posed from it point into it, so it outlives them. Main thread only.

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Spine/Animation.h"

namespace spine {

struct AtlasRegion;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
};

enum class BlendMode { Normal = 0, Additive = 1, Multiply = 2, Screen = 3 };

struct BoneData {
    std::string name;
    int parent = -1;  // index of a bone listed before this one; -1 for a root
    float length = 0;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;  // rotation in degrees, counterclockwise
};

struct SlotData {
    std::string name;
    int bone = 0;
    Color color;
    std::string attachmentName;  // empty: no attachment in the setup pose
    BlendMode blendMode = BlendMode::Normal;
};

// A textured rectangle placed on its slot's bone.
struct RegionAttachment {
    std::string name;
    std::string path;                     // the atlas region's name
    const AtlasRegion* region = nullptr;  // not owned; null draws untextured
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;
    Color color;
    float offset[8] = {};  // corners in bone space: bottom-left, top-left, top-right, bottom-right
    float uvs[8] = {};     // the same corners' texture coordinates, 0..1 of the page

    // Fills offset and uvs from the placement and the region.
    void updateOffset();
};

class Skin {
public:
    explicit Skin(std::string name) : m_name(std::move(name)) {}
    const std::string& name() const { return m_name; }
    void add(int slot, const std::string& name, std::unique_ptr<RegionAttachment> attachment);
    // Null when the skin has no such attachment.
    const RegionAttachment* find(int slot, const std::string& name) const;

private:
    std::string m_name;
    std::map<std::pair<int, std::string>, std::unique_ptr<RegionAttachment>> m_attachments;
};

struct EventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

class SkeletonData {
public:
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::unique_ptr<Skin> defaultSkin;  // never null once read
    std::vector<std::unique_ptr<EventData>> events;
    std::vector<std::unique_ptr<Animation>> animations;
    float width = 0, height = 0;

    int findBone(const std::string& name) const;
    int findSlot(const std::string& name) const;
    const EventData* findEvent(const std::string& name) const;
    // Null for a name no animation has.
    const Animation* findAnimation(const std::string& name) const;
};

}  // namespace spine
