/*
 * Creates tutorial arrows by name, gives them picture, text and position, and puts them into the
 * widget tree. A Slot owns its arrow through "unplaced" until place hands it to a parent widget;
 * from then on the tree owns it and the slot only has a handle, which tells whether it still
 * exists. The show functions share one path: getArrow, then picture file, text, parent, position.
 * showAtRect and showAtWidget place the arrow over the current layout in screen coordinates,
 * attachToWidget inside the target itself. The host must be set before a layout can be found.
 */
#include "progress/TutorialPopup.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "anim/Lerp.h"
#include "core/LayoutValues.h"
#include "kit/ofLog.h"
#include "progress/TutorialArrow.h"
#include "ui/LayoutManager.h"
#include "ui/Widget.h"
#include "ui/WidgetHost.h"
#include "ui/WidgetTransform.h"

namespace {

// A row's position in kDirections is also the index of its picture in m_arrowFiles, so reordering
// rows changes which entry of a custom file list a direction gets.
struct DirectionRow {
    const char* name;
    std::int32_t code;
    const char* file;
    bool vertical;  // shifted along y (else along x)
    float sign;     // of the shift
};

// The arrow sits on the side opposite to where it points; 2.2 rather than 2 keeps the anchor just
// inside the target's edge.
constexpr std::array<DirectionRow, 12> kDirections{{
    {"up", kTutorialUp, "tutorial/tutorial_arrow_up.xml", true, 1},
    {"left", kTutorialLeft, "tutorial/tutorial_arrow_left.xml", false, 1},
    {"right", kTutorialRight, "tutorial/tutorial_arrow_right.xml", false, -1},
    {"down", kTutorialDown, "tutorial/tutorial_arrow_down.xml", true, -1},
    {"down_left", kTutorialDownLeft, "tutorial/tutorial_arrow_down_left.xml", true, -1},
    {"down_right", kTutorialDownRight, "tutorial/tutorial_arrow_down_right.xml", true, -1},
    {"up_left", kTutorialUpLeft, "tutorial/tutorial_arrow_up_left.xml", true, 1},
    {"up_right", kTutorialUpRight, "tutorial/tutorial_arrow_up_right.xml", true, 1},
    {"left_up", kTutorialLeftUp, "tutorial/tutorial_arrow_left_up.xml", false, 1},
    {"left_down", kTutorialLeftDown, "tutorial/tutorial_arrow_left_down.xml", false, 1},
    {"right_up", kTutorialRightUp, "tutorial/tutorial_arrow_right_up.xml", false, -1},
    {"right_down", kTutorialRightDown, "tutorial/tutorial_arrow_right_down.xml", false, -1},
}};

// For a target 110 high the shift from the centre is 50, while the edge lies at 55.
constexpr float kShiftDivisor = 2.2f;
constexpr int kAreaZ = 999;

// Transforms the origin and the opposite corner of the bounds. A 100 by 40 widget at (10, 20) with
// scale 2 gives (10, 20, 200, 80). The absolute values keep the size positive when the transform
// mirrors the widget.
ofRectangle screenRectOf(const Widget& widget) {
    const AffineMatrix2D m = widget.getGlobalTransform();
    const ofPoint p0 = affineTransformPoint(ofPoint(0, 0, 0), m);
    const ofRectangle b = widget.getBounds();
    const ofPoint p1 = affineTransformPoint(ofPoint(b.width, b.height, 0), m);
    return ofRectangle(p0.x, p0.y, std::fabs(p1.x - p0.x), std::fabs(p1.y - p0.y));
}

// The target's own correction in the form "x,y", added to whatever offset the caller passes; zero
// without the property.
ofPoint tutOffsetOf(const Widget* target) {
    if (!target || !target->hasProperty("tut_offset")) return ofPoint(0, 0, 0);
    return parsePoint(target->getPropertyOr("tut_offset", "0,0"), 0, 0, 0);
}

// An arrow given another file drops the pictures of the old one before the new one loads.
void setArrowFile(TutorialArrow& arrow, const std::string& file) {
    if (arrow.setLayoutFile(file)) arrow.removeAllChildren();
}

// Does nothing when the file is already loaded or no file is set, so it can be called at every
// placement.
void loadPending(TutorialArrow& arrow) {
    if (arrow.isLayoutPending() && !arrow.getLayoutFile().empty()) arrow.loadPendingLayoutFile();
}

}  // namespace

