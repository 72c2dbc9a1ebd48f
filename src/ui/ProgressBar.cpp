/*
 * Keeps a value inside a range and turns its percentage into pictures. The setters clamp and call
 * onValueChanged, which the straight bar answers by cutting its two images and the splash bar by
 * sliding its child; the radial bar instead works out its slice from the percentage on each draw.
 * The straight and splash bars also listen for events between appearing and disappearing, and feed
 * the numbers they carry into the same setters.
 */
#include "ui/ProgressBar.h"

#include <algorithm>
#include <cmath>
#include <tinyxml.h>

#include "core/Device.h"
#include "core/EventNames.h"
#include "core/EventPayload.h"
#include "core/JsonDocument.h"
#include "core/JsonNode.h"
#include "core/LayoutValues.h"
#include "core/StringUtils.h"
#include "core/XmlUtils.h"
#include "kit/ofGraphics.h"
#include "render/ColorTint.h"
#include "render/OGLVertexBuffer.h"
#include "render/ScalingImage.h"
#include "render/ScreenScaler.h"
#include "ui/WidgetHost.h"

// --- ProgressBar -------------------------------------------------------------------------------

void ProgressBar::setValue(double value) {
    const double old = m_value;
    m_value = std::clamp(value, m_min, m_max);
    // The argument is compared before clamping, so a value outside the range calls the hook again
    // each time it is set.
    if (value != old) onValueChanged();
}

void ProgressBar::setMax(double max) {
    const double old = m_max;
    m_max = max;
    // A maximum below the minimum pulls the minimum down with it: with min 2, setMax(1) leaves
    // both at 1. This has to come before the clamp, since std::clamp needs its lower limit not to
    // exceed the upper.
    m_min = std::min(m_min, max);
    m_value = std::clamp(m_value, m_min, m_max);
    if (max != old) onValueChanged();
}

void ProgressBar::setMin(double min) {
    const double old = m_min;
    m_min = min;
    // The mirror case: a minimum above the maximum pushes the maximum up before the value is
    // clamped.
    m_max = std::max(m_max, min);
    m_value = std::clamp(m_value, m_min, m_max);
    if (min != old) onValueChanged();
}

double ProgressBar::getPercent() const {
    // For a range of 10 to 30 a value of 15 gives 100 / 20 * 5 = 25. An empty range gives 0, which
    // also avoids a division by zero.
    if (m_max > m_min && m_min <= m_value && m_value <= m_max) return 100.0 / (m_max - m_min) * (m_value - m_min);
    return 0;
}

// --- The straight bar --------------------------------------------------------------------------

namespace {

// A number member of the document, or def when it is missing or not a number.
double numberOr(JsonDocument& document, const char* name, double def) {
    const JsonNode node = document.child(name);
    // Only JSON numbers count; a number written as a string yields def.
    if (node.type() == JSON_INT) return node.getInt();
    if (node.type() == JSON_FLOAT) return node.getFloat();
    return def;
}

}  // namespace

int ProgressBarWidget::decodeDirection(const std::string& text) {
    // Only the first letter matters, so "north" and "N" are the same and an empty text is east.
    switch (text.empty() ? 'E' : text[0]) {
        case 'N': case 'n': return kNorth;
        case 'S': case 's': return kSouth;
        case 'W': case 'w': return kWest;
        default: return kEast;
    }
}

void ProgressBarWidget::loadFromXml(const std::string& filePath, const TiXmlElement* element) {
    Widget::loadFromXml(filePath, element);
    if (element && element->Attribute("event")) m_eventName = xmlAttrString(element, "event", "");
}

void ProgressBarWidget::willAppear() {
    Widget::willAppear();
    // The parts are recorded once, while their images are still whole. Recording again at a later
    // appearance would take rectangles already cut by onValueChanged as the full size, and the bar
    // would shrink each time; setting "needInit" to a non-zero number asks for just such a new
    // recording.
    if (!hasProperty("needInit") || parseInt(getPropertyOr("needInit", "1")) != 0) {
        // The property named by key may give the child another name. A child that is not found or
        // is no KImage leaves widget null, and cutPart then skips the part.
        auto record = [this](ProgressBarPart& part, const std::string& key, const char* def) {
            part = ProgressBarPart();
            if (auto* image = dynamic_cast<KImage*>(findChild(getPropertyOr(key, def), true))) {
                part.widget = image;
                part.sub = image->getSubImage();
                part.frame = image->getRect();
            }
        };
        record(m_empty, "bkg", "bkg");
        record(m_filled, "bar", "bar");
        m_glow = dynamic_cast<KImage*>(findChild(getPropertyOr("glow_bar", "glow_bar"), true));
        m_glowOffset = parsePoint2(getPropertyOr("glow_offset", "0,0"));
        const int direction = decodeDirection(getPropertyOr("dir", "E"));
        if (direction != m_direction) {
            m_direction = direction;
            setNeedsArrange();
        }
        // This can call onValueChanged at once, so the parts, glow and direction must be in place
        // before it.
        setValue(leadingDouble(getPropertyOr("val", "1")));
        setProperty("needInit", "0");
    }
    // Needed although setValue may have run the hook: it stays silent when the value equals the
    // one held, and later appearances do not reach it.
    onValueChanged();
    widgetEvents().addListener(m_eventName, this);
}

