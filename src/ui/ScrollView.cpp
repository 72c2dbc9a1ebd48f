/*
 * Scrolls a list of items held in an inner content widget, to which the tree methods forward.
 * Items are stacked and the content sized to them; pointer input then either goes to an item or
 * drags the content, and a release leaves a velocity that update turns into a glide with a soft
 * pull back at the ends. Drawing places the items by the content's position, cutting nothing or
 * squashing those at the edges, and adds a slider and an arrow on top. Coordinates are the view's
 * own, so the content's position is 0 at the start and negative once scrolled.
 */
#include "ui/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <tinyxml.h>

#include "core/EventNames.h"
#include "core/Installed.h"
#include "core/JsonDocument.h"
#include "core/JsonNode.h"
#include "core/LayoutValues.h"
#include "core/MessageBoard.h"
#include "core/StringUtils.h"
#include "core/XmlUtils.h"
#include "core/IApplication.h"
#include "kit/ofGraphics.h"
#include "render/ColorTint.h"
#include "render/ImageManager.h"
#include "render/ScalingImage.h"
#include "render/ScreenScaler.h"
#include "ui/WidgetHost.h"

namespace {

// The scrolled content: a plain widget whose parent is the view that owns it.
class ContentWidgetLocal : public Widget {
public:
    // The parent is set by hand because the content is not one of the view's children:
    // ScrollView::addChild itself forwards to the content.
    explicit ContentWidgetLocal(Widget* view) : Widget("content") { m_parent = view; }
    void leaveView() { m_parent = nullptr; }

    // As Widget::update, but only the items within reach of the window (in the content's own
    // coordinates): a long list costs what it shows, and an item far out waits where it was.
    void updateWithin(double dtMs, const ofRectangle& reach) {
        {
            ChildWalk walk(*this);
            for (std::size_t i = 0; i < walk.size(); ++i) {
                Widget* child = walk.at(i);
                if (!child) continue;
                // an item without a size of its own gives no place to judge by
                const ofRectangle r = child->getRect();
                if (r.width <= 0 || r.height <= 0 || rectsIntersect(r, reach)) child->update(dtMs);
            }
            removeMarkedChildren();
        }
        // Checked after the items have run, so a request raised during the loop is served in the
        // same frame.
        if (m_arrangeNeeded) {
            arrangeChildren();
            m_arrangeNeeded = false;
        }
    }
};

// Far outside the content, so a drag and release sent there miss the pressed item.
const ofPoint kCancelPoint(-1, -100000, 0);
constexpr const char* kDefaultSlider = "/interface/scroller.png";
constexpr const char* kDefaultArrow = "/interface/arrow_shop_down.png";

// Exact match only: "True" or "yes" counts as off.
bool isOn(const std::string& text) { return text == "true" || text == "1"; }

// Null for an empty path or without an image manager, so the drawing code tests the image before
// using it.
ScalingImage* imageOf(const std::string& path) {
    if (path.empty()) return nullptr;
    ImageManager* images = Installed<ImageManager>::get();
    return images ? images->getImage(path) : nullptr;
}

void releaseImageOf(const std::string& path, ScalingImage*& image) {
    // The image is given back by path, so the path must still be the one it was fetched with.
    // Clearing the pointer afterwards makes a second call do nothing.
    if (image && !path.empty())
        if (ImageManager* images = Installed<ImageManager>::get()) images->releaseImage(path);
    image = nullptr;
}

MessageBoard* messageBoard() {
    IApplication* app = Installed<IApplication>::get();
    return app ? app->getMessageBoard() : nullptr;
}

}  // namespace

// The content is made in both constructors and dropped only in the destructor, which is why the
// forwarding methods use it unchecked.
ScrollView::ScrollView() : m_content(std::make_unique<ContentWidgetLocal>(this)) {}

ScrollView::ScrollView(const std::string& name) : Widget(name), m_content(std::make_unique<ContentWidgetLocal>(this)) {}

ScrollView::~ScrollView() {
    // The content lets go of its parent first, so nothing in its teardown can climb into a view
    // that is half destroyed.
    static_cast<ContentWidgetLocal*>(m_content.get())->leaveView();
    m_content.reset();
    // Covers a view destroyed without having disappeared. The test keeps one that outlives the
    // event manager from asking for its instance.
    if (EventManager::exists()) EventManager::instance().removeListenerFromAll(this);
}

