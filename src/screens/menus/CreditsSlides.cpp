/*
 * Runs the credits slides, each of which raises m_finished when its time is up or the player
 * releases a press on it. A slide resets that flag and rebuilds its content in willAppear, so the
 * same object can be shown again. The reaction slide creates its pictures per showing and drops
 * them afterwards, while the name slide fills labels of a loaded layout.
 */
#include "screens/menus/CreditsSlides.h"

#include "core/Localization.h"
#include "core/IAppInterface.h"
#include "render/ElementImagesManager2.h"
#include "anim/ImageEffectors.h"
#include "screens/main/ElementImage.h"
#include "ui/Label.h"

namespace Credits {

bool Base::mousePressed(const ofPoint& point) {
    Widget::mousePressed(point);
    // The children's answer is ignored: the slide takes the press wherever it lies inside, so that
    // the release ends it.
    return hitTestLocal(toLocal(point));
}

bool Base::mouseReleased(const ofPoint& point) {
    Widget::mouseReleased(point);
    m_finished = true;
    return true;
}

// --- The reaction slide ------------------------------------------------------------------------

Reaction::Reaction(ElementImagesManager2* pictures, std::map<std::string, Game::ElementInfo*>* elements,
                   std::string first, std::string second)
    : Base("Reaction"), m_pictures(pictures), m_elements(elements), m_first(std::move(first)), m_second(std::move(second)) {}

Reaction::~Reaction() { dropPictures(); }

void Reaction::dropPictures() {
    for (ElementImage** picture : {&m_firstPicture, &m_secondPicture}) {
        // Null pointers are skipped and dropped ones are nulled below, so willAppear, didDisappear
        // and the destructor can all call this.
        if (!*picture) continue;
        (*picture)->setOwned(true);
        removeChild(*picture);
        *picture = nullptr;
    }
}

void Reaction::willAppear() {
    Widget::willAppear();
    Widget* field = getParent() ? getParent()->findChild("field", false) : nullptr;
    // Without a "field" beside the slide, its own bounds serve as the flight area.
    const ofRectangle area = field ? field->getRect() : getBounds();
    if (IAppInterface* ui = IAppInterface::instance()) ui->playSound("credits_screen_whoosh");
    // The old flight refers to the old pictures, so it is cleared before they are dropped.
    m_flight.clear();
    dropPictures();
    const float w = m_pictures ? m_pictures->elementSize.x : 64.0f;
    const float h = m_pictures ? m_pictures->elementSize.y : 64.0f;
    // With area.y 100, height 300 and h 64 the top is 100 + 118 = 218.
    const float top = area.y + (area.height - h) / 2;  // level with the area's middle
    auto make = [&](const std::string& name, float x) {
        // Without a table the iterator is only a placeholder; the next line tests m_elements
        // before comparing it. A name that is not found gets a picture made from the name alone.
        auto it = m_elements ? m_elements->find(name) : decltype(m_elements->end()){};
        auto picture = m_elements && it != m_elements->end() ? std::make_unique<ElementImage>(it->second, name)
                                                             : std::make_unique<ElementImage>(name, name);
        picture->setRect(ofRectangle(x, top, w, h));
        // Taken before the move below empties the unique_ptr.
        auto* raw = picture.get();
        addOwnedChild(std::move(picture), kPictureZ, true);
        // The slide's own Widget::willAppear ran before this child existed, so the picture is told
        // separately.
        raw->willAppear();
        return raw;
    };
    // Both start just outside the area: with x 200, width 400 and w 64 the left one is at 136 and
    // the right one at 600.
    m_firstPicture = make(m_first, area.x - w);
    m_secondPicture = make(m_second, area.x + area.width);
    m_flight.add(new ElementsReactionEffector(kFlightMs, m_firstPicture, m_secondPicture, area));
    // These parts belong to the parent, and this slide does not show them again.
    if (Widget* parent = getParent())
        for (const char* name : {"title", "name", "flash"})
            if (Widget* part = parent->findChild(name, false)) part->setVisible(false);
    m_finished = false;
}

void Reaction::update(double dtMs) {
    Widget::update(dtMs);
    m_flight.update(dtMs);
    if (m_flight.isFinished()) m_finished = true;
}

void Reaction::drawSelf() {}

void Reaction::didDisappear() {
    Widget::didDisappear();
    dropPictures();
}

// --- The name slide ----------------------------------------------------------------------------

Stage::Stage(std::string layoutFile, std::string title, std::vector<std::string> names)
    : Base("credits_stage"), m_layoutFile(std::move(layoutFile)), m_title(std::move(title)), m_names(std::move(names)) {}

void Stage::willAppear() {
    // Set before the base call, so that the labels looked up below come from this layout.
    setLayoutFile(m_layoutFile);
    Widget::willAppear();
    if (!getParent()) return;
    m_elapsedMs = 0;
    m_finished = false;
    m_effects.clear();
    // Labels count from 1, so m_names[0] goes to "name1"; a name without a matching label is
    // skipped.
    for (std::size_t i = 0; i < m_names.size(); ++i)
        if (auto* label = dynamic_cast<Label*>(findChild("name" + std::to_string(i + 1), true)))
            label->setText(false, localizeOrKey(m_names[i]));
}

void Stage::update(double dtMs) {
    Widget::update(dtMs);
    m_effects.update(dtMs);
    m_elapsedMs += dtMs;
    // At 16 ms a frame, 312 frames make 4992 ms and the slide stays; the 313th, at 5008, ends it.
    if (m_elapsedMs > kShowMs) m_finished = true;
}

void Stage::drawSelf() { m_effects.draw(); }

}  // namespace Credits
