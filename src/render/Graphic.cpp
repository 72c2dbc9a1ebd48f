/*
 * Places, animates and draws screen items: images, plain text and wrapped text. An item holds both
 * its centre (position) and its top left corner, and each setter recomputes the other one. draw
 * moves the origin to the centre and lets drawContent paint around it. Effectors change an item
 * over time as updateEffectors runs them. A GraphicsContainer owns its items and deletes them on
 * removal, and an item deletes those effectors marked as its own.
 */
#include "render/Graphic.h"

#include <algorithm>

#include "kit/GraphicsBackend.h"
#include "kit/ofGraphics.h"
#include "render/GraphicEffectors.h"
#include "render/ScalingFont.h"
#include "render/ScalingImage.h"
#include "render/ScreenScaler.h"
#include "render/TextLayout.h"

namespace graphic {

namespace {
constexpr float kPi = 3.1415927410125732f;
constexpr float kTwoPi = 6.2831854820251465f;
}  // namespace

Graphic::~Graphic() { clearEffectors(); }

// Scaling keeps the centre and moves the corner: 100 wide at position.x 200, the corner goes from
// 150 to 100 when the scale goes from 1 to 2.
void Graphic::setScale(float s) {
    scaleX = scaleY = s;
    updateCorner();
}
void Graphic::setScaleX(float s) {
    scaleX = s;
    updateCorner();
}
void Graphic::setScaleY(float s) {
    scaleY = s;
    updateCorner();
}
void Graphic::setPosition(const ofPoint& p) {
    position = p;
    updateCorner();
}
// The reverse of setPosition: the corner is given and the centre follows from the current size and
// scale.
void Graphic::setCorner(const ofPoint& p) {
    corner = p;
    updateCenter();
}

// Brings the angle into 0 up to, but not including, a full turn: -pi/2 becomes 3pi/2. The second
// loop also catches a tiny negative angle that rounds to exactly kTwoPi in the first.
void Graphic::setRotation(float radians) {
    while (radians < 0) radians += kTwoPi;
    while (radians >= kTwoPi) radians -= kTwoPi;
    rotation = radians;
}

// Rotation and offset do not enter into it: this is the corner of the unrotated box.
void Graphic::updateCorner() {
    corner = {position.x - static_cast<float>(getWidth()) * scaleX / 2,
              position.y - static_cast<float>(getHeight()) * scaleY / 2};
}
void Graphic::updateCenter() {
    position = {corner.x + static_cast<float>(getWidth()) * scaleX / 2,
                corner.y + static_cast<float>(getHeight()) * scaleY / 2};
}

void Graphic::draw() {
    const float s = ScreenScaler::instance().scaleFactor;
    ofPushMatrix();
    // The content is scaled first, then rotated, then moved, so it turns about its own centre. The
    // screen factor is applied here to the position and offset only.
    ofTranslate((position.x + offset.x) * s, (position.y + offset.y) * s, 0);
    ofRotate(rotation * 180.0f / kPi);
    ofScale(scaleX, scaleY, 1);
    drawContent();
    ofPopMatrix();
}

void Graphic::addEffector(Effector* effector) {
    if (!effector) return;
    effector->setTarget(this);
    effectors.push_back(effector);
    // Steps once at once, so the item has the effector's first state before the next update.
    effector->step();
}

void Graphic::setEffector(Effector* effector) {
    clearEffectors();
    addEffector(effector);
}

// The list is emptied before the deletes, so a destructor that reaches this item finds no dying
// effectors in it. Effectors not owned by the item are only dropped.
void Graphic::clearEffectors() {
    std::vector<Effector*> list;
    list.swap(effectors);
    for (Effector* e : list)
        if (e && e->ownedByGraphic) delete e;
}

void Graphic::updateEffectors(float dt) {
    // Effectors added while this runs (an effector's end may add more) have had their first step
    // in addEffector; they take their first time step in the next update.
    std::size_t count = effectors.size();
    // count covers the effectors present at the start and shrinks with each one removed. If the
    // first of three finishes and adds a fourth, count falls to 2 and the new one, now at index 2,
    // waits.
    for (std::size_t i = 0; i < count && i < effectors.size();) {
        Effector* e = effectors[i];
        if (e) e->update(dt);
        if (e && e->isFinished()) {
            effectors.erase(effectors.begin() + static_cast<std::ptrdiff_t>(i));
            --count;
            // one the caller keeps is only let go of: its owner deletes it
            if (e->ownedByGraphic) delete e;
        } else {
            ++i;
        }
    }
}

// An empty list counts as finished, and so does a null entry.
bool Graphic::effectorsFinished() const {
    return std::all_of(effectors.begin(), effectors.end(), [](const Effector* e) { return !e || e->isFinished(); });
}

// Runs the effectors to their end at once in steps of 0.01: one with a second left at normal speed
// takes about 100 rounds. Those added on the way are run too, as the list is tested afresh each
// round.
void Graphic::finishEffectors() {
    for (Effector* e : effectors)
        if (e) e->stopLooping();
    while (!effectorsFinished()) {
        std::vector<float> before;
        for (const Effector* e : effectors) before.push_back(e ? e->getTime() : 0);
        const std::vector<Effector*> was = effectors;
        updateEffectors(0.01f);
        // A changed list is progress in itself, and its indexes no longer match the times in
        // before. Only for an unchanged list are the times compared, and one effector that moved
        // keeps the loop going.
        if (effectors == was) {
            bool moved = false;
            for (std::size_t i = 0; i < effectors.size(); ++i)
                if (effectors[i] && effectors[i]->getTime() != before[i]) moved = true;
            if (!moved) {  // a speed of 0 never gets there: let go of what is left
                clearEffectors();
                return;
            }
        }
    }
}

// The left and top edges belong to the item, the right and bottom ones do not: from corner 10 with
// width 20, x 10 to 29 is inside and 30 is not. Rotation and offset are ignored.
bool isPointInside(int x, int y, Graphic& item) {
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    return item.corner.x <= fx && fx < item.corner.x + static_cast<float>(item.getWidth()) * item.scaleX &&
           item.corner.y <= fy && fy < item.corner.y + static_cast<float>(item.getHeight()) * item.scaleY;
}

int RenderedImage::getWidth() { return m_image ? static_cast<int>(m_image->getWidth()) : 0; }
int RenderedImage::getHeight() { return m_image ? static_cast<int>(m_image->getHeight()) : 0; }

void RenderedImage::drawContent() {
    if (!m_image) return;
    ofSetColor(static_cast<int>(colour.r), static_cast<int>(colour.g), static_cast<int>(colour.b),
               static_cast<int>(colour.a));
    // Integer halves keep the origin on whole units: a width of 5 is drawn from -2 to 3.
    const int w = getWidth(), h = getHeight();
    m_image->draw(static_cast<float>(-(w / 2)), static_cast<float>(-(h / 2)), static_cast<float>(w),
                  static_cast<float>(h));
}

int BaseRenderedText::getWidth() {
    if (!m_font) return 0;
    // Names the base class so that its own measurement is used, then takes out the screen factor:
    // 300 at factor 1.5 gives 200.
    return static_cast<int>(m_font->ofTrueTypeFont::stringWidth(m_text, true) / ScreenScaler::instance().scaleFactor);
}
int BaseRenderedText::getHeight() { return m_font ? static_cast<int>(m_font->stringHeight(m_text)) : 0; }

void StupidText::drawContent() {
    // The size is measured at the first draw after the flag is set and reused until it is set
    // again; half of it centres the text on the origin.
    if (m_remeasure) {
        m_remeasure = false;
        m_cachedWidth = static_cast<float>(getWidth());
        m_cachedHeight = static_cast<float>(getHeight());
    }
    ofSetColor(static_cast<int>(colour.r), static_cast<int>(colour.g), static_cast<int>(colour.b),
               static_cast<int>(colour.a));
    if (m_font) m_font->drawString(m_text, -m_cachedWidth * 0.5f, -m_cachedHeight * 0.5f);
}

WrappedText::WrappedText(ScalingFont* font, std::string text)
    : StupidText(font, std::move(text)),
      lineHeight(font ? font->getScaledLineHeight() / ScreenScaler::instance().scaleFactor : -1.0f) {
    // The size comes from setBox, so it is not to be measured from the text.
    m_remeasure = false;
}

void WrappedText::setBox(float x, float y, float width, float height) {
    m_cachedWidth = width;
    m_cachedHeight = height;
    // Comes last, because it works out the centre from the item's size.
    setCorner({x, y});
}

void WrappedText::drawContent() {
    ofSetColor(static_cast<int>(colour.r), static_cast<int>(colour.g), static_cast<int>(colour.b),
               static_cast<int>(colour.a));
    if (!m_font) return;
    const float w = m_cachedWidth, h = m_cachedHeight;
    // The markup's base colour is the item's own (0xAARRGGBB): the text sets its colour per run.
    const std::uint32_t argb = (static_cast<std::uint32_t>(colour.a) << 24) | (static_cast<std::uint32_t>(colour.r) << 16) |
                               (static_cast<std::uint32_t>(colour.g) << 8) | static_cast<std::uint32_t>(colour.b);
    // The box is centred on the origin: 200 x 60 starts at -100, -30. The line height is cut to a
    // whole number, 18.7 to 18.
    drawMarkupText(*m_font, 0x222, ofRectangle(-w * 0.5f, -h * 0.5f, w, h), m_text, w > 0, argb,
                   static_cast<float>(static_cast<int>(lineHeight)), m_images);
}

// Deletes the item only if it is in this container; otherwise nothing happens.
void GraphicsContainer::removeGraphic(Graphic* item) {
    auto it = std::find(m_items.begin(), m_items.end(), item);
    if (it == m_items.end()) return;
    m_items.erase(it);
    delete item;
}

void GraphicsContainer::clear() {
    std::vector<Graphic*> items;
    items.swap(m_items);
    for (Graphic* g : items) delete g;
}

// Drops what result held before. The matches come in drawing order and still belong to the
// container, so they must not be deleted by the caller.
void GraphicsContainer::findByProperty(std::vector<Graphic*>& result, std::int32_t key, const std::string& value) const {
    result.clear();
    for (Graphic* g : m_items) {
        auto it = g->properties().find(key);
        if (it != g->properties().end() && it->second == value) result.push_back(g);
    }
}

void GraphicsContainer::update(float dt) {
    for (std::size_t i = 0; i < m_items.size();) {
        Graphic* g = m_items[i];
        g->update(dt);
        // An item marked kRemoveWhenDone that has no effectors goes at its first update. After a
        // removal the index stays, since the next item has moved into that place.
        if (g->effectorsFinished() && g->hasProperty(kRemoveWhenDone)) {
            m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(i));
            delete g;
        } else {
            ++i;
        }
    }
}

// Later items are painted over earlier ones.
void GraphicsContainer::draw() {
    for (Graphic* g : m_items) g->draw();
}

}  // namespace graphic