// --- The tree ----------------------------------------------------------------------------------

void ScrollView::addChild(Widget* child, int z, bool sort) {
    // The pivot moves to the item's own origin, replacing the one it came with.
    if (child) child->getTransform().setPivot(ofPoint(0, 0, 0));
    m_content->addChild(child, z, sort);
}

void ScrollView::removeChild(Widget* child) {
    // drawSelf replaces these pointers only when it finds a visible item, so a removed item must
    // be forgotten here or its rectangle would still be read through m_lastVisible.
    if (child == m_firstVisible) m_firstVisible = nullptr;
    if (child == m_lastVisible) m_lastVisible = nullptr;
    m_content->removeChild(child);
}

Widget* ScrollView::findChild(const std::string& name, bool recursive) { return m_content->findChild(name, recursive); }
const std::vector<Widget*>& ScrollView::getChildren() const { return m_content->getChildren(); }
std::vector<Widget*>& ScrollView::getChildren() { return m_content->getChildren(); }

void ScrollView::setButtonDelegate(KButtonDelegate* delegate, bool recursive) {
    m_content->setButtonDelegate(delegate, recursive);
}

void ScrollView::arrangeChildren() { m_content->arrangeChildren(); }

void ScrollView::clearItems() {
    m_firstVisible = m_lastVisible = nullptr;
    m_content->removeAllChildren();
}

// --- Loading and appearing ---------------------------------------------------------------------

void ScrollView::loadFromXml(const std::string& filePath, const TiXmlElement* element) {
    Widget::loadFromXml(filePath, element);
    if (!element) return;
    m_sliderPath = resolveRelativePath(filePath, xmlAttrString(element, "slider", kDefaultSlider));
    const std::string mode = xmlAttrString(element, "slider_mode", "");
    // The numbers drawSlider tests: 1 never draws it, 2 draws it at full strength, and 0, for an
    // absent or unknown word, fades it out after scrolling.
    m_sliderMode = mode == "none" ? 1 : mode == "always" ? 2 : 0;
    const std::string scroll = xmlAttrString(element, "scroll", "vertical");
    // Part of the word is enough, and "hor" is tested first. A word that matches none of the
    // three, such as "both", leaves both axes on, while an absent attribute means vertical.
    m_horizontal = m_vertical = true;
    if (scroll.find("hor") != std::string::npos) {
        m_vertical = false;
    } else if (scroll.find("ver") != std::string::npos) {
        m_horizontal = false;
    } else if (scroll.find("none") != std::string::npos) {
        m_horizontal = m_vertical = false;
    }
    m_autoLayout = xmlAttrInt(element, "auto_layout", 1) != 0;
    m_sliderPosition.x = static_cast<float>(xmlAttrInt(element, "sliderx", static_cast<int>(m_frame.width)));
    m_yOffset = xmlAttrInt(element, "y_offset", 0);
    m_arrowPath = resolveRelativePath(filePath, xmlAttrString(element, "arrow_image_down", kDefaultArrow));
    m_showArrow = isOn(xmlAttrString(element, "arrow_vertical_show", "true"));
    // A negative value, as by default, makes drawArrows use the middle of the layout's rectangle.
    m_arrowX = static_cast<float>(xmlAttrInt(element, "arrow_x", -1));
    m_forceBorder = isOn(xmlAttrString(element, "force_border", "false"));
    // Chooses how items at the edge are drawn: 1 takes drawItemsClipped, other values
    // drawItemsSquashed.
    m_clipMode2 = xmlAttrInt(element, "clip", 0) == 1;
}

void ScrollView::willAppear() {
    Widget::willAppear();
    m_content->willAppear();
    // Brings the arrow hint back at each appearance until the user drags vertically again.
    m_hasScrolled = false;
    // Stacking comes before the scroll request, which aims at an item's position and needs the
    // final one.
    fitSizeToChildren(true);
    applyScrollRequest();
    widgetEvents().addListener(kEventScrollviewContentChanged, this);
}

