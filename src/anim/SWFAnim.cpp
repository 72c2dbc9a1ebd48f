/*
 * Builds a widget tree from an animation file and plays it by switching which frame is visible.
 * loadFromXml reads the events and then the file, whose frames become child widgets filled
 * recursively by buildNodes, with images shared through texture. After that update turns the
 * accumulated time into a frame index, shows that frame and sends the events passed on the way.
 * m_frames and m_frameSet must hold the same widgets, and m_currentFrame must name the visible
 * one.
 */
#include "anim/SWFAnim.h"

#include <tinyxml.h>

#include <algorithm>
#include <cmath>

#include "core/EventPayload.h"
#include "core/Installed.h"
#include "core/JsonDocument.h"
#include "core/LayoutValues.h"
#include "core/StringUtils.h"
#include "core/XmlUtils.h"
#include "kit/ofLog.h"
#include "render/ImageManager.h"
#include "render/ScalingImage.h"
#include "ui/KImage.h"
#include "ui/WidgetHost.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// "ui/hero/walk.xml" gives "ui/hero"; a path without a slash gives an empty folder.
std::string folderOf(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace

// For example (0, 1, -1, 0, 10, 20) has both scales 1, sine -1 and m0 not negative, so it is
// placed at (10, 20) and turned by 90 degrees. Numbers after the sixth are ignored.
SWFNodePlacement placementFromMatrix(const std::vector<float>& numbers) {
    static const std::vector<float> kIdentity = {1, 0, 0, 1, 0, 0};
    const std::vector<float>& m = numbers.size() < 6 ? kIdentity : numbers;
    SWFNodePlacement placement;
    placement.position = ofPoint(m[4], m[5], 0);
    const float scaleX = std::sqrt(m[0] * m[0] + m[2] * m[2]);
    placement.scale = ofPoint(scaleX, std::sqrt(m[1] * m[1] + m[3] * m[3]), 0);
    // The sine of the angle is m2 over the x scale; without the division a scaled node turns
    // wrong, and a ratio pushed past 1 by rounding would give NaN.
    const double sine = scaleX > 0 ? std::clamp(static_cast<double>(m[2]) / scaleX, -1.0, 1.0) : 0.0;
    // asin covers only -90 to 90 degrees, so the sign of m0 picks the half turn: (-2, 0, 0, 2, 0,
    // 0) has sine 0 and gives 180 degrees at scale 2.
    const double radians = m[0] >= 0 ? -std::asin(sine) : kPi + std::asin(sine);
    float degrees = static_cast<float>(radians * 180.0 / kPi);
    normalizeAngle(degrees);
    placement.rotation = degrees;
    return placement;
}

// Defined here, where JsonDocument is a complete type, as the unique_ptr needs to delete it.
SWFAnim::EventInfo::~EventInfo() = default;

SWFAnim::~SWFAnim() {
    // One release per map entry matches the one successful getImage that texture made for that
    // path.
    if (ImageManager* images = Installed<ImageManager>::get())
        for (const auto& [path, image] : m_textures) images->releaseImage(path);
}

void SWFAnim::loadFromXml(const std::string& filePath, const TiXmlElement* element) {
    Widget::loadFromXml(filePath, element);
    if (!element) return;
    const std::string ani = xmlAttrString(element, "ani", "");
    m_autoPlay = xmlAttrInt(element, "autoPlay", 1) != 0;
    m_events.clear();
    for (const TiXmlElement* e = element->FirstChildElement("Event"); e; e = e->NextSiblingElement("Event")) {
        auto info = std::make_unique<EventInfo>();
        info->name = xmlAttrString(e, "id", "");
        if (info->name.empty()) continue;
        // An event without "percent" gets -1, clamped to 0, and so goes out with the first frame
        // shown in playback.
        info->percent = std::clamp(xmlAttrFloat(e, "percent", -1.0f), 0.0f, 1.0f);
        info->once = xmlAttrInt(e, "once", 0) != 0;
        const std::string json = xmlText(e, "");
        if (!json.empty()) info->document = std::make_unique<JsonDocument>(json);
        m_events.push_back(std::move(info));
    }
    // Must be set before the animation file is loaded, because buildNodes joins it to each texture
    // name. It is the folder of the layout file, not of the animation file.
    m_textureFolder = folderOf(filePath);
    if (!ani.empty()) loadAnimationFile(widgetLayoutPath(resolveRelativePath(filePath, ani)));
}

void SWFAnim::loadAnimationFile(const std::string& path) {
    TiXmlDocument* document = nullptr;
    Widget::getCachedDocument(path, document);
    const TiXmlElement* root = document ? document->RootElement() : nullptr;
    if (!root) {
        ofLogError("SWFAnim") << "animation file " << path << " is missing or not XML; nothing to play";
        return;
    }
    if (const TiXmlElement* frames = root->FirstChildElement("Frames")) {
        for (const TiXmlElement* f = frames->FirstChildElement("Frame"); f; f = f->NextSiblingElement("Frame")) {
            auto frame = std::make_unique<Widget>(xmlAttrString(f, "id", ""));
            buildNodes(f, frame.get());
            // Every frame starts hidden and the first is shown after the loop, so exactly one is
            // visible when playback begins.
            frame->setVisible(false);
            if (Widget* added = addOwnedChild(std::move(frame), 0, true)) {
                m_frames.push_back(added);
                m_frameSet.insert(added);
            }
        }
    }
    m_frameRate = xmlTextFloat(root->FirstChildElement("FPS"), 30.0f);
    // 45 frames at 30 per second last 1.5 seconds.
    m_duration = static_cast<float>(m_frames.size()) / m_frameRate;
    m_currentFrame = 0;
    if (!m_frames.empty()) m_frames[0]->setVisible(true);
}

void SWFAnim::buildNodes(const TiXmlElement* parent, Widget* into) {
    for (const TiXmlElement* n = parent->FirstChildElement("Node"); n; n = n->NextSiblingElement("Node")) {
        auto node = std::make_unique<KImage>(xmlAttrString(n, "name", ""));
        node->setColor(xmlAttrHex(n, "color", 0xFFFFFFFF));
        const std::string name = xmlAttrString(n, "texture", "");
        node->setAutoSize(true);  // a node is as large as its image
        node->setImage(texture(joinPath(m_textureFolder, name)));
        std::vector<float> numbers;
        parseFloatList(numbers, xmlAttrString(n, "matrix", ""));
        const SWFNodePlacement placement = placementFromMatrix(numbers);
        node->setPosition(placement.position);
        WidgetTransform& transform = node->getTransform();
        if (transform.rotation() != placement.rotation) transform.setRotation(placement.rotation);
        if (transform.scale() != placement.scale) transform.setScale(placement.scale);
        transform.setPivot(ofPoint(0, 0, 0));  // turn and scale about the node's own origin
        // The node now belongs to its parent, so the children are built through the returned
        // pointer; nested nodes hang below it and follow its placement.
        Widget* added = into->addOwnedChild(std::move(node), 0, true);
        if (added) buildNodes(n, added);
    }
}

// Nodes with the same path share one image and one hold on it. A failed lookup is not stored, so
// the next node with that path asks again and the destructor has nothing to release for it.
ScalingImage* SWFAnim::texture(const std::string& path) {
    auto it = m_textures.find(path);
    if (it != m_textures.end()) return it->second;
    ImageManager* images = Installed<ImageManager>::get();
    ScalingImage* image = images ? images->getImage(path) : nullptr;
    if (image) m_textures.emplace(path, image);
    return image;
}

// m_time is left alone, so a widget that appears again carries on from where it was.
void SWFAnim::willAppear() {
    Widget::willAppear();
    if (m_autoPlay) m_playing = true;
}

// The index must lie within m_frames; update ensures that with its modulo and by returning early
// when there are no frames.
void SWFAnim::showFrame(int index) {
    if (index == m_currentFrame) return;
    m_frames[static_cast<std::size_t>(m_currentFrame)]->setVisible(false);
    m_frames[static_cast<std::size_t>(index)]->setVisible(true);
    m_currentFrame = index;
}

void SWFAnim::update(double dtMs) {
    // The hidden frames hold nothing that runs: of them only the one shown is updated, so a long
    // animation costs one frame's nodes per update, not all of them.
    {
        ChildWalk walk(*this);
        for (std::size_t i = 0; i < walk.size(); ++i) {
            Widget* child = walk.at(i);
            // Children that are not frames are updated even while hidden. The walk comes before
            // the frame switch, so a newly shown frame gets its first update in the next call.
            if (child && (child->isVisible() || m_frameSet.count(child) == 0)) child->update(dtMs);
        }
        removeMarkedChildren();
    }
    if (m_arrangeNeeded) {
        arrangeChildren();
        m_arrangeNeeded = false;
    }
    // Stopping halts only the frame clock; the children above are still updated.
    if (m_frames.empty() || !m_playing) return;
    if (dtMs > 0) m_time += dtMs;
    const double frameSeconds = m_frameRate > 0 ? 1.0 / m_frameRate : 1.0 / 30.0;
    const double frameNumber = std::floor(m_time / 1000.0 / frameSeconds);
    const double count = static_cast<double>(m_frames.size());
    // With 60 frames at 30 per second, 2510 ms is frame number 75, which wraps to index 15. The
    // remainder is taken in double, so a long run cannot overflow the int.
    const int index = static_cast<int>(std::fmod(frameNumber, count));
    showFrame(index);
    // The share of the animation shown so far: index over the number of frames, 0 at a rate of 0
    // (an infinite duration).
    const float progress = m_frameRate > 0 ? static_cast<float>(index / count) : 0.0f;
    // m_lastProgress is the highest share reached and is not lowered when the animation loops.
    if (progress <= m_lastProgress) return;
    for (auto& info : m_events) {
        // The range excludes its lower end and includes its upper one, so skipped frames lose no
        // event: going from 0.2 to 0.5 sends one at 0.3 but not one at 0.2 again. The starting
        // value of -1 lets 0 match.
        if (info->percent <= m_lastProgress || info->percent > progress) continue;
        if (info->once && info->fireCount > 0) continue;
        ++info->fireCount;
        sendDocumentEvent(info->name, toEventParam(this), info->document.get());
    }
    m_lastProgress = progress;
}
