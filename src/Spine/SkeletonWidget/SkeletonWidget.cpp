/*
 * Plays one skeletal animation inside a widget, from reading its layout attributes to batching
 * textured quads. Appearing loads the atlas, then the skeleton data, then builds the skeleton and
 * its animation state, and only then runs the scenario, because play commands need that state.
 * Each update advances and applies the animation and then sends the events it raised; each draw
 * reads the resulting bone transforms. The widget is also the runtime's platform and listener, so
 * atlas loading and animation events call back into it. Everything built on appearing is released
 * together once the widget has disappeared.
 */
#include "Spine/SkeletonWidget/SkeletonWidget.h"

#include <tinyxml.h>

#include <cmath>
#include <utility>
#include <vector>

#include "Spine/SkeletonJson.h"
#include "Spine/SkeletonWidget/SpineTexture.h"
#include "core/Device.h"
#include "core/EventPayload.h"
#include "core/Installed.h"
#include "core/IApplication.h"
#include "kit/ofGraphics.h"
#include "render/ColorTint.h"
#include "render/ImageManager.h"
#include "render/ScalingImage.h"
#include "render/ScreenScaler.h"
#include "ui/WidgetHost.h"
#include "utils/json/jsonext.h"

namespace {

// One channel of a quad's colour: the product scaled to a byte, truncated, its low 8 bits.
std::uint8_t channel(float product) {
    // NaN and infinity become 0, since converting them to an integer is undefined.
    if (!std::isfinite(product)) return 0;
    const float scaled = product * 255.0f;
    // out-of-range products only come from broken data; keep the cast defined
    if (scaled <= -2147483648.0f || scaled >= 2147483648.0f) return 0;
    // The low byte wraps instead of saturating: a product of 1.0 gives 255, 0.5 gives 127, but
    // 1.01 gives 257 and so 1.
    return static_cast<std::uint8_t>(static_cast<std::int32_t>(scaled) & 0xFF);
}

// The chosen resolution's folder as image paths begin with it; empty without an image manager.
std::string resolutionFolder() {
    ImageManager* images = Installed<ImageManager>::get();
    if (!images) return {};
    // Asks for a one-letter name and cuts that letter off again, which leaves the folder with its
    // trailing slash. This relies on the path ending in exactly the name that was asked for.
    const std::string probe = images->getImagePath("x", 0);
    return probe.substr(0, probe.size() - 1);
}

// A member of another type reads as an empty string, which matches no command id and which
// playAnimation and addAnimation ignore.
std::string stringMember(const JsonNode& command, const char* name) {
    const JsonNode member = command.child(name);
    return member.type() == JSON_STRING ? member.getString() : std::string();
}

}  // namespace

SkeletonWidget::SkeletonWidget() { spine::setYDown(true); }

SkeletonWidget::~SkeletonWidget() { disposeSkeleton(); }

void SkeletonWidget::loadFromXml(const std::string& filePath, const TiXmlElement* element) {
    Widget::loadFromXml(filePath, element);
    // While a skeleton exists its paths, scale, event name and scenario stay as they are, so a
    // second load cannot make them disagree with what is on screen.
    if (!element || m_skeleton) return;
    if (const char* atlas = element->Attribute("atlas")) {
        ImageManager* images = Installed<ImageManager>::get();
        m_atlasPath = images ? images->getImagePath(atlas, 0) : std::string(atlas);
    }
    if (const char* data = element->Attribute("data")) {
        IApplication* app = IApplication::instance();
        m_dataPath = app ? app->getDataPath(data) : std::string(data);
    }
    // TinyXML leaves the variable untouched when the attribute is absent or not a number, so the
    // default of 1 survives.
    element->QueryFloatAttribute("base_scale", &m_baseScale);
    if (const char* event = element->Attribute("event")) m_eventName = event;
    if (const TiXmlElement* scenario = element->FirstChildElement("Scenario")) {
        const char* text = scenario->GetText();
        // an empty text keeps the scenario read before; a broken one reads as no commands
        if (text && *text) m_scenario = jsonext::parse(text, filePath + ": Scenario");
    }
}

void SkeletonWidget::willAppear() {
    Widget::willAppear();
    if (!m_eventName.empty()) widgetEvents().addListener(m_eventName, this);
    // Must come before the scenario: without m_state the play, add and clear commands do nothing.
    createSkeleton();
    runCommands(m_scenario.get());
}

void SkeletonWidget::willDisappear() {
    // Bus commands stop here, but the skeleton lives on until didDisappear, so it can still be
    // updated and drawn while the widget is going away.
    widgetEvents().removeListenerFromAll(this);
    Widget::willDisappear();
}

void SkeletonWidget::didDisappear() {
    disposeSkeleton();
    Widget::didDisappear();
}

