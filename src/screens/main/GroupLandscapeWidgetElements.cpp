/*
 * Fills a landscape group screen with the group's picture button, a sketch and one icon per
 * element, and plays its open, close and spotlight effects. m_requested holds the group and
 * elements wanted, m_shown those last laid out, and update asks for a new arrangement while the
 * two differ. Each arrangement deletes the earlier icons and group button and builds new ones, so
 * a pointer to one must not be kept across it. The play methods queue a chain in m_effects, which
 * update advances, and they read the current rectangles, so the arrangement has to come first.
 */
#include "screens/main/GroupLandscapeWidgetElements.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "GameFlow/GameFlow.h"
#include "anim/base/EffectorChain.h"
#include "core/Event.h"
#include "core/Installed.h"
#include "core/Localization.h"
#include "core/SortOrder.h"
#include "kit/ofLog.h"
#include "render/ImageManager.h"
#include "screens/main/BaseGroupLandscapeGameWidget.h"
#include "screens/main/ElementImage.h"
#include "screens/main/GroupImage.h"
#include "screens/main/LandscapeEffects.h"
#include "ui/KImage.h"
#include "ui/WidgetHost.h"

namespace {

Game* currentGame(const Widget& widget) {
    GameFlow* flow = widget.widgetGameFlow();
    return flow ? flow->getCurrentGame() : nullptr;
}

// Only the origin is converted. Width and height are taken over as they are, so the result assumes
// that both widgets share one scale.
ofRectangle boundsIn(Widget* widget, Widget* space) {
    const ofRectangle b = widget->getBounds();
    const ofPoint origin = Widget::convertPointTo(ofPoint(b.x, b.y, 0), widget, space);
    return {origin.x, origin.y, b.width, b.height};
}

}  // namespace

// Found elements come before those with a count of 0, and names decide within each half: "zebra"
// with count 2 sorts before "air" with count 0. Counts of 1 and 5 rank the same. Neither record
// may be null.
bool elementSortLess(const Game::ElementInfo* a, const Game::ElementInfo* b) {
    const bool fa = a->count != 0;
    const bool fb = b->count != 0;
    if (fa != fb) return fa;
    static const SortOrder byteOrder;
    const Localization* localization = mainLocalization();
    return localizedNameLess(localization ? localization->sortOrder() : byteOrder, a->name, b->name);
}

BaseGroupLandscapeWidgetElements::~BaseGroupLandscapeWidgetElements() { deleteOwnedWidgets(); }

// didDisappear emptied the element list, so it is collected again here. The explicit arrange
// request also covers an empty group name, for which refreshElements returns before arranging.
void BaseGroupLandscapeWidgetElements::willAppear() {
    refreshElements();
    setNeedsArrange();
    Widget::willAppear();
}

// The group name is kept while both element lists are emptied, so the next willAppear collects the
// same group again. Without a sketch no event is sent.
void BaseGroupLandscapeWidgetElements::didDisappear() {
    m_sketch = findSketch();
    if (m_sketch) {
        Event event("GROUP_HIDE_AD", toEventParam(m_sketch), toEventParam(m_sketch));
        widgetEvents().sendEvent(&event);
    }
    deleteOwnedWidgets();
    m_requested.elements.clear();
    m_shown.elements.clear();
    Widget::didDisappear();
}

void BaseGroupLandscapeWidgetElements::update(double dtMs) {
    m_effects.update(dtMs);
    if (m_requested != m_shown) setNeedsArrange();
    Widget::update(dtMs);
}

void BaseGroupLandscapeWidgetElements::buttonClicked(KButton* button) {
    // Clicks from a button other than the current group button are ignored, and so are clicks made
    // while an effect is still queued, so a group cannot be closed in the middle of its opening.
    if (!button || button != m_groupButton || !m_effects.empty() || !m_delegate) return;
    m_delegate->closeGroup(this, m_requested.group, false);
}

void BaseGroupLandscapeWidgetElements::setGroup(const std::string& name) {
    m_requested.group = name;
    refreshElements();
}

// With an empty group name the list is left empty and nothing is arranged here; update notices the
// difference later. Without a current game the arrangement still runs, so the group picture
// appears with no elements.
void BaseGroupLandscapeWidgetElements::refreshElements() {
    m_requested.elements.clear();
    if (m_requested.group.empty()) return;
    if (Game* game = currentGame(*this)) game->collectGroupElements(m_requested.group, false, m_requested.elements);
    // A stable sort keeps elements that compare equal in the order the game delivered them.
    std::stable_sort(m_requested.elements.begin(), m_requested.elements.end(), elementSortLess);
    arrangeChildren();
}

