/*
 * Draws one piece of the falling-blocks board through an ElementWidget that it builds, sizes and
 * updates itself. setEntry is the centre: it copies the entry's definition and rebuilds the
 * picture, and size, drawing and update all cope with having no picture. Fades for the highlight
 * and the landing marker replace the running effectors, guarded by a flag so that repeated calls
 * do not start them again.
 */
#include "minigames/fallingblocks/RenderedTetrisElement.h"

#include "kit/ofGraphics.h"
#include "minigames/PiecePicture.h"
#include "render/GraphicEffectors.h"
#include "render/ScreenScaler.h"
#include "screens/main/ElementWidget.h"

namespace {

const std::string kNoName;
constexpr int kSolidFrame = 2;

}  // namespace

RenderedTetrisElement::RenderedTetrisElement(MTElement* newEntry, int pictureSize)
    : graphic::RenderedImage(nullptr), m_pictureSize(pictureSize > 0 ? pictureSize : kPictureSize) {
    colour = ofColor(255, 255, 255, 255);
    setEntry(newEntry);
}

// Defined here because destroying the unique_ptr needs the complete ElementWidget, which the
// header only declares.
RenderedTetrisElement::~RenderedTetrisElement() { m_picture.reset(); }

void RenderedTetrisElement::setEntry(MTElement* newEntry) {
    m_picture.reset();
    entry = newEntry;
    if (!entry) {
        elementInfo = Game::ElementInfo();
        return;
    }
    // A copy, so a later change to the entry's definition shows only after another setEntry.
    elementInfo = Game::ElementInfo(entry->definition);
    buildPicture();
}

void RenderedTetrisElement::buildPicture() {
    m_picture = std::make_unique<ElementWidget>();
    m_picture->setElementName(elementInfo.name);
    m_picture->setFrameStyle(kSolidFrame);
    // A cell is too small for a caption.
    m_picture->setNameShown(false);
    m_picture->setShowName(false);
    m_picture->willAppear();
    m_picture->setRect(ofRectangle(0, 0, static_cast<float>(m_pictureSize), static_cast<float>(m_pictureSize)));
}

const std::string& RenderedTetrisElement::elementName() const { return entry ? elementInfo.name : kNoName; }

int RenderedTetrisElement::getWidth() { return m_picture ? static_cast<int>(m_picture->getBounds().width) : 0; }
int RenderedTetrisElement::getHeight() { return m_picture ? static_cast<int>(m_picture->getBounds().height) : 0; }

void RenderedTetrisElement::drawContent() {
    if (!m_picture) return;
    drawPiecePictureCentred(*m_picture, colour);
}

void RenderedTetrisElement::update(float dt) {
    graphic::RenderedImage::update(dt);
    // Stops falling once it has passed 0, so a last step can leave it slightly negative; isBusy
    // tests for above 0.
    if (busyTime > 0) busyTime -= dt;
    for (auto& [name, value] : timers) value += dt;
    if (m_picture) m_picture->update(static_cast<double>(dt) * 1000.0);
}

void RenderedTetrisElement::finishEffectors() { graphic::Graphic::finishEffectors(); }

void RenderedTetrisElement::markReplaced() {
    flags |= kReplaced;
    timers[kReplacedTimer] = 0;
}

void RenderedTetrisElement::setHighlighted(bool on) {
    if (on == m_highlighted) return;
    // Bringing the old fade to its end before dropping it keeps alpha from staying at a halfway
    // value.
    graphic::Graphic::finishEffectors();
    clearEffectors();
    addEffector(new graphic::AlphaEffector(graphic::Range{0.0f, 0.3f}, on ? graphic::Range{0, 50} : graphic::Range{50, 0}));
    m_highlighted = on;
}

RenderedTetrisElementAim::RenderedTetrisElementAim(MTElement* newEntry, int pictureSize)
    : RenderedTetrisElement(newEntry, pictureSize) {
    // Matches shown = true at the start, so the first setShown(false) fades from 50.
    setAlpha(50);
}

void RenderedTetrisElementAim::setShown(bool show) {
    if (show == shown) return;
    clearEffectors();
    addEffector(new graphic::AlphaEffector(graphic::Range{0.0f, 0.3f}, show ? graphic::Range{0, 50} : graphic::Range{50, 0}));
    shown = show;
}