void SkeletonWidget::createSkeleton() {
    if (m_atlasPath.empty() || m_dataPath.empty()) return;
    disposeSkeleton();
    // The load calls back into readFile and loadPageTexture of this widget.
    m_atlas = spine::Atlas::load(m_atlasPath, *this);
    // The regions in the skeleton data come from this atlas, so m_atlas has to outlive
    // m_skeletonData. After the dispose above m_skeletonData is null, so the one test below covers
    // a failed atlas as well as failed data.
    if (m_atlas) m_skeletonData = spine::SkeletonJson(m_atlas.get()).readSkeletonDataFile(m_dataPath, *this);
    if (!m_skeletonData) {
        // draws nothing and takes no commands until shown again
        disposeSkeleton();
        return;
    }
    m_stateData = std::make_unique<spine::AnimationStateData>(*m_skeletonData);
    m_skeleton = std::make_unique<spine::Skeleton>(*m_skeletonData);
    m_state = std::make_unique<spine::AnimationState>(*m_stateData);
    m_state->rendererObject = this;
    // Routes the runtime's events to onAnimationEvent while the state is being applied.
    m_state->listener = this;
    applyFlip();
    if (spine::Bone* root = m_skeleton->rootBone()) root->x = root->y = 0;
    // Gives the bones valid world positions even if a draw comes before the first update.
    m_skeleton->updateWorldTransform();
    // Without a device there is no buffer: drawSelf then returns at once, while update and
    // commands still work.
    if (Device* device = widgetDevice()) {
        m_vertexBuffer.reset(device->createVertexBuffer(8 * static_cast<int>(m_skeletonData->bones.size())));
    }
}

void SkeletonWidget::disposeSkeleton() {
    // Users go before what they point into: the state before its state data, the skeleton before
    // the skeleton data, and the atlas after everything that refers to its regions.
    m_state.reset();
    m_skeleton.reset();
    m_stateData.reset();
    m_skeletonData.reset();
    m_atlas.reset();  // deletes the page textures
    m_vertexBuffer.reset();
}

void SkeletonWidget::applyFlip() {
    if (!m_skeleton) return;
    m_skeleton->flipX = isFlippedX();
    m_skeleton->flipY = isFlippedY();
    // A flip also drops the current pose. The next update applies the running animation again and
    // recomputes the world transform.
    m_skeleton->setToSetupPose();
}

void SkeletonWidget::setFlip(bool x, bool y) {
    // The flags are stored in Flip even when no skeleton exists; createSkeleton picks them up
    // through applyFlip.
    Flip::setFlip(x, y);
    applyFlip();
}

void SkeletonWidget::setFlipX(bool x) {
    Flip::setFlipX(x);
    applyFlip();
}

void SkeletonWidget::setFlipY(bool y) {
    Flip::setFlipY(y);
    applyFlip();
}

void SkeletonWidget::update(double dtMs) {
    Widget::update(dtMs);
    if (!m_state || !m_skeleton) return;
    const auto seconds = static_cast<float>(dtMs / 1000.0);
    // The skeleton's own clock ignores the time scale. With 16 ms and a scale of 2 it advances
    // 0.016 s while the animation state advances 0.032 s.
    m_skeleton->time += seconds;
    m_state->update(seconds * m_timeScale);
    m_state->apply(*m_skeleton);
    m_skeleton->updateWorldTransform();
    // sent once the runtime is done: a listener may hide this widget and so dispose of it
    std::vector<std::pair<std::string, std::string>> events;
    // The local list keeps each text alive while its pointer is being delivered, and leaves the
    // member empty for the next apply.
    events.swap(m_pendingEvents);
    for (const auto& [name, text] : events) {
        sendNamedEvent(widgetEvents(), name, toEventParam(static_cast<Widget*>(this)), toEventParam(text.c_str()));
    }
}

void SkeletonWidget::switchBlendMode(int mode) {
    if (mode == m_blendMode) return;
    // Quads already batched must be drawn under the old blend mode, so the flush comes before the
    // state changes. Call this before adding the quad that needs the new mode.
    m_vertexBuffer->flush();
    m_blendMode = mode;
    if (mode == static_cast<int>(spine::BlendMode::Additive)) ofEnableBlendMode(OF_BLENDMODE_ADD);
    else ofEnableAlphaBlending();
}