void ScrollView::didAppear() {
    Widget::didAppear();
    m_content->didAppear();
}

void ScrollView::willDisappear() {
    m_content->willDisappear();
    Widget::willDisappear();
}

void ScrollView::didDisappear() {
    // Listening lasts until the view is fully gone, so content that changes during the
    // disappearance still asks for stacking.
    widgetEvents().removeListener(kEventScrollviewContentChanged, this);
    m_content->didDisappear();
    Widget::didDisappear();
}

void ScrollView::loadResources(bool async) {
    m_sliderImage = imageOf(m_sliderPath);
    // Fetching and releasing the arrow hang on the same flag, so the two calls stay paired.
    if (m_showArrow) m_arrowImage = imageOf(m_arrowPath);
    m_content->loadResources(async);
}

void ScrollView::releaseResources() {
    releaseImageOf(m_sliderPath, m_sliderImage);
    if (m_showArrow) releaseImageOf(m_arrowPath, m_arrowImage);
    m_content->releaseResources();
}

bool ScrollView::onEvent(Event* event) {
    // Only a mark: the next update does the stacking, so several changes within one frame cost a
    // single pass.
    if (event && event->name == kEventScrollviewContentChanged) m_needsArrange = true;
    return false;
}

void ScrollView::applyScrollRequest() {
    MessageBoard* board = messageBoard();
    if (!board || !board->hasMessages(kScrollRequestQueue)) return;
    // Taking the message removes it from the queue. One without a "scrollID" suits whichever view
    // appears first, and a request that cannot be parsed or names an unknown item is dropped.
    const std::string message = board->popMessage(kScrollRequestQueue);
    JsonDocument json(message);
    if (json.isEmpty()) return;
    const std::string scrollId = json.child("scrollID").getString();
    if (!scrollId.empty() && scrollId != m_name) {
        // Another view's request waits for that view.
        board->addMessage(kScrollRequestQueue, message);
        return;
    }
    if (Widget* item = m_content->findChild(json.child("itemID").getString(), false)) scrollToChild(item);
}

// --- Stacking and the frame --------------------------------------------------------------------

bool ScrollView::fitSizeToChildren(bool /*visibleOnly*/) {
    m_needsArrange = false;
    if (m_autoLayout) {
        float at = m_horizontal ? 0.0f : static_cast<float>(m_yOffset);
        for (Widget* item : m_content->getChildren()) {
            // Hidden items take no room, so those after them close up. With an offset of 20,
            // visible items 100 and 50 high land at y 20 and 120.
            if (!item->isVisible()) continue;
            const ofRectangle r = item->getRect();
            if (m_horizontal) {
                item->setPosition(at, r.y);
                at += r.width;
            } else {
                item->setPosition(r.x, at);
                at += r.height;
            }
        }
    }
    m_content->fitSizeToChildren(true);
    // Depends on the offset alone, so the height grows by it with auto layout off as well.
    if (m_yOffset > 0) {
        ofRectangle r = m_content->getRect();
        r.height += static_cast<float>(m_yOffset);
        m_content->setSize(r);
    }
    return true;
}

float ScrollView::sliderFraction() const {
    const float imageW = m_sliderImage ? m_sliderImage->getWidth() : 0.0f;
    const float imageH = m_sliderImage ? m_sliderImage->getHeight() : 0.0f;
    const ofRectangle xml = getXmlRect();
    const float track = m_horizontal ? xml.width - imageW : xml.height - imageH;
    // An image as long as its track has nowhere to go; 1 counts as the end and avoids the division
    // by zero.
    if (track == 0) return 1.0f;
    return (m_horizontal ? m_horizontalSliderX : m_sliderPosition.y) / track;
}