void ProgressBarWidget::willDisappear() {
    Widget::willDisappear();
    widgetEvents().removeListenerFromAll(this);
}

void ProgressBarWidget::cutRects(ofRectangle& t, ofRectangle& fr, float f, int direction) {
    switch (direction) {
        case kNorth: {
            const float th = t.height * f, fh = fr.height * f;
            // North keeps the lower edge in place: a frame at y 10 with height 100 and f 0.25
            // becomes height 25 at y 85. Texture and frame are cut by the same fraction, so the
            // picture is cropped and not squeezed.
            t.y += t.height - th;
            t.height = th;
            fr.y += fr.height - fh;
            fr.height = fh;
            break;
        }
        case kSouth:
            t.height *= f;
            fr.height *= f;
            break;
        case kWest: {
            const float tw = t.width * f, fw = fr.width * f;
            t.x += t.width - tw;
            t.width = tw;
            fr.x += fr.width - fw;
            fr.width = fw;
            break;
        }
        default:
            t.width *= f;
            fr.width *= f;
            break;
    }
}

void ProgressBarWidget::cutPart(const ProgressBarPart& part, float f, int direction) {
    if (!part.widget) return;
    // Works on copies of the recorded rectangles, so one cut never builds on the one before.
    ofRectangle t = part.sub.rect;
    ofRectangle fr = part.frame;
    cutRects(t, fr, f, direction);
    part.widget->setSubImage({part.widget->getImage(), t});
    part.widget->setRect(fr);
}

void ProgressBarWidget::placeGlow() {
    if (!m_glow || !m_filled.widget) return;
    const ofRectangle bar = m_filled.widget->getRect();
    const ofRectangle glow = m_glow->getRect();
    // The offset counts in glow widths from the bar's right end: a bar at x 10, 50 wide, with a
    // glow 20 wide and offset -0.5 puts the glow at 50, centred on the end. It reads the bar's
    // rectangle after the cut, so it must follow cutPart.
    m_glow->setPosition(bar.x + bar.width + glow.width * m_glowOffset.x, glow.y);
}

void ProgressBarWidget::onValueChanged() {
    const auto f = static_cast<float>(getPercent() / 100.0);
    cutPart(m_filled, f, m_direction);
    // The empty part takes the rest from the opposite side: adding 2 modulo 4 turns east (1) into
    // west (3). At 0.25 eastwards the filled image shows its left quarter and the empty one its
    // right three quarters.
    cutPart(m_empty, 1 - f, (m_direction + 2) % 4);
    placeGlow();
}

void ProgressBarWidget::updateBarImages() {
    cutPart(m_filled, 1, m_direction);
    cutPart(m_empty, 1, (m_direction + 2) % 4);
    placeGlow();
}

bool ProgressBarWidget::onEvent(Event* event) {
    if (event->name != m_eventName) return false;
    JsonDocument* document = eventDocument(event);
    if (!document) return false;
    // All three numbers are read before one is set, because setMax and setMin can shift the values
    // that absent members fall back to.
    const double min = numberOr(*document, "min", m_min);
    const double max = numberOr(*document, "max", m_max);
    const double value = numberOr(*document, "val", m_value);
    setMax(max);
    setMin(min);
    setValue(value);
    return false;
}

// --- The radial bar ----------------------------------------------------------------------------