ofRectangle BaseGroupLandscapeWidgetElements::getPlaceholderRect() {
    Widget* placeholder = findChild("group_placeholder", true);
    if (!placeholder) return {0, 0, 0, 0};
    return boundsIn(placeholder, this);
}

// Matches the names arrangeChildren gives its icons, the element name followed by the slot index.
// For "fire", the name "fire12" matches, "fire" alone has no index and fails, and "firefly0" fails
// at its first letter after the prefix.
bool BaseGroupLandscapeWidgetElements::isIconNameOf(const std::string& widgetName, const std::string& element) {
    if (widgetName.size() <= element.size() || widgetName.compare(0, element.size(), element) != 0) return false;
    for (std::size_t i = element.size(); i < widgetName.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(widgetName[i]))) return false;
    return true;
}

// Gives the first match in the order the icons were added, or null. An element not found yet has
// no match in the grid, because its slot holds a plain KImage.
BaseElementImage* BaseGroupLandscapeWidgetElements::findElementIcon(const std::string& element) {
    const std::vector<Widget*> owned = m_owned;
    for (Widget* widget : owned) {
        if (!widget || !isIconNameOf(widget->getName(), element)) continue;
        // The name alone is ambiguous ("fire20" is fire's 21st copy or fire2's first): the icon's
        // own element decides.
        auto* icon = dynamic_cast<BaseElementImage*>(widget);
        if (icon && icon->getElementName() == element) return icon;
    }
    return nullptr;
}

void BaseGroupLandscapeWidgetElements::deleteOwnedWidgets() {
    delete m_groupButton;
    m_groupButton = nullptr;
    // The list is emptied before the first delete, so code that runs from a widget's destructor
    // does not meet pointers to widgets already deleted.
    const std::vector<Widget*> owned = std::move(m_owned);
    m_owned.clear();
    for (Widget* widget : owned) delete widget;
}

KImage* BaseGroupLandscapeWidgetElements::findSketch() {
    return dynamic_cast<KImage*>(findChild("group_sketch", true));
}

void BaseGroupLandscapeWidgetElements::updateSketch() {
    ImageManager* images = Installed<ImageManager>::get();
    // A non-empty m_sketchPath means one image reference is held under that name. It is released
    // on every call, even when the group stays the same, before another is taken below.
    if (!m_sketchPath.empty()) {
        if (images) images->releaseImage(m_sketchPath, false);
        m_sketchPath.clear();
    }
    m_sketch = findSketch();
    if (!m_sketch) return;
    if (m_requested.group.empty() || !images) {
        m_sketch->clearImage();
        return;
    }
    // The close animation leaves the sketch collapsed to its centre, and the open animation grows
    // it to whatever rectangle it has. Restoring the layout rectangle gives the next opening its
    // full size.
    m_sketch->setRect(m_sketch->getXmlRect());
    m_sketchPath = "groups/sketch/" + m_requested.group + ".png";
    m_sketch->setImage(images->getImage(m_sketchPath));
}

// The chain shows this widget, hides the group button, grows and fades in the contents together,
// then shows the button again.
void BaseGroupLandscapeWidgetElements::playOpenAnimation(const std::string& /*group*/, const double& durationMs) {
    const double d = durationMs;
    auto* chain = new EffectorChain();
    chain->add(landscape::setVisible(this, true));
    chain->add(landscape::setVisible(m_groupButton, false));
    auto* together = new EffectorGroup();
    for (Widget* widget : m_owned) {
        // The rectangle the icon has now becomes the end of its growth, so it must already be at
        // its final place and size.
        const ofRectangle own = widget->getRect();
        together->add(landscape::rect(widget, landscape::centreOf(own), own, d), true);
        together->add(landscape::alpha(widget, 0, 1, d), true);
    }
    m_sketch = findSketch();
    if (m_sketch) {
        const ofRectangle own = m_sketch->getRect();
        together->add(landscape::rect(m_sketch, landscape::centreOf(own), own, d), true);
        together->add(landscape::alpha(m_sketch, 0, 1, d), true);
        together->add(landscape::sendEvent("SHOW_FRAMED_BANNER", d), true);
    }
    if (Widget* frame = findChild("group_frame", false)) {
        // The target is the layout's scale, not the current one, because a finished close
        // animation leaves the frame at scale 0.
        together->add(landscape::scale(frame, 0, frame->getXmlScale().x, d), true);
        together->add(landscape::alpha(frame, 0, 1, d), true);
    }
    chain->add(together);
    chain->add(landscape::setVisible(m_groupButton, true));
    m_effects.add(chain, true);
    m_effects.update(0);
    landscape::playEffectSound("group_open");
}