void ScrollView::update(double dtMs) {
    if (m_needsArrange) fitSizeToChildren(true);
    {
        ofRectangle r = m_content->getRect();
        // Content shorter than the view is stretched to it. Otherwise the pull at the trailing
        // edge below would drag a short list away from the top; a bottom-anchored view wants just
        // that, so its height is left alone.
        r.width = std::max(r.width, m_bounds.width);
        if (!m_bottomAnchored) r.height = std::max(r.height, m_bounds.height);
        m_content->setSize(r);
    }
    Widget::update(dtMs);

    if (!m_dragging) {
        ofPoint p = m_content->getPosition();
        const ofRectangle c = m_content->getRect();
        // top: where the content's leading edge rests when pulled past it (0, or for a short
        // bottom-anchored content the place that puts its end on the view's).
        auto glide = [dtMs](float& pos, float& v, float size, float extent, float top) {
            if (std::fabs(v) > kGlideStop) {
                // The velocity decays as e^(kLnFriction * t), t in seconds, and the position gains
                // the exact integral over the frame, so the distance does not hang on the frame
                // rate. A glide left to die out covers about -v / kLnFriction, a result
                // scrollToChild and mouseScrolled build on.
                const float k = std::exp(kLnFriction * static_cast<float>(dtMs) / 1000.0f);
                pos += (k - 1.0f) * v / kLnFriction;
                v = k * v;
            }
            if (pos > top) {
                // Halves the overshoot on each update: 40 past the edge becomes 20, then 10. The
                // velocity is damped too, or a fast glide would keep pushing outwards.
                pos = top + (pos - top) * 0.5f;
                v *= 0.7f;
            }
            if (pos + size < extent) {
                // The same pull for a gap after the content's trailing edge.
                pos += (extent - (pos + size)) * 0.5f;
                v *= 0.7f;
            }
        };
        const float top = m_bottomAnchored ? std::max(0.0f, m_bounds.height - c.height) : 0.0f;
        if (m_vertical) glide(p.y, m_velocity.y, c.height, m_bounds.height, top);
        if (m_horizontal) glide(p.x, m_velocity.x, c.width, m_bounds.width, 0.0f);
        m_content->setPosition(p.x, p.y);
    } else {
        // Time is gathered between moves so that mouseDragged can tell how long the last step
        // took.
        m_msSinceLastMove += dtMs;
    }

    if (m_sliderImage) {
        const ofRectangle c = m_content->getRect();
        if (m_sliderTimer > 0) {
            const float available = std::max(0.0f, m_bounds.height - m_sliderImage->getHeight());
            const float range = std::max(0.0f, c.height - m_bounds.height);
            // Maps the scrolled share onto the slider's track: a view of 300 with an image of 50
            // and content of 900 has a track of 250 and a range of 600, so content at -300 puts
            // the slider at 125. The clamp holds it on the track while the content is pulled past
            // an end.
            m_sliderPosition.y = range == 0 ? 0.0f : std::clamp(available * -c.y / range, 0.0f, available);
            // The countdown waits during a drag, so the slider begins to fade only after the
            // release.
            if (!m_dragging) m_sliderTimer = std::max(0.0, m_sliderTimer - dtMs);
        }
        if (m_horizontalSliderTimer > 0) {
            const float available = std::max(0.0f, m_bounds.width - m_sliderImage->getWidth());
            const float range = std::max(0.0f, c.width - m_bounds.width);
            m_horizontalSliderX = range == 0 ? 0.0f : std::clamp(available * -c.x / range, 0.0f, available);
            if (!m_dragging) m_horizontalSliderTimer = std::max(0.0, m_horizontalSliderTimer - dtMs);
        }
    }

    {
        // the window and one more of it on each side, so an item scrolled in has been running
        const ofPoint c = m_content->getPosition();
        const float marginX = m_horizontal ? m_bounds.width : 0.0f;
        const float marginY = m_vertical ? m_bounds.height : 0.0f;
        // In content coordinates: with the content at -500 in a vertical view 300 high, the window
        // covers 500 to 800 and the reach 200 to 1100.
        const ofRectangle reach(-c.x - marginX, -c.y - marginY, m_bounds.width + 2 * marginX,
                                m_bounds.height + 2 * marginY);
        if (m_bounds.width <= 0 || m_bounds.height <= 0)
            m_content->update(dtMs);  // not laid out yet: no window to judge by
        else
            static_cast<ContentWidgetLocal*>(m_content.get())->updateWithin(dtMs, reach);
    }

    // The arrow's pulse advances only in the first fifth of the track; further on it holds its
    // present strength.
    if (m_sliderImage && sliderFraction() < 0.2f) m_pulseTimer += dtMs;
}

// --- Input -------------------------------------------------------------------------------------

