/*
 * Converts skeleton JSON into SkeletonData, resolving the names in the file to indices and
 * pointers as it goes. The file variant loads the text and passes it on for parsing, after which a
 * Reader walks the document section by section. Broken bones or slots make the whole read fail
 * with null, while unknown names in skins and animations are logged and skipped. Attachments point
 * into the atlas, so a given atlas must outlive the data.
 */
#include "Spine/SkeletonJson.h"

#include <cmath>
#include <utility>
#include <vector>

#include "Spine/Atlas.h"
#include "Spine/Platform.h"
#include "core/StringUtils.h"
#include "kit/ofLog.h"
#include "utils/json/jsonext.h"

namespace spine {

namespace {

// Infinities and NaN are replaced by the fallback too, so they cannot spread into transforms
// through values read here.
float number(const JsonNode& node, const char* name, float fallback) {
    const float value = node.child(name).asFloat(fallback);
    return std::isfinite(value) ? value : fallback;
}

std::string text(const JsonNode& node, const char* name) { return node.child(name).asString(""); }

// "rrggbbaa"; anything else is white.
Color color(const JsonNode& node, const char* name) {
    // The red channel is in the top byte: "ff8000ff" gives r = 1, g = 128 / 255, b = 0 and a = 1.
    // Text of another length is never parsed, so whole stays false and white is returned.
    const std::string hex = text(node, name);
    bool whole = false;
    const unsigned value = hex.size() == 8 ? parseHex(hex, &whole) : 0;
    if (!whole) return Color{};
    const auto channel = [value](int shift) { return static_cast<float>((value >> shift) & 0xFF) / 255.0f; };
    return Color{channel(24), channel(16), channel(8), channel(0)};
}

// Chooses by the type of "curve": the string "stepped", an array of which the first four numbers
// are used, or a single number. Anything else, including other strings and shorter arrays, gives
// the default Curve().
Curve curve(const JsonNode& frame) {
    const JsonNode node = frame.child("curve");
    if (node.type() == JSON_STRING) return node.getString() == "stepped" ? Curve::stepped() : Curve();
    if (node.type() == JSON_ARRAY && node.childCount() >= 4) {
        return Curve::bezier(node.at(0).getFloat(), node.at(1).getFloat(), node.at(2).getFloat(), node.at(3).getFloat());
    }
    // the other written form: the first control value in "curve", the rest beside it
    if (node.type() == JSON_INT || node.type() == JSON_FLOAT) {
        // With "curve": 0.25 and "c3": 0.75 alone, the control values are 0.25, 0, 0.75, 1.
        return Curve::bezier(node.getFloat(), number(frame, "c2", 0), number(frame, "c3", 1), number(frame, "c4", 1));
    }
    return Curve();
}

// A true "additive" flag wins over a "blend" of "multiply" or "screen". Unknown blend names fall
// back to Normal.
BlendMode blendMode(const JsonNode& slot) {
    const std::string blend = text(slot, "blend");
    if (blend == "additive" || slot.child("additive").asBool(false)) return BlendMode::Additive;
    if (blend == "multiply") return BlendMode::Multiply;
    if (blend == "screen") return BlendMode::Screen;
    return BlendMode::Normal;
}

// Performs one read of one document. Each section is resolved against those read before it, and
// the helpers add to the SkeletonData they are given; fail marks errors that end the read, warn
// those that only drop an item.
class Reader {
public:
    Reader(const Atlas* atlas, std::string where) : m_atlas(atlas), m_where(std::move(where)) {}