// Mirrors the opening, with this widget hidden once the contents have shrunk. The icons are left
// collapsed with alpha 0, so a new arrangement must replace them before the next opening.
void BaseGroupLandscapeWidgetElements::playCloseAnimation(const std::string& /*group*/, const double& durationMs) {
    const double d = durationMs;
    auto* chain = new EffectorChain();
    chain->add(landscape::setVisible(m_groupButton, false));
    auto* together = new EffectorGroup();
    for (Widget* widget : m_owned) {
        const ofRectangle own = widget->getRect();
        together->add(landscape::rect(widget, own, landscape::centreOf(own), d), true);
        together->add(landscape::alpha(widget, 1, 0, d), true);
    }
    if (KImage* sketch = findSketch()) {
        const ofRectangle own = sketch->getRect();
        together->add(landscape::rect(sketch, own, landscape::centreOf(own), d), true);
        together->add(landscape::alpha(sketch, 1, 0, d), true);
        together->add(landscape::sendEvent("HIDE_FRAMED_BANNER", 0), true);
    }
    if (Widget* frame = findChild("group_frame", false)) {
        together->add(landscape::scale(frame, frame->getXmlScale().x, 0, d), true);
        together->add(landscape::alpha(frame, 1, 0, d), true);
    }
    chain->add(together);
    chain->add(landscape::setVisible(this, false));
    chain->add(landscape::setVisible(m_groupButton, true));
    m_effects.add(chain, true);
    m_effects.update(0);
    landscape::playEffectSound("group_close");
}

// After the delay everything fades in, then everything except the spotlit element fades out, each
// phase taking durationMs. With a delay of 500 and a duration of 300, the element stands alone
// after about 1100 ms.
void BaseGroupLandscapeWidgetElements::playSpotlightAnimation(const std::string& element, const double& durationMs,
                                                              const double& delayMs) {
    const double d = durationMs;
    auto* chain = new EffectorChain();
    chain->add(landscape::setVisible(this, true, delayMs));
    chain->add(landscape::setVisible(m_groupButton, true));
    auto* phase0 = new EffectorGroup();
    auto* phase1 = new EffectorGroup();
    for (Widget* widget : m_owned) {
        phase0->add(landscape::alpha(widget, 0, 1, d), true);
        auto* icon = dynamic_cast<ElementImage*>(widget);
        // Each visible icon of the element stays lit. Pictures of unfound elements are not
        // ElementImage objects and fade out, and if nothing matches, the whole grid does.
        const bool spotlit = icon && widget->isVisible() && icon->getElementName() == element;
        if (!spotlit) phase1->add(landscape::alpha(widget, 1, 0, d), true);
    }
    m_sketch = findSketch();
    if (m_sketch) {
        phase0->add(landscape::alpha(m_sketch, 0, 1, d), true);
        phase0->add(landscape::sendEvent("SHOW_FRAMED_BANNER", d), true);
        phase1->add(landscape::alpha(m_sketch, 1, 0, d), true);
        phase1->add(landscape::sendEvent("SHOW_FRAMED_BANNER", d), true);
    }
    if (Widget* frame = findChild("group_frame", false)) {
        phase0->add(landscape::alpha(frame, 0, 1, d), true);
        phase1->add(landscape::alpha(frame, 1, 0, d), true);
    }
    chain->add(phase0);
    chain->add(phase1);
    chain->add(landscape::setVisible(m_groupButton, false));
    m_effects.add(chain, true);
    m_effects.update(0);
}

// --- The elements grid ---------------------------------------------------------------------------