bool ScrollView::mousePressed(const ofPoint& point) {
    const ofPoint local = toLocal(point);
    if (!hitTestLocal(local)) return false;
    m_lastPoint = local;
    m_lastDelta = ofPoint(0, 0, 0);
    m_travelled = 0;
    m_msSinceLastMove = m_lastStepMs = 0;
    // A press stops a running glide.
    m_velocity = ofPoint(0, 0, 0);
    // If an item takes the press, the view waits to see whether this becomes a drag; if none does,
    // dragging starts at once. Either way a press inside the view is consumed.
    m_pending = m_content->mousePressed(local);
    m_dragging = !m_pending;
    return true;
}

void ScrollView::mouseDragged(const ofPoint& point) {
    const ofPoint local = toLocal(point);
    const ofPoint d(local.x - m_lastPoint.x, local.y - m_lastPoint.y, 0);
    // Only movement along a scrolling axis turns a waiting press into a drag: in a vertical view a
    // step of (5, 0) still goes to the item, one of (5, 1) starts scrolling. Until then
    // m_lastPoint stays put, so the distance counts from the press.
    if (m_pending && (m_horizontal ? std::fabs(d.x) : 0.0f) + (m_vertical ? std::fabs(d.y) : 0.0f) > 0) {
        m_dragging = true;
        m_pending = false;
    }
    if (!m_dragging) {
        m_content->mouseDragged(local);
        return;
    }
    m_lastDelta = d;
    // Adds up the path on both axes, not the distance from the press, so moving back does not undo
    // it.
    m_travelled += std::fabs(d.x) + std::fabs(d.y);
    if (m_travelled > static_cast<float>(kTapLimit)) {
        // The pressed item lets go without acting.
        m_content->mouseDragged(kCancelPoint);
        m_content->mouseReleased(kCancelPoint);
    }
    // Filled by update: two moves within one frame give 0, which mouseReleased must not divide by.
    m_lastStepMs = m_msSinceLastMove;
    m_msSinceLastMove = 0;

    const ofPoint c = m_content->getPosition();
    float x = c.x, y = c.y;
    if (m_horizontal) {
        x = c.x + d.x;
        m_horizontalSliderTimer = kSliderShowMs;
    }
    if (m_vertical) {
        y = c.y + d.y;
        m_sliderTimer = kSliderShowMs;
        m_hasScrolled = true;
    }
    // Without a forced border the content may be pulled past its ends; update draws it back after
    // the release.
    if (!m_forceBorder) {
        m_content->setPosition(x, y);
        m_lastPoint = local;
        return;
    }
    // Both ends of the content stay outside the view, axis by axis.
    const ofRectangle size = m_content->getRect();
    if (m_horizontal) {
        // A move that would bring an end into the view is refused whole, not shortened. For
        // content of 900 in a view of 300 the position must lie strictly between -600 and 0.
        if (x < 0 && size.width + x - m_bounds.width > 0) {
            m_content->setPosition(x, m_content->getPosition().y);
            m_lastPoint = local;
        } else {
            m_lastDelta.x = 0;
        }
    }
    if (m_vertical) {
        if (y < 0 && size.height + y - m_bounds.height > 0) {
            m_content->setPosition(m_content->getPosition().x, y);
            m_lastPoint = local;
        } else {
            // The step is cleared so that the release throws nothing on this axis, and m_lastPoint
            // is not advanced here, so the next move is measured from the last accepted point.
            m_lastDelta.y = 0;
        }
    }
}

bool ScrollView::mouseReleased(const ofPoint& point) {
    const ofPoint local = toLocal(point);
    if (!m_dragging) {
        m_pending = false;
        // No drag took place, so the items decide whether the release is consumed.
        return m_content->mouseReleased(local);
    }
    // A drag no longer than the tap limit still counts as a tap and reaches the item; a longer one
    // was already cancelled in mouseDragged.
    if (m_travelled <= static_cast<float>(kTapLimit)) m_content->mouseReleased(local);
    if (m_lastStepMs > 0) {
        const float seconds = static_cast<float>(m_lastStepMs / 1000.0);
        // Units per second from the last step alone: 12 units in 16 ms give 750. An axis without
        // movement keeps the zero set by the press.
        if (m_horizontal && m_lastDelta.x != 0) m_velocity.x = m_lastDelta.x / seconds;
        if (m_vertical && m_lastDelta.y != 0) m_velocity.y = m_lastDelta.y / seconds;
    }
    m_travelled = 0;
    m_dragging = m_pending = false;
    m_msSinceLastMove = m_lastStepMs = 0;
    return true;
}

