/*
 * Builds a posable skeleton from shared data and turns its local bone values into world
 * transforms. The constructor links bones and slots to their data and to each other, then applies
 * the setup pose. After local values change, updateWorldTransform must run before worldRotation or
 * computeWorldVertices give results that match them. The y-down switch is shared by all skeletons
 * and takes effect at their next update.
 */
#include "Spine/Skeleton.h"

#include <cmath>

namespace spine {

namespace {

bool g_yDown = false;

constexpr float kRadians = 3.14159265358979323846f / 180.0f;

}  // namespace

void setYDown(bool yDown) { g_yDown = yDown; }
bool isYDown() { return g_yDown; }

// Touches local values only; the world transform keeps its old state until the next
// updateWorldTransform.
void Bone::setToSetupPose() {
    x = data->x;
    y = data->y;
    rotation = data->rotation;
    scaleX = data->scaleX;
    scaleY = data->scaleY;
}

// Takes the angle of the bone's transformed x axis, between -180 and 180. An unscaled root turned
// by 30 degrees gives 30, or -30 with y-down on, because the mirror negates c.
float Bone::worldRotation() const { return std::atan2(c, a) / kRadians; }

Skeleton::Skeleton(const SkeletonData& data) : m_data(data) {
    // Sized once, before any pointer is taken: parent and slot.bone point into this vector and
    // would dangle if it grew later.
    m_bones.resize(data.bones.size());
    for (std::size_t i = 0; i < m_bones.size(); ++i) {
        m_bones[i].data = &data.bones[i];
        const int parent = data.bones[i].parent;
        // Only an earlier bone is accepted as parent; otherwise the bone is treated as a root.
        // This is what lets updateWorldTransform work in a single pass.
        if (parent >= 0 && static_cast<std::size_t>(parent) < i) m_bones[i].parent = &m_bones[static_cast<std::size_t>(parent)];
    }
    m_slots.resize(data.slots.size());
    for (std::size_t i = 0; i < m_slots.size(); ++i) {
        m_slots[i].data = &data.slots[i];
        // The index must name an existing bone; the JSON reader refuses slots for which it finds
        // none.
        m_slots[i].bone = &m_bones[static_cast<std::size_t>(data.slots[i].bone)];
    }
    setToSetupPose();
}

Bone* Skeleton::findBone(const std::string& name) {
    const int index = m_data.findBone(name);
    return index < 0 ? nullptr : &m_bones[static_cast<std::size_t>(index)];
}

Slot* Skeleton::findSlot(const std::string& name) {
    const int index = m_data.findSlot(name);
    return index < 0 ? nullptr : &m_slots[static_cast<std::size_t>(index)];
}

void Skeleton::setBonesToSetupPose() {
    for (Bone& bone : m_bones) bone.setToSetupPose();
}

void Skeleton::setSlotsToSetupPose() {
    for (std::size_t i = 0; i < m_slots.size(); ++i) {
        Slot& slot = m_slots[i];
        slot.color = slot.data->color;
        // A name the default skin lacks for this slot also ends as null, so the slot then shows
        // nothing.
        slot.attachment =
            slot.data->attachmentName.empty() ? nullptr : getAttachment(static_cast<int>(i), slot.data->attachmentName);
    }
}

void Skeleton::setToSetupPose() {
    setBonesToSetupPose();
    setSlotsToSetupPose();
}

void Skeleton::updateWorldTransform() {
    // the mirror of the whole skeleton: flips, and y-down turning the data's y-up over
    const float mirrorX = flipX ? -1.0f : 1.0f;
    // flipY and y-down cancel out: with both on, the factor is 1 again.
    const float mirrorY = (flipY != g_yDown) ? -1.0f : 1.0f;
    for (Bone& bone : m_bones) {
        const float cosine = std::cos(bone.rotation * kRadians);
        const float sine = std::sin(bone.rotation * kRadians);
        // local matrix: translate, rotate, scale
        const float la = cosine * bone.scaleX, lb = -sine * bone.scaleY;
        const float lc = sine * bone.scaleX, ld = cosine * bone.scaleY;
        // The parent's world values are already those of this pass. They include the mirror, so
        // applying it again here would undo it for children.
        if (const Bone* p = bone.parent) {
            bone.a = p->a * la + p->b * lc;
            bone.b = p->a * lb + p->b * ld;
            bone.c = p->c * la + p->d * lc;
            bone.d = p->c * lb + p->d * ld;
            bone.worldX = p->a * bone.x + p->b * bone.y + p->worldX;
            bone.worldY = p->c * bone.x + p->d * bone.y + p->worldY;
        } else {
            bone.a = mirrorX * la;
            bone.b = mirrorX * lb;
            bone.c = mirrorY * lc;
            bone.d = mirrorY * ld;
            bone.worldX = mirrorX * bone.x;
            bone.worldY = mirrorY * bone.y;
        }
    }
}

const RegionAttachment* Skeleton::getAttachment(int slot, const std::string& name) const {
    return m_data.defaultSkin ? m_data.defaultSkin->find(slot, name) : nullptr;
}

// out needs room for 8 floats. The offsets already contain the attachment's own placement, so only
// the bone's transform is applied.
void Skeleton::computeWorldVertices(const RegionAttachment& attachment, const Bone& bone, float* out) {
    for (int i = 0; i < 8; i += 2) {
        const float x = attachment.offset[i], y = attachment.offset[i + 1];
        out[i] = bone.a * x + bone.b * y + bone.worldX;
        out[i + 1] = bone.c * x + bone.d * y + bone.worldY;
    }
}

}  // namespace spine