    std::unique_ptr<SkeletonData> read(const JsonNode& root) {
        auto data = std::make_unique<SkeletonData>();
        const JsonNode skeleton = root.child("skeleton");
        data->width = number(skeleton, "width", 0);
        data->height = number(skeleton, "height", 0);
        // Bones come before slots because slots look their bones up by name; the order of the
        // later sections matters likewise, as skins need slots and animations need bones, slots
        // and events.
        if (!readBones(root.child("bones"), *data) || !readSlots(root.child("slots"), *data)) return nullptr;
        // Created before the skins are looked at, so the data has a default skin even when the
        // file defines none.
        data->defaultSkin = std::make_unique<Skin>("default");
        readSkins(root.child("skins"), *data);
        for (JsonNode event : root.child("events").children()) {
            // Each event gets its own allocation, so the pointers that animation events keep to it
            // survive the growth of the list.
            auto eventData = std::make_unique<EventData>();
            eventData->name = event.name();
            eventData->intValue = event.child("int").asInt(0);
            eventData->floatValue = number(event, "float", 0);
            eventData->stringValue = text(event, "string");
            data->events.push_back(std::move(eventData));
        }
        for (JsonNode animation : root.child("animations").children()) readAnimation(animation, *data);
        return data;
    }

private:
    // Returns false so that a caller can log and leave in one statement; read turns that into
    // null.
    bool fail(const std::string& message) {
        ofLogError("Spine") << m_where << ": " << message;
        return false;
    }

    void warn(const std::string& message) { ofLogWarning("Spine") << m_where << ": " << message; }

    // Ensures that there is at least one bone, that every bone has a name, that only the first is
    // a root and that each parent's index is lower than its child's. Skeleton relies on that order
    // to compute world transforms in one pass.
    bool readBones(const JsonNode& bones, SkeletonData& data) {
        if (bones.type() != JSON_ARRAY || bones.childCount() == 0) return fail("no bones");
        for (JsonNode bone : bones.children()) {
            BoneData boneData;
            boneData.name = text(bone, "name");
            if (boneData.name.empty()) return fail("a bone without a name");
            const std::string parent = text(bone, "parent");
            if (!parent.empty()) {
                // The current bone is not in the list yet, so a bone naming itself or a later one
                // as parent is refused here.
                boneData.parent = data.findBone(parent);
                if (boneData.parent < 0) return fail("bone " + boneData.name + ": no earlier bone " + parent);
            } else if (!data.bones.empty()) {
                return fail("bone " + boneData.name + " has no parent; only the first bone is the root");
            }
            boneData.length = number(bone, "length", 0);
            boneData.x = number(bone, "x", 0);
            boneData.y = number(bone, "y", 0);
            boneData.rotation = number(bone, "rotation", 0);
            boneData.scaleX = number(bone, "scaleX", 1);
            boneData.scaleY = number(bone, "scaleY", 1);
            data.bones.push_back(std::move(boneData));
        }
        return true;
    }

    bool readSlots(const JsonNode& slots, SkeletonData& data) {
        for (JsonNode slot : slots.children()) {
            SlotData slotData;
            slotData.name = text(slot, "name");
            // A slot without a "bone" entry looks up the empty name, which no bone can have, and
            // so fails like one naming an unknown bone.
            slotData.bone = data.findBone(text(slot, "bone"));
            if (slotData.bone < 0) return fail("slot " + slotData.name + ": no bone " + text(slot, "bone"));
            slotData.color = color(slot, "color");
            slotData.attachmentName = text(slot, "attachment");
            slotData.blendMode = blendMode(slot);
            data.slots.push_back(std::move(slotData));
        }
        return true;
    }