bool ScrollView::mouseScrolled(const ofPoint& delta) {
    const ofRectangle c = m_content->getRect();
    if (m_vertical) {
        const bool atTop = c.y >= 0 && delta.y < 0;
        const bool atBottom = c.y + c.height <= m_bounds.height && delta.y > 0;
        // At an end only a scroll further outwards is refused; one leading back is taken.
        if (!atTop && !atBottom) {
            // Adds just enough velocity for the glide to travel about -delta, so a delta of 30
            // moves the content up by some 30 units and quick scrolls add up.
            m_velocity.y += delta.y * kLnFriction;
            m_sliderTimer = kSliderShowMs;
        }
    }
    if (m_horizontal) {
        const bool atLeft = c.x >= 0 && delta.x < 0;
        const bool atRight = c.x + c.width <= m_bounds.width && delta.x > 0;
        if (!atLeft && !atRight) {
            m_velocity.x += delta.x * kLnFriction;
            m_horizontalSliderTimer = kSliderShowMs;
        }
    }
    return true;
}

void ScrollView::scrollToChild(Widget* item) {
    // A drag in progress has priority, and only a direct child of the content has a position that
    // fits the sums below.
    if (m_dragging || !item || item->getParent() != m_content.get()) return;
    const ofPoint c = m_content->getPosition();
    const ofPoint at = item->getPosition();
    // Starts a glide instead of jumping. With the content at -100 and the item at 300, the item
    // shows at 200; this velocity carries the content some 200 further, to about -300, which
    // brings the item to the top. With a y_offset it stops that far below.
    if (m_vertical) m_velocity.y = kLnFriction * (c.y + at.y - static_cast<float>(m_yOffset));
    if (m_horizontal) m_velocity.x = kLnFriction * (c.x + at.x);
}

// --- Drawing -----------------------------------------------------------------------------------

void ScrollView::drawItemsClipped() {
    const float s = ScreenScaler::instance().scaleFactor;
    const ofPoint c = m_content->getPosition();
    ofPushMatrix();
    // The matrix works in scaled pixels, so layout units are multiplied by the scale factor.
    ofTranslate(c.x * s, c.y * s, 0);
    ChildWalk walk(*m_content);
    for (std::size_t i = 0; i < walk.size(); ++i) {
        Widget* item = walk.at(i);
        if (!item) continue;
        ofRectangle r = item->getRect();
        r.x += c.x;
        r.y += c.y;
        // Items fully outside the view are skipped; the test uses the rectangle moved into the
        // view's coordinates.
        if (rectsIntersect(r, m_bounds)) item->draw();
    }
    ofPopMatrix();
}

void ScrollView::drawItemsSquashed() {
    const float s = ScreenScaler::instance().scaleFactor;
    const ofPoint c = m_content->getPosition();
    ChildWalk walk(*m_content);
    for (std::size_t i = 0; i < walk.size(); ++i) {
        Widget* item = walk.at(i);
        if (!item) continue;
        const ofRectangle o = item->getRect();
        ofRectangle r(o.x + c.x, o.y + c.y, o.width, o.height);
        if (!rectsIntersect(r, m_bounds)) continue;
        float offX = 0, offY = 0;
        if (m_horizontal && r.x < 0) {
            // An item sticking out at the start is shortened by the hidden part and, through the
            // offset, shrinks towards its far edge. At y -40 with height 100 it becomes 60 high,
            // from 0 to 60.
            r.width += r.x;
            r.x = 0;
            offX = o.width;
        }
        if (m_vertical && r.y < 0) {
            r.height += r.y;
            r.y = 0;
            offY = o.height;
        }
        // At the far edge the offset stays 0, so the near edge holds still: in a view 300 wide an
        // item at 260, 100 wide, is squeezed into 260 to 300.
        if (m_horizontal && r.x + r.width > m_bounds.width) r.width = m_bounds.width - r.x;
        if (m_vertical && r.y + r.height > m_bounds.height) r.height = m_bounds.height - r.y;
        // An item without width or height has nothing to squeeze: it is drawn as it is.
        const float sx = o.width != 0 ? r.width / o.width : 1.0f;
        const float sy = o.height != 0 ? r.height / o.height : 1.0f;
        ofPushMatrix();
        // Scaling also shrinks the item's own position, since its draw applies that inside this
        // matrix; the (1 - scale) terms make up for it.
        ofTranslate(((o.x + offX) * (1 - sx) + c.x) * s, ((o.y + offY) * (1 - sy) + c.y) * s, 0);
        ofScale(sx, sy, 1);
        // The item fades as it is squeezed: at a scale of 0.6 the alpha is 153.
        const auto alpha = static_cast<std::uint32_t>(std::min(sx, sy) * 255.0f);
        pushColorTint((alpha << 24) | 0x00FFFFFFu);
        item->draw();
        popColorTint();
        ofPopMatrix();
    }
}

