/*
 * Draws one board element as a small picture widget inside a sprite that the effectors can move,
 * fade and turn. The sprite owns its CellPicture and builds a new one whenever setEntry gets a
 * non-null entry. Drawing, size and update then go through that widget and cope with its absence.
 */
#include "minigames/directmatch/RenderedMatch2Element.h"

#include <algorithm>

#include "minigames/PiecePicture.h"
#include "render/ColorTint.h"
#include "render/ScreenScaler.h"
#include "kit/ofGraphics.h"

namespace zs_directmatch {

namespace {

// elementName returns a reference, so the empty answer needs an object that outlives the call.
const std::string kNoName;

}  // namespace

void CellPicture::drawSelf() {
    const ofRectangle part = compositionSize();
    // The size test also guards the two divisions below.
    if (m_picture.empty() || part.width <= 0 || part.height <= 0) return;
    // The smaller ratio keeps the proportions and fits both sides: a 96 by 64 picture in a 48 by
    // 48 frame gets min(0.5, 0.75) = 0.5 and is drawn 48 by 32.
    const float scale = std::min(m_frame.width / part.width, m_frame.height / part.height);
    ofPushMatrix();
    ofScale(scale, scale);
    setDrawColor(0xFFFFFFFFu);  // under the sprite's tint
    drawLayer(m_picture, m_pictureOffset.x, m_pictureOffset.y);
    ofPopMatrix();
}

RenderedMatch2Element::RenderedMatch2Element(const ElementEntry* entry) : graphic::RenderedImage(nullptr) {
    colour = ofColor(255, 255, 255, 255);
    setEntry(entry);
}

RenderedMatch2Element::~RenderedMatch2Element() { m_picture.reset(); }

void RenderedMatch2Element::setEntry(const ElementEntry* entry) {
    m_picture.reset();
    // With null, m_info keeps the previous element's data, which is why elementName asks m_entry
    // first.
    m_entry = entry;
    if (!entry) return;
    m_info = Game::ElementInfo(entry->definition);
    buildPicture();
}

void RenderedMatch2Element::buildPicture() {
    m_picture = std::make_unique<CellPicture>();
    // The board's cells are small: the picture alone, without frame or caption, in a square.
    m_picture->setFrameStyle(0);
    m_picture->setNameShown(false);
    m_picture->setShowName(false);
    m_picture->setElementName(m_info.name);
    m_picture->willAppear();
    m_picture->setRect(ofRectangle(0, 0, kPictureSize, kPictureSize));
}

const std::string& RenderedMatch2Element::elementName() const { return m_entry ? m_info.name : kNoName; }

int RenderedMatch2Element::getWidth() { return m_picture ? static_cast<int>(m_picture->getBounds().width) : 0; }
int RenderedMatch2Element::getHeight() { return m_picture ? static_cast<int>(m_picture->getBounds().height) : 0; }

void RenderedMatch2Element::drawContent() {
    if (!m_picture) return;
    drawPiecePictureCentred(*m_picture, colour);
}

void RenderedMatch2Element::update(float dt) {
    graphic::RenderedImage::update(dt);
    if (m_picture) m_picture->update(static_cast<double>(dt) * 1000.0);
}

}  // namespace zs_directmatch