    // Reads the default skin only, from either layout: an object keyed by skin name, or a list of
    // skins with "name" and "attachments". Slots must have been read, since attachments are stored
    // by slot index.
    void readSkins(const JsonNode& skins, SkeletonData& data) {
        // Starts without a value and keeps it when no default skin turns up.
        JsonNode attachments(nullptr, skins.document());
        if (skins.type() == JSON_OBJECT) {
            attachments = skins.child("default");
        } else {
            for (JsonNode skin : skins.children()) {
                // There is no break, so the last skin named "default" is the one used.
                if (text(skin, "name") == "default") attachments = skin.child("attachments");
            }
        }
        for (JsonNode slot : attachments.children()) {
            const int slotIndex = data.findSlot(slot.name());
            if (slotIndex < 0) {
                warn("skin names no slot " + slot.name());
                continue;
            }
            for (JsonNode entry : slot.children()) {
                const std::string type = text(entry, "type");
                // A missing type means a region. Other types are passed over without a warning, so
                // a slot asking for one by name gets null from the skin.
                if (!type.empty() && type != "region") continue;
                auto attachment = std::make_unique<RegionAttachment>();
                // The entry's key is the name that slots and Skeleton::getAttachment look up; path
                // only chooses the picture. With key "head", "name": "parts/head" and no "path",
                // the attachment is found as "head" but drawn from region "parts/head".
                attachment->name = entry.name();
                attachment->path = text(entry, "path");
                if (attachment->path.empty()) attachment->path = text(entry, "name");
                if (attachment->path.empty()) attachment->path = attachment->name;
                // Reading without an atlas is allowed and gives no warning; a name the atlas lacks
                // does. In both cases region is null and updateOffset uses the full rectangle.
                attachment->region = m_atlas ? m_atlas->findRegion(attachment->path) : nullptr;
                if (m_atlas && !attachment->region) warn("no atlas region " + attachment->path);
                attachment->x = number(entry, "x", 0);
                attachment->y = number(entry, "y", 0);
                attachment->rotation = number(entry, "rotation", 0);
                attachment->scaleX = number(entry, "scaleX", 1);
                attachment->scaleY = number(entry, "scaleY", 1);
                attachment->width = number(entry, "width", 0);
                attachment->height = number(entry, "height", 0);
                attachment->color = color(entry, "color");
                // Must follow the placement, size and region set above, as the corners and texture
                // coordinates are computed from them here and not refreshed later by this reader.
                attachment->updateOffset();
                // Copied beforehand because the order in which arguments are initialised is
                // unspecified: attachment could already be moved from when its name is read.
                const std::string name = attachment->name;
                data.defaultSkin->add(slotIndex, name, std::move(attachment));
            }
        }
    }