void ScrollView::drawSelf() {
    m_atEnd = false;
    const std::vector<Widget*>& items = m_content->getChildren();
    {
        Widget* first = nullptr;
        Widget* last = nullptr;
        for (Widget* item : items) {
            if (!item->isVisible()) continue;
            if (!first) first = item;
            last = item;
        }
        // With no visible item the earlier pair is kept.
        if (first) {
            m_firstVisible = first;
            m_lastVisible = last;
        }
    }
    if (m_clipMode2)
        drawItemsClipped();
    else
        drawItemsSquashed();

    if (!m_content->getChildren().empty()) {
        const ofPoint c = m_content->getPosition();
        if (m_horizontal) {
            // True when the last item's far edge lies exactly on the view's: in a view of 300, an
            // item at 800, 100 long, with the content at -600 gives 200 on both sides. The
            // comparison has no tolerance, so it fails during a glide or while overpulled.
            m_atEnd = !m_lastVisible ||
                      m_bounds.width - m_lastVisible->getRect().width == m_lastVisible->getRect().x + c.x;
        } else if (m_vertical) {
            m_atEnd = !m_lastVisible || m_bounds.height - m_lastVisible->getRect().height ==
                                            m_lastVisible->getRect().y + c.y + static_cast<float>(m_yOffset);
        }
    }
    // Drawn after the items, so slider and arrow lie on top of them.
    if (m_frame.height < m_content->getRect().height) {
        drawSlider();
        drawArrows();
    }
}

void ScrollView::drawSlider() {
    if (!m_sliderImage || m_sliderMode == 1) return;
    float a = 255;
    if (m_sliderMode == 0) {
        if (m_sliderTimer <= 0) return;
        // The strength follows the time left: full right after a move, 127 at half of
        // kSliderShowMs, and nothing once the timer has run out.
        a = static_cast<float>(static_cast<int>(m_sliderTimer / kSliderShowMs * 255));
    }
    setDrawColor(255, 255, 255, static_cast<int>(getAlpha() * a));
    m_sliderImage->draw(m_sliderPosition.x, m_sliderPosition.y);
    // Back to white, so what is drawn next does not inherit the fade.
    setDrawColor(255, 255, 255, 255);
}

void ScrollView::drawArrows() {
    // The arrow is a hint that there is more below: it goes once the user has dragged vertically
    // and while the last item sits at the end.
    if (!m_showArrow || !m_arrowImage || m_hasScrolled || m_atEnd) return;
    // Swings between full and no strength in about 1257 ms (2 pi * 200), starting at full when the
    // timer is 0.
    const auto alpha = static_cast<int>((0.5 + 0.5 * std::cos(m_pulseTimer / 200)) * 255 * getAlpha());
    const ofRectangle xml = getXmlRect();
    setDrawColor(255, 255, 255, alpha);
    const float centre = m_arrowX >= 0 ? m_arrowX : xml.width / 2;
    m_arrowImage->draw(centre - m_arrowImage->getWidth() / 2, xml.height - m_arrowImage->getHeight() - 5);
    setDrawColor(255, 255, 255, 255);
}