// Gives the row in kDirections, or -1 for an unknown code; callers choose their own fallback.
int tutorialDirectionIndex(std::int32_t direction) {
    for (std::size_t i = 0; i < kDirections.size(); ++i)
        if (kDirections[i].code == direction) return static_cast<int>(i);
    return -1;
}

// The way from the target's centre to the arrow. Down with h 110 gives (0, -50), right with w 220
// gives (-100, 0). An unknown direction uses row 0, which is up.
ofPoint tutorialDirectionShift(std::int32_t direction, float w, float h) {
    const int index = tutorialDirectionIndex(direction);
    const DirectionRow& row = kDirections[static_cast<std::size_t>(index < 0 ? 0 : index)];
    if (row.vertical) return ofPoint(0, row.sign * h / kShiftDivisor, 0);
    return ofPoint(row.sign * w / kShiftDivisor, 0, 0);
}

// The table is built once, at the first call. An unknown or empty name means left, not the up that
// an unknown code gets in tutorialDirectionShift.
std::int32_t tutorialDirectionFromName(const std::string& name) {
    static const std::map<std::string, std::int32_t> names = [] {
        std::map<std::string, std::int32_t> table;
        for (const DirectionRow& row : kDirections) table.emplace(row.name, row.code);
        return table;
    }();
    auto it = names.find(name);
    return it == names.end() ? kTutorialLeft : it->second;
}