void GroupLandscapeWidgetElements::arrangeChildren() {
    Widget::arrangeChildren();
    deleteOwnedWidgets();
    // One copy serves the whole rebuild, so what is recorded as shown at the end is what was laid
    // out, even if m_requested changes on the way.
    const GroupContent content = m_requested;
    ElementImageDelegate* iconDelegate = m_delegate ? static_cast<ElementImageDelegate*>(m_delegate) : nullptr;

    if (Widget* placeholder = findChild("group_placeholder", true)) {
        // The placeholder gets its layout rectangle back first, because the button is sized from
        // the placeholder's bounds.
        placeholder->setRect(placeholder->getXmlRect());
        KButton* button = landscape::makeGroupPicture(content.group, "group", groupImagesOf(*this), *this);
        button->willAppear();
        placeholder->addChild(button, 0, true);
        button->setRect(placeholder->getBounds());
        button->setDelegate(this);
        setGroupButton(button);
    }
    updateSketch();

    Widget* slots = findChild("elements_placeholder", true);
    if (Widget* frame = findChild("group_frame", false)) {
        frame->setRect(frame->getXmlRect());
        // A frame whose layout gives no width takes its size from its children.
        if (frame->getRect().width == 0) frame->fitSizeToChildren(false);
    }
    auto* emptyTemplate = dynamic_cast<KImage*>(findChild("empty", true));
    if (slots) {
        for (std::size_t i = 0; i < content.elements.size(); ++i) {
            // Slots are named "0", "1" and so on, and the first missing number ends the loop. With
            // 12 slots and 15 elements the last three are left out, and unfound ones go first
            // because they sort to the end.
            Widget* slot = slots->findChild(std::to_string(i), true);
            if (!slot) break;
            Game::ElementInfo* record = content.elements[i];
            Widget* icon = nullptr;
            if (record->count == 0) {
                // Without the template picture the slot stays empty and the loop goes on, so found
                // elements are unaffected.
                if (!emptyTemplate) {
                    ofLogError("GroupLandscapeWidgetElements") << "no \"empty\" picture for unfound elements";
                    continue;
                }
                auto* picture = new KImage("empty" + std::to_string(i));
                picture->setAutoSize(true);
                picture->setImagePath(emptyTemplate->getImagePath());
                icon = picture;
            } else {
                // The index keeps names apart when an element occurs twice: "fire" in slot 20
                // becomes "fire20". isIconNameOf depends on this form.
                auto* image = new ElementImage(record, record->name + std::to_string(i));
                image->update(0);
                image->fitSizeToChildren(false);
                image->setDelegate(iconDelegate);
                icon = image;
            }
            icon->willAppear();
            icon->didAppear();
            if (auto* picture = dynamic_cast<KImage*>(icon); picture && record->count == 0) picture->fitToImage(false);
            slot->addChild(icon, 0, true);
            addOwnedWidget(icon);
            icon->setPosition(0, 0);
            const ofRectangle slotBounds = slot->getBounds();
            const ofRectangle r = icon->getRect();
            // An icon too large in either direction takes the slot's exact size, so 80 x 60 in a
            // 64 x 64 slot becomes 64 x 64. A smaller mark of 41 x 41 moves to trunc(11.5) = 11 on
            // both axes, which keeps it on whole units. A smaller found icon stays at the slot's
            // origin.
            if (r.width > slotBounds.width || r.height > slotBounds.height)
                icon->setRect({0, 0, slotBounds.width, slotBounds.height});
            else if (record->count == 0)
                // The mark of an element not found yet stands where a card would: in the slot's middle.
                icon->setPosition(std::trunc((slotBounds.width - r.width) / 2), std::trunc((slotBounds.height - r.height) / 2));
        }
    }
    // Recorded last, so that update stops asking for an arrangement once this content is in place.
    setShownContent(content);
}

// Picks the visible icon with the largest overlap. share, which may be null, receives the covered
// part of that icon's own area, or 0 when nothing overlaps.
ElementImage* GroupLandscapeWidgetElements::findOverlappedElement(Widget* dragged, float* share) {
    if (share) *share = 0;
    Widget* slots = findChild("elements_placeholder", true);
    if (!dragged || !slots) return nullptr;
    // The dragged widget may sit elsewhere in the tree, so both rectangles are brought into the
    // slots' coordinates before they are compared.
    const ofRectangle a = boundsIn(dragged, slots);
    float best = 0;
    ElementImage* result = nullptr;
    for (Widget* widget : m_owned) {
        auto* icon = dynamic_cast<ElementImage*>(widget);
        if (!icon || !icon->isVisible()) continue;
        const ofRectangle e = boundsIn(icon, slots);
        // For a dragged 50 x 50 at the origin and an equal icon at x 40, w is 50 - 40 = 10 and h
        // is 50, so the area is 500 and the share 500 / 2500 = 0.2. Edges that only touch give 0
        // and do not count.
        const float w = std::min(a.x + a.width, e.x + e.width) - std::max(a.x, e.x);
        const float h = std::min(a.y + a.height, e.y + e.height) - std::max(a.y, e.y);
        if (w <= 0 || h <= 0) continue;
        const float area = w * h;
        // The strict comparison leaves a tie with the icon that was added first.
        if (area > best) {
            best = area;
            result = icon;
            if (share) *share = e.width * e.height > 0 ? area / (e.width * e.height) : 0;
        }
    }
    return result;
}