void SkeletonWidget::drawSelf() {
    if (!m_vertexBuffer || !m_skeleton) return;
    ofSetColor(255, 255, 255, 255);
    const ColorTint tint = currentColorTint();
    m_quad = BatchQuad{};
    // Converts skeleton units to screen units: a screen factor of 2 with a base scale of 4 draws
    // at half size. A base scale of 0 would divide by zero and draws unscaled instead.
    const float s = m_baseScale == 0 ? 1.0f : ScreenScaler::instance().scaleFactor / m_baseScale;
    m_blendMode = 0;
    const spine::Color& skeletonColor = m_skeleton->color;
    // Slots are drawn in list order, so later ones cover earlier ones.
    for (const spine::Slot& slot : m_skeleton->slots()) {
        const spine::RegionAttachment* attachment = slot.attachment;
        if (!attachment) continue;
        const std::uint8_t r = channel(skeletonColor.r * slot.color.r * tint.r);
        const std::uint8_t g = channel(skeletonColor.g * slot.color.g * tint.g);
        const std::uint8_t b = channel(skeletonColor.b * slot.color.b * tint.b);
        const std::uint8_t a = channel(skeletonColor.a * slot.color.a * tint.a);
        spine::Skeleton::computeWorldVertices(*attachment, *slot.bone, m_corners);

        ScalingImage* image = nullptr;
        if (attachment->region) {
            if (const auto* texture = dynamic_cast<const SpineTexture*>(attachment->region->page->texture.get())) {
                image = texture->image();
            }
        }
        // images are released on focus loss; the page comes back on its next draw
        if (image && !image->hasTexture()) image->reload();
        // Read after the reload, because texture coordinates are passed in pixels: u = 0.5 on a
        // 1024 wide page becomes 512. Without an image the factor 1 leaves them as they are.
        const float texWidth = image ? image->getTextureReference().getWidth() : 1.0f;
        const float texHeight = image ? image->getTextureReference().getHeight() : 1.0f;
        m_quad.texture = image;
        for (int i = 0; i < 4; ++i) {
            BatchVertex& v = m_quad.vertices[i];
            v.x = m_corners[i * 2] * s;
            v.y = m_corners[i * 2 + 1] * s;
            v.z = 0;
            v.r = r;
            v.g = g;
            v.b = b;
            v.a = a;
            v.u = attachment->uvs[i * 2] * texWidth;
            v.v = attachment->uvs[i * 2 + 1] * texHeight;
        }
        switchBlendMode(static_cast<int>(slot.data->blendMode));
        m_vertexBuffer->addQuad(m_quad);
    }
    m_vertexBuffer->flush();
    // Leaves alpha blending on for whatever is drawn next, even if the last slot was additive.
    ofEnableAlphaBlending();
}

void SkeletonWidget::runCommands(JsonDocument* document) {
    if (!document) return;
    const JsonNode root = document->rootNode();
    if (root.type() != JSON_ARRAY) return;
    for (JsonNode command : root.children()) {
        const std::string id = stringMember(command, "id");
        if (id == "play") {
            playAnimation(stringMember(command, "ani"), command.child("loop").asBool(false));
        } else if (id == "add") {
            addAnimation(stringMember(command, "ani"), command.child("loop").asBool(false),
                         command.child("delay").asFloat(0));
        } else if (id == "clear") {
            if (m_state) m_state->clearTracks();
        } else if (id == "flip") {
            // An absent axis keeps its present value: {"id": "flip", "x": true} on an unflipped
            // widget calls setFlip(true, false).
            const bool y = command.child("y").asBool(isFlippedY());
            const bool x = command.child("x").asBool(isFlippedX());
            setFlip(x, y);
        } else if (id == "timeScale") {
            // Kept in the widget, not in the skeleton, so the scale outlasts disposal and still
            // holds at the next appearance unless a command changes it.
            m_timeScale = command.child("scale").asFloat(m_timeScale);
        }
    }
}

void SkeletonWidget::playAnimation(const std::string& name, bool loop) {
    if (name.empty() || !m_state) return;
    if (const spine::Animation* animation = m_skeletonData->findAnimation(name)) {
        // Replaces what the track is playing, whereas addAnimation queues behind it.
        m_state->setAnimation(m_trackIndex, animation, loop);
    }
}

void SkeletonWidget::addAnimation(const std::string& name, bool loop, float delay) {
    if (name.empty() || !m_state) return;
    if (const spine::Animation* animation = m_skeletonData->findAnimation(name)) {
        m_state->addAnimation(m_trackIndex, animation, loop, delay);
    }
}

bool SkeletonWidget::onEvent(Event* event) {
    // Checks the name itself before running anything, and returns false whether or not commands
    // ran.
    if (!event || event->name != m_eventName) return false;
    if (JsonDocument* document = eventDocument(event)) runCommands(document);
    return false;
}

bool SkeletonWidget::readFile(const std::string& path, std::string& out) {
    Device* device = widgetDevice();
    out.clear();
    // An empty file counts as unreadable.
    return device && device->readDataFile(path, out) && !out.empty();
}

void SkeletonWidget::loadPageTexture(spine::AtlasPage& page, const std::string& path) {
    auto texture = std::make_unique<SpineTexture>(path, resolutionFolder());
    ScalingImage* image = texture->image();
    // The local SpineTexture is destroyed here and the page keeps no texture, which drawSelf
    // handles as a null image.
    if (!image) return;  // the page's regions draw untextured
    const auto width = static_cast<int>(image->getTextureReference().getWidth());
    const auto height = static_cast<int>(image->getTextureReference().getHeight());
    // The size of the image actually loaded replaces the page's, but a zero size is not taken
    // over.
    if (width > 0 && height > 0) {
        page.width = width;
        page.height = height;
    }
    page.texture = std::move(texture);
}

void SkeletonWidget::onAnimationEvent(int, const spine::Event& event) {
    // Only queues, because this runs inside apply; update sends the events afterwards.
    if (event.data) m_pendingEvents.emplace_back(event.data->name, event.stringValue);
}

void registerSkeletonWidgetClass(Factory& registry) {
    static const FactoryRow kRows[] = {{"SkeletonWidget", factoryCreate<SkeletonWidget>}};
    runFactoryRows(kRows, registry);
}