    // Collects the timelines of bones, slots and events into one list and hands it to a new
    // Animation. A timeline for an unknown bone or slot, or of an unknown kind, is dropped with a
    // warning and the rest of the animation is kept.
    void readAnimation(const JsonNode& animation, SkeletonData& data) {
        std::vector<std::unique_ptr<Timeline>> timelines;
        for (JsonNode bone : animation.child("bones").children()) {
            const int index = data.findBone(bone.name());
            if (index < 0) {
                warn("animation " + animation.name() + ": no bone " + bone.name());
                continue;
            }
            for (JsonNode kind : bone.children()) {
                const std::string name = kind.name();
                if (name == "rotate") {
                    auto timeline = std::make_unique<RotateTimeline>(index);
                    for (JsonNode frame : kind.children()) {
                        // A frame without an angle counts as 0 degrees, and one without a time as
                        // time 0.
                        const float angle = number(frame, "angle", 0);
                        timeline->addFrame(number(frame, "time", 0), &angle, curve(frame));
                    }
                    timelines.push_back(std::move(timeline));
                } else if (name == "translate" || name == "scale") {
                    // A missing axis gets the value that changes nothing: a frame with only "x": 2
                    // reads as 2, 1 for scale and as 2, 0 for translate.
                    const float fallback = name == "scale" ? 1.0f : 0.0f;
                    // Held by the common base so that one loop fills either kind; both take two
                    // values per frame.
                    std::unique_ptr<CurveTimeline> timeline;
                    if (name == "scale") timeline = std::make_unique<ScaleTimeline>(index);
                    else timeline = std::make_unique<TranslateTimeline>(index);
                    for (JsonNode frame : kind.children()) {
                        const float v[2] = {number(frame, "x", fallback), number(frame, "y", fallback)};
                        timeline->addFrame(number(frame, "time", 0), v, curve(frame));
                    }
                    timelines.push_back(std::move(timeline));
                } else {
                    warn("animation " + animation.name() + ": skipped bone timeline " + name);
                }
            }
        }
        for (JsonNode slot : animation.child("slots").children()) {
            const int index = data.findSlot(slot.name());
            if (index < 0) {
                warn("animation " + animation.name() + ": no slot " + slot.name());
                continue;
            }
            for (JsonNode kind : slot.children()) {
                const std::string name = kind.name();
                if (name == "color") {
                    auto timeline = std::make_unique<ColorTimeline>(index);
                    for (JsonNode frame : kind.children()) {
                        // A missing or malformed colour becomes opaque white here, not the slot's
                        // setup colour.
                        const Color c = color(frame, "color");
                        const float v[4] = {c.r, c.g, c.b, c.a};
                        timeline->addFrame(number(frame, "time", 0), v, curve(frame));
                    }
                    timelines.push_back(std::move(timeline));
                } else if (name == "attachment") {
                    auto timeline = std::make_unique<AttachmentTimeline>(index);
                    // Attachment frames switch by name, so no curve is read for them.
                    for (JsonNode frame : kind.children()) timeline->addFrame(number(frame, "time", 0), text(frame, "name"));
                    timelines.push_back(std::move(timeline));
                } else {
                    warn("animation " + animation.name() + ": skipped slot timeline " + name);
                }
            }
        }
        const JsonNode events = animation.child("events");
        if (events.childCount() > 0) {
            auto timeline = std::make_unique<EventTimeline>();
            for (JsonNode key : events.children()) {
                // Finds only events from the top-level "events" section, which read fills before
                // any animation.
                const EventData* eventData = data.findEvent(text(key, "name"));
                if (!eventData) {
                    warn("animation " + animation.name() + ": no event " + text(key, "name"));
                    continue;
                }
                Event event;
                event.data = eventData;
                event.time = number(key, "time", 0);
                // Values missing from the key come from the event's definition: with "int": 3
                // defined there and none here, the event carries 3. A key that writes "int": 0
                // overrides it.
                event.intValue = key.child("int").asInt(eventData->intValue);
                event.floatValue = number(key, "float", eventData->floatValue);
                event.stringValue = key.child("string").asString(eventData->stringValue);
                timeline->addEvent(event);
            }
            timelines.push_back(std::move(timeline));
        }
        data.animations.push_back(std::make_unique<Animation>(animation.name(), std::move(timelines)));
    }

    // Not owned and may be null. Attachments keep pointers to its regions after the Reader is
    // gone.
    const Atlas* m_atlas;
    // Prefix of each log message, so that a problem can be traced to its source.
    std::string m_where;
};

}  // namespace

// where serves only to label messages and the parse. The document lives until the read has
// finished, which the nodes need; the result holds its names and strings as its own copies.
std::unique_ptr<SkeletonData> SkeletonJson::readSkeletonData(const std::string& json, const std::string& where) {
    const std::unique_ptr<JsonDocument> document = jsonext::parse(json, where);
    const JsonNode root = document->rootNode();
    if (document->failed() || root.type() != JSON_OBJECT) {
        ofLogError("Spine") << where << ": not skeleton data";
        return nullptr;
    }
    return Reader(m_atlas, where).read(root);
}

// An empty file is treated like an unreadable one. The path doubles as the label for messages from
// the parse and the read.
std::unique_ptr<SkeletonData> SkeletonJson::readSkeletonDataFile(const std::string& path, Platform& platform) {
    std::string json;
    if (!platform.readFile(path, json) || json.empty()) {
        ofLogError("Spine") << path << ": cannot read the skeleton data";
        return nullptr;
    }
    return readSkeletonData(json, path);
}

}  // namespace spine