// Exact comparison without a tolerance; it serves to recognise the literal all-zero rectangle.
bool rectsEqual(const ofRectangle& a, const ofRectangle& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// Without a host or layout manager the answer is portrait.
bool tutorialLayoutsAreLandscape(WidgetHost* host) {
    LayoutManager* layouts = host ? host->getLayoutManager() : nullptr;
    return layouts && layouts->landscape;
}

Widget* tutorialCurrentLayout(WidgetHost* host) {
    return host ? host->getCurrentLayout() : nullptr;
}

// --- TutorialPopup ------------------------------------------------------------------------------------

TutorialPopup::TutorialPopup() { setArrowFiles({}); }
TutorialPopup::~TutorialPopup() = default;

// An empty list restores the built-in pictures, so the list is not empty afterwards. A custom list
// has to follow the order of kDirections.
void TutorialPopup::setArrowFiles(std::vector<std::string> files) {
    m_arrowFiles = std::move(files);
    if (!m_arrowFiles.empty()) return;
    for (const DirectionRow& row : kDirections) m_arrowFiles.emplace_back(row.file);
}

void TutorialPopup::setHost(WidgetHost* host) {
    m_host = host;
    // Arrows already in a tree are not touched; only those still waiting in their slot get the new
    // host.
    for (Slot& slot : m_arrows)
        if (slot.unplaced) slot.unplaced->setHost(host);
}

const std::string& TutorialPopup::arrowFileFor(std::int32_t direction) const {
    // A static string, because the function returns a reference that must outlive the call.
    static const std::string none;
    if (m_arrowFiles.empty()) return none;
    const int index = tutorialDirectionIndex(direction);
    const std::size_t i = index < 0 ? 0 : static_cast<std::size_t>(index);
    // A list shorter than the table falls back to its first file, so a single file serves all
    // directions.
    return i < m_arrowFiles.size() ? m_arrowFiles[i] : m_arrowFiles.front();
}

// The arrow of a slot whether placed or not, or null once the tree has deleted it. Callers must
// allow for null.
TutorialArrow* TutorialPopup::live(const Slot& slot) {
    if (slot.unplaced) return slot.unplaced.get();
    auto alive = slot.arrow.lock();
    return alive ? *alive : nullptr;
}

TutorialPopup::Slot* TutorialPopup::findSlot(const TutorialArrow* arrow) {
    for (Slot& slot : m_arrows)
        if (live(slot) == arrow) return &slot;
    return nullptr;
}

TutorialArrow* TutorialPopup::getArrow(const std::string& name) {
    for (const Slot& slot : m_arrows)
        if (slot.name == name)
            if (TutorialArrow* arrow = live(slot)) return arrow;
    // An arrow whose tree was deleted is forgotten and made again.
    std::erase_if(m_arrows, [&](const Slot& slot) { return slot.name == name; });
    Slot slot;
    slot.name = name;
    slot.unplaced = std::make_unique<TutorialArrow>(name);
    slot.unplaced->setHost(m_host);
    // A new arrow stays hidden until one of the show functions has positioned it.
    slot.unplaced->setVisible(false);
    // Taken while the slot still owns the arrow; after place has moved the ownership away, this
    // handle is the only way back to it.
    slot.arrow = slot.unplaced->handle();
    // Stays valid when the slot moves into the vector, because only the owning pointer moves, not
    // the arrow.
    TutorialArrow* arrow = slot.unplaced.get();
    m_arrows.push_back(std::move(slot));
    return arrow;
}

std::vector<TutorialArrow*> TutorialPopup::arrows() const {
    std::vector<TutorialArrow*> result;
    for (const Slot& slot : m_arrows)
        if (TutorialArrow* arrow = live(slot)) result.push_back(arrow);
    return result;
}

void TutorialPopup::removeAllArrows() {
    for (Slot& slot : m_arrows) {
        if (slot.unplaced) continue;  // deleted with the slot
        if (TutorialArrow* arrow = live(slot)) {
            // The tree owns a placed arrow, so it is marked for the tree to delete rather than
            // deleted here.
            if (arrow->getParent()) arrow->markForDelete();
        }
    }
    // Forgets the names as well: the next getArrow makes a fresh arrow even if the old one is
    // still waiting for deletion.
    m_arrows.clear();
}

void TutorialPopup::place(TutorialArrow* arrow, Widget& parent) {
    Slot* slot = findSlot(arrow);
    if (!slot || !slot->unplaced) return;  // already in a tree: it stays where it is
    // Ownership passes to the parent, but the caller's raw pointer stays good for the positioning
    // that follows.
    parent.addOwnedChild(std::move(slot->unplaced), kArrowZ, true);
}

// The target's own picture goes before the one for the direction; an empty property counts as
// absent.
std::string TutorialPopup::fileFor(std::int32_t direction, Widget* target) const {
    if (target && target->hasProperty("tutorial_file")) {
        std::string file = target->getPropertyOr("tutorial_file", "");
        if (!file.empty()) return file;
    }
    return arrowFileFor(direction);
}

void TutorialPopup::showAtRect(const std::string& arrowName, const std::string& textKey, std::int32_t direction,
                               const ofRectangle& rect, const ofPoint& extra, Widget* target) {
    TutorialArrow* arrow = getArrow(arrowName);
    // The arrow is hidden rather than left alone, since an arrow of this name may still be visible
    // from an earlier call.
    if (target && target->hasProperty("tut_no_show")) {
        arrow->setVisible(false);
        return;
    }
    // Callers pass the all-zero rectangle when they found nothing to point at.
    if (rectsEqual(rect, ofRectangle(0, 0, 0, 0))) {
        arrow->setVisible(false);
        return;
    }
    const ofPoint shift = tutorialDirectionShift(direction, rect.width, rect.height);
    setArrowFile(*arrow, fileFor(direction, target));
    const ofPoint tutOffset = tutOffsetOf(target);
    loadPending(*arrow);
    arrow->setText(true, textKey);
    arrow->setOffset(extra + tutOffset);

    Widget* layout = tutorialCurrentLayout(m_host);
    // Without a layout the arrow waits in its slot with picture and text set, and a later call can
    // place it.
    if (!layout) return;
    Widget* parent = layout;
    if (Widget* area = layout->findChild("animated_area", true)) {
        if (!tutorialLayoutsAreLandscape(m_host)) {
            // The area must cover the rest of a portrait screen for the arrow inside it to show.
            Widget* above = area->getParent();
            // The z value also shows that the area was moved before, so this happens once per
            // area. Its parent is fetched first because detaching loses it.
            if (above && area->getZ() != kAreaZ) {
                area->detachFromParent();
                above->addChild(area, kAreaZ, true);
            }
        }
        parent = area;
    }
    place(arrow, *parent);
    arrow->willAppear();
    // For the rectangle (100, 200, 220, 110), direction left and no offsets: centre (210, 255)
    // plus shift (100, 0) gives (310, 255), 10 inside the right edge at 320.
    arrow->setPosition(rectCenter(rect) + arrow->offset() + shift);
    arrow->setVisible(true);
}

void TutorialPopup::showAtWidget(const std::string& arrowName, const std::string& textKey, std::int32_t direction,
                                 Widget* widget, const ofPoint& extra) {
    // Fetched before the null test, so that a missing widget hides the arrow already shown under
    // this name.
    TutorialArrow* arrow = getArrow(arrowName);
    if (!widget) {
        arrow->setVisible(false);
        return;
    }
    // The widget goes along as the target, so its properties for picture, offset and hiding apply
    // too.
    showAtRect(arrowName, textKey, direction, screenRectOf(*widget), extra, widget);
}

void TutorialPopup::showAtWidgetByProperty(const std::string& arrowName, const std::string& textKey, Widget* widget,
                                           const ofPoint& extra) {
    // Unlike showAtWidget, a null widget leaves an existing arrow of this name as it is.
    if (!widget) return;
    ofLogError("TutorialPopup") << "arrowId: " << arrowName;
    ofLogError("TutorialPopup") << "target: " << widget->getName();
    // A widget without the property is pointed at with the left arrow.
    const std::int32_t direction = tutorialDirectionFromName(widget->getPropertyOr("tutorial_direction", ""));
    showAtWidget(arrowName, textKey, direction, widget, extra);
}

// Makes the arrow a child of the widget, so its position is relative to the widget and not to the
// screen. An arrow that is already placed keeps its parent.
void TutorialPopup::attachToWidget(const std::string& arrowName, const std::string& textKey, std::int32_t direction,
                                   Widget* widget, const ofPoint& extra) {
    TutorialArrow* arrow = getArrow(arrowName);
    if (!widget) {
        arrow->setVisible(false);
        return;
    }
    if (widget->hasProperty("tut_no_show")) {
        arrow->setVisible(false);
        return;
    }
    // The picture follows the caller's direction, the placement the target's own.
    setArrowFile(*arrow, fileFor(direction, widget));
    if (widget->hasProperty("tutorial_direction"))
        direction = tutorialDirectionFromName(widget->getPropertyOr("tutorial_direction", ""));
    loadPending(*arrow);
    // An 80 by 44 widget at (300, 600) with direction down: the centre relative to its corner is
    // (40, 22), the shift (0, -20), so without offsets the arrow stands at (40, 2).
    const ofRectangle rect = screenRectOf(*widget);
    const ofPoint shift = tutorialDirectionShift(direction, rect.width, rect.height);
    const ofPoint tutOffset = tutOffsetOf(widget);
    arrow->setText(true, textKey);
    place(arrow, *widget);
    arrow->willAppear();
    // Relative to the widget's top-left corner; the offset is whatever an earlier placement left.
    arrow->setPosition(rectCenter(rect) + extra + tutOffset - ofPoint(rect.x, rect.y, 0) + arrow->offset() + shift);
    arrow->setVisible(true);
}