std::vector<BatchTriangle> RadialProgressBarWidget::pieTriangles(float fraction, const ofRectangle& b,
                                                                const ofRectangle& t, float k, ofImage* texture) {
    std::vector<BatchTriangle> triangles;
    // The shorter side sets the radius, so the slice stays a circle in a frame that is not square;
    // the texture gets a circle of its own in the same way.
    const float radius = std::min(b.width, b.height) * 0.5f;
    const ofPoint centre(b.x + b.width * 0.5f, b.y + b.height * 0.5f, 0);
    const float texRadius = std::min(t.width, t.height) * 0.5f;
    const ofPoint texCentre(t.x + t.width * 0.5f, t.y + t.height * 0.5f, 0);
    auto vertex = [k](const ofPoint& p, const ofPoint& uv) {
        BatchVertex v;
        v.x = p.x * k;
        v.y = p.y * k;
        v.u = uv.x * k;
        v.v = uv.y * k;
        return v;
    };
    // Only whole degrees are drawn: 0.25 gives 90 triangles, 1 gives 360, and a fraction below
    // 1/360 gives none. Each triangle starts at the angle where the last one ended, so the fan has
    // no gaps.
    for (int i = 1; static_cast<float>(i) <= fraction * kSweep; ++i) {
        const ofPoint d0 = directionFromAngle(kStartAngle + static_cast<float>(i - 1));
        const ofPoint d1 = directionFromAngle(kStartAngle + static_cast<float>(i));
        BatchTriangle tri;
        tri.texture = texture;
        tri.vertices[0] = vertex(centre, texCentre);
        tri.vertices[1] = vertex(ofPoint(centre.x + radius * d0.x, centre.y + radius * d0.y, 0),
                                 ofPoint(texCentre.x + texRadius * d0.x, texCentre.y + texRadius * d0.y, 0));
        tri.vertices[2] = vertex(ofPoint(centre.x + radius * d1.x, centre.y + radius * d1.y, 0),
                                 ofPoint(texCentre.x + texRadius * d1.x, texCentre.y + texRadius * d1.y, 0));
        triangles.push_back(tri);
    }
    return triangles;
}

void RadialProgressBarWidget::willAppear() {
    Widget::willAppear();
    onValueChanged();
}

void RadialProgressBarWidget::drawSelf() {
    if (!m_buffer) {
        Device* device = widgetDevice();
        m_buffer.reset(device ? device->createVertexBuffer(361) : nullptr);
        // Without the device's buffers the render layer's own one draws.
        if (!m_buffer) m_buffer = std::make_unique<OGLVertexBuffer>(361);
    }
    const float k = ScreenScaler::instance().scaleFactor;
    // Read afresh on each draw, so this bar needs no onValueChanged of its own.
    const auto f = static_cast<float>(getPercent() / 100.0);
    for (const BatchTriangle& tri : pieTriangles(f, getBounds(), m_texRect, k, m_image)) m_buffer->addTriangle(tri);
    m_buffer->flush();
}

// --- The splash bar ----------------------------------------------------------------------------

void SplashProgressBarWidget::loadFromXml(const std::string& filePath, const TiXmlElement* element) {
    Widget::loadFromXml(filePath, element);
    if (element) m_progress = findChild("progress", false);
}

void SplashProgressBarWidget::willAppear() {
    Widget::willAppear();
    setValue(0);
    // A bar that starts at 0 shows empty before the first report too.
    onValueChanged();
    widgetEvents().addListener(kEventApplicationProgressLoading, this);
    // The child is moved out to the left by onValueChanged; clipping to the bounds hides the part
    // that sticks out.
    m_clipMode = kClipBounds;
}

void SplashProgressBarWidget::willDisappear() {
    Widget::willDisappear();
    widgetEvents().removeListenerFromAll(this);
}

void SplashProgressBarWidget::onValueChanged() {
    if (!m_progress) return;
    const auto f = static_cast<float>(getPercent() / 100.0);
    // The full-width child slides in from the left: at 0.25 and a width of 200 it stands at -150,
    // leaving 50 in view.
    m_progress->setPosition(-(1 - f) * m_progress->getRect().width, 0);
}

bool SplashProgressBarWidget::onEvent(Event* event) {
    if (event->name != kEventApplicationProgressLoading) return false;
    // Only the value comes from the event, so with the default range of 0 to 1 "val" is a
    // fraction.
    if (JsonDocument* document = eventDocument(event)) setValue(numberOr(*document, "val", m_value));
    return false;
}

// --- RectWidget --------------------------------------------------------------------------------

void RectWidget::drawSelf() {
    // Colour and fill mode are shared drawing state, so both are set here and not taken from
    // whatever was drawn before.
    setDrawColor(255, 255, 255, 255);
    ofFill();
    ScreenScaler::instance().drawRect(m_bounds.x, m_bounds.y, m_bounds.width, m_bounds.height);
}
