#pragma once
// One posed instance of skeleton data: bones with local values and world transforms, slots with
// colours and attachments, a colour of its own, flips and a clock. Bone y grows upwards in the
// data; with the process-wide y-down switch on, world y grows downwards as screen y does.
// Main thread only.

#include <vector>

#include "Spine/SkeletonData.h"

namespace spine {

// Whether world y grows downwards; off until a user switches it on. Process-wide.
void setYDown(bool yDown);
bool isYDown();

struct Bone {
    const BoneData* data = nullptr;  // not owned
    Bone* parent = nullptr;          // not owned; an earlier bone of the same skeleton
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;  // local, as in BoneData
    // World transform: world point = (a x + b y + worldX, c x + d y + worldY) for a local point.
    float a = 1, b = 0, c = 0, d = 1, worldX = 0, worldY = 0;

    void setToSetupPose();
    // The bone's world rotation in degrees, as it looks on screen.
    float worldRotation() const;
};

struct Slot {
    const SlotData* data = nullptr;  // not owned
    Bone* bone = nullptr;            // not owned
    Color color;
    const RegionAttachment* attachment = nullptr;  // not owned; null shows nothing
};

class Skeleton {
public:
    // data must outlive the skeleton. The skeleton starts in its setup pose, world transforms
    // not yet computed.
    explicit Skeleton(const SkeletonData& data);
    Skeleton(const Skeleton&) = delete;
    Skeleton& operator=(const Skeleton&) = delete;

    const SkeletonData& data() const { return m_data; }
    std::vector<Bone>& bones() { return m_bones; }
    const std::vector<Bone>& bones() const { return m_bones; }
    std::vector<Slot>& slots() { return m_slots; }
    const std::vector<Slot>& slots() const { return m_slots; }
    Bone* rootBone() { return m_bones.empty() ? nullptr : &m_bones.front(); }
    Bone* findBone(const std::string& name);
    Slot* findSlot(const std::string& name);

    void setBonesToSetupPose();
    void setSlotsToSetupPose();
    void setToSetupPose();
    // Parents before children (the data lists them so); flips and y-down act at the roots.
    void updateWorldTransform();
    // The default skin's attachment of that name for the slot; null when there is none.
    const RegionAttachment* getAttachment(int slot, const std::string& name) const;

    // The four corners of a region attachment on its bone, world space: x, y pairs in the
    // order of RegionAttachment::offset.
    static void computeWorldVertices(const RegionAttachment& attachment, const Bone& bone, float* out);

    Color color;
    bool flipX = false, flipY = false;
    float time = 0;  // seconds the skeleton has run; for the user, the animations keep their own

private:
    const SkeletonData& m_data;
    std::vector<Bone> m_bones;
    std::vector<Slot> m_slots;
};

}  // namespace spine
