// The portrait panel state machine: layouts of the group list and the columns, the eleven
// transitions and their interpolation.

#include <algorithm>
#include <cmath>

#include "GameFlow/GameFlow.h"
#include "core/Command.h"
#include "core/Installed.h"
#include "core/KEvent.h"
#include "game/Game.h"
#include "core/IAppInterface.h"
#include "render/ElementImagesManager2.h"
#include "render/ScreenScaler.h"
#include "screens/main/GroupImagesManager.h"
#include "screens/main/LayoutGroups.h"
#include "screens/main/PortraitGeometry.h"
#include "ui/WidgetHost.h"

namespace {

void sendInteraction(Widget* sender) {
    KEvent event("e_user_interaction", toEventParam(sender), "{}");
    ::widgetEvents(sender ? sender->host() : nullptr).sendEvent(&event);
}

void playSound(const char* name) {
    if (IAppInterface* ui = IAppInterface::instance()) ui->playSound(name);
}

// Not clamped: t is expected between 0 and 1, as interpolate provides it. From 100 to 300 at t
// 0.25 gives 150.
float lerp(float from, float to, float t) { return from + t * (to - from); }

// Blends rectangle, scale and alpha; rotation is left alone. Just the x scale is read, so the
// widgets are taken to be scaled evenly.
void interpolateWidget(Widget& widget, const Widget& from, const Widget& to, float t) {
    const ofRectangle a = from.getRect(), b = to.getRect();
    widget.setRect(ofRectangle(lerp(a.x, b.x, t), lerp(a.y, b.y, t), lerp(a.width, b.width, t),
                               lerp(a.height, b.height, t)));
    widget.setScale(lerp(from.getTransform().scale().x, to.getTransform().scale().x, t));
    widget.setAlpha(lerp(from.getAlpha(), to.getAlpha(), t));
}

}  // namespace

// The scale applies to the group cells alone; element cells keep their full size, which is why
// fillPanel can ask with 1.0. A manager that is not installed leaves its cells at their defaults.
LayoutGroups::Cells LayoutGroups::cellsFor(float scale) const {
    Cells cells;
    if (const GroupImagesManager* groups = groupImagesOf(*this)) {
        cells.groupW = portrait::scaledCell(groups->groupPictureSize.x, scale);
        cells.groupH = portrait::scaledCell(groups->groupPictureSize.y, scale);
    }
    if (const ElementImagesManager2* elements = Installed<ElementImagesManager2>::get()) {
        cells.elementW = static_cast<int>(elements->elementSize.x);
        cells.elementH = static_cast<int>(elements->elementSize.y);
    }
    return cells;
}

// The set removes duplicates and gives a sorted order, so grids built from the same groups put a
// group in the same cell time after time.
std::vector<std::string> LayoutGroups::groupNames() {
    std::set<std::string> groups;
    updateGroups(groups);
    return std::vector<std::string>(groups.begin(), groups.end());
}

void LayoutGroups::placePicture(PictureMap& map, const std::string& group, const ofRectangle& rect) {
    // Made and shown before it joins a panel: its effects and halo come through this screen's host.
    auto picture = makeForTree<GroupImage>(group, "", groupImagesOf(*this));
    picture->setShowText(true);
    picture->setRect(rect);
    picture->setShowHalo(true);
    picture->ensurePressEffects();
    picture->willAppear();
    map[group] = std::move(picture);
}

// Builds the list as it looks with no column open, which is why the given panels are emptied as
// well. A null panel is left untouched: transition4To1 passes two, since it fills both columns
// itself afterwards.
void LayoutGroups::buildGroupGrid(PictureMap& map, GroupPanel* panelA, GroupPanel* panelB) {
    if (panelA) panelA->clear();
    if (panelB) panelB->clear();
    map.clear();
    const std::vector<std::string> names = groupNames();
    const int n = static_cast<int>(names.size());
    // The number of groups decides the scale, the scale decides the cell size, and both go into
    // the rectangles.
    const Cells cells = cellsFor(portrait::fullGridScale(n).scale);
    const auto rects = portrait::fullGridRects(n, cells.groupW, cells.groupH, m_fieldRect);
    for (int i = 0; i < n; ++i) placePicture(map, names[static_cast<std::size_t>(i)], rects[static_cast<std::size_t>(i)]);
    updateButtonVisibility();
}

// The list beside an open column. Side 0 goes with an open left column and side 1 with an open
// right one; the panels themselves are not touched.
void LayoutGroups::buildNarrowGrid(PictureMap& map, int side) {
    map.clear();
    const std::vector<std::string> names = groupNames();
    const int n = static_cast<int>(names.size());
    const Cells cells = cellsFor(portrait::narrowGridScale(n).scale);
    const auto rects = portrait::narrowGridRects(n, cells.groupW, cells.groupH, m_fieldRect, side);
    for (int i = 0; i < n; ++i) placePicture(map, names[static_cast<std::size_t>(i)], rects[static_cast<std::size_t>(i)]);
}

// Builds the positions the pictures fly in from on entering the screen and fly out to on leaving
// it. Like buildGroupGrid, it empties the given panels.
void LayoutGroups::buildEntryGrid(PictureMap& map, GroupPanel* panelA, GroupPanel* panelB) {
    if (panelA) panelA->clear();
    if (panelB) panelB->clear();
    map.clear();
    const std::vector<std::string> names = groupNames();
    const int n = static_cast<int>(names.size());
    const Cells cells = cellsFor(portrait::fullGridScale(n).scale);
    // The field is in design coordinates, so the screen's pixel size is converted before the two
    // are used together.
    const ofRectangle screen = ScreenScaler::instance().screenRectToDesign(
        ofRectangle(0, 0, static_cast<float>(ScreenScaler::instance().screenWidth),
                    static_cast<float>(ScreenScaler::instance().screenHeight)));
    const auto rects = portrait::entryGridRects(n, cells.groupW, cells.groupH, m_fieldRect, screen);
    for (int i = 0; i < n; ++i) {
        const std::string& group = names[static_cast<std::size_t>(i)];
        ofRectangle rect = rects[static_cast<std::size_t>(i)];
        // A picture the result screen left behind flies from where it was shown, once.
        auto initial = std::find_if(m_initialRects.begin(), m_initialRects.end(),
                                    [&](const auto& entry) { return entry.first == group; });
        if (initial != m_initialRects.end()) {
            rect = initial->second;
            m_initialRects.erase(initial);
        }
        placePicture(map, group, rect);
    }
}

// Rebuilds the entries for the group the header already names, so setPanelGroup must come first.
// Alpha and scale go to the entries, while the header takes the alpha but stays at scale 1.
// Without a game or a group the column ends up with a header and no entries.
void LayoutGroups::fillPanel(GroupPanel& panel, bool left, float alpha, float scale) {
    panel.clearEntries();
    Game* game = currentGame();
    if (game && panel.showsGroup()) {
        std::vector<Game::ElementInfo*> elements;
        game->collectGroupElements(panel.group(), false, elements);
        for (Game::ElementInfo* element : elements) {
            // Elements with a count of zero get no entry, so the column can be shorter than the
            // group's list.
            if (!element || element->count == 0) continue;
            // The panel draws it outside the tree: its caption's fonts come through this screen's host.
            auto widget = makeForTree<ElementImage>(element);
            const Cells cells = cellsFor(1.0f);
            widget->setRect(ofRectangle(0, 0, static_cast<float>(cells.elementW), static_cast<float>(cells.elementH)));
            widget->setAlpha(alpha);
            widget->setScale(scale);
            widget->willAppear();
            panel.append(element->name, std::move(widget));
        }
    }
    const Cells cells = cellsFor(1.0f);
    // Computed after the entries are appended, because the layout depends on how many there are.
    const portrait::ColumnLayout column =
        portrait::columnLayout(panel.size(), left, cells.elementW, cells.elementH, m_fieldRect);
    GroupImage& header = panel.header();
    const ScreenScaler& scaler = ScreenScaler::instance();
    const ofRectangle screen = scaler.screenRectToDesign(
        ofRectangle(0, 0, static_cast<float>(scaler.screenWidth), static_cast<float>(scaler.screenHeight)));
    // The header's picture is drawn no larger than 1.1 times its own pixels, so it stays sharp.
    constexpr float kHeaderMostMagnified = 1.1f;
    // A picture 200 pixels wide is drawn at most 220 wide here, even if the column's header area
    // is larger.
    const ofRectangle area = portrait::fitHeader(column.header, header.fullPictureSize(), kHeaderMostMagnified);
    header.setRect(portrait::headerOnScreen(area, left, screen));
    header.setScale(1.0f);
    header.setAlpha(alpha);
    header.setRotation(0);
    for (int i = 0; i < panel.size(); ++i) {
        const ofRectangle& rect = column.entries[static_cast<std::size_t>(i)];
        panel.elementAt(i)->setPosition(rect.x, rect.y);
    }
}

// The closed end of a column's animation: entries sit at their final places with alpha and scale
// 0, so they grow on the spot, while the header waits one width further out.
void LayoutGroups::hidePanel(GroupPanel& panel, bool left) {
    fillPanel(panel, left, 0.0f, 0.0f);
    GroupImage& header = panel.header();
    ofRectangle rect = header.getRect();
    // A left header at x 10 with width 120 goes to -110; a right one at x 500 goes to 620.
    rect.x += left ? -rect.width : rect.width;
    header.setRect(rect);
}

// State 4 shows no list, so this builds the end point for the pictures when the second column
// opens or closes. The named group's picture lies exactly on the panel's header, and the others
// are moved aside and made transparent. The panel must be filled before the call, because its
// header rectangle is read here.
void LayoutGroups::spreadGroups(PictureMap& map, const std::string& group, GroupPanel& panel, int side) {
    buildNarrowGrid(map, side);
    for (auto& [name, picture] : map) {
        if (name == group) {
            picture->setRect(panel.header().getRect());
            continue;
        }
        ofRectangle rect = picture->getRect();
        // Two widths away from the open column: with side 0 a picture 80 wide at x 400 goes to
        // 560, with side 1 to 240.
        rect.x += (side == 0 ? 2.0f : -2.0f) * rect.width;
        picture->setRect(rect);
        picture->setAlpha(0.0f);
    }
}

// Changes just the header. The entries still belong to the earlier group until fillPanel or
// hidePanel rebuilds them.
void LayoutGroups::setPanelGroup(GroupPanel& panel, const std::string& group) {
    panel.header().setShowText(true);  // before the group: showing it lays the name out
    panel.header().setGroup(group);
    panel.header().setShowHalo(true);
}

// --- Copies -------------------------------------------------------------------------------------------

std::unique_ptr<GroupImage> LayoutGroups::copyPicture(const GroupImage& source) {
    auto copy = source.makeForTree<GroupImage>(source.getGroup(), "", source.groupImages());
    copy->setRect(source.getRect());
    copy->setAlpha(source.getAlpha());
    copy->setRotation(source.getTransform().rotation());
    copy->setShowBadge(source.showsBadge());
    copy->setShowHalo(source.showsHalo());
    copy->setShowText(source.showsText());
    copy->willAppear();
    copy->update(0.0);
    return copy;
}

// The copies are collected aside and swapped in at the end, so the old target pictures live until
// all the new ones exist, and copying a map onto itself is harmless.
void LayoutGroups::copyPictures(PictureMap& target, const PictureMap& source) {
    PictureMap copies;
    for (const auto& [name, picture] : source) copies[name] = copyPicture(*picture);
    target.swap(copies);
}

void LayoutGroups::copyPanel(GroupPanel& target, const GroupPanel& source) {
    // Copying a panel onto itself would clear the entries it is about to read.
    if (&target == &source) return;
    target.clearEntries();
    target.header().copyFrom(source.header());
    for (const GroupPanel::Entry& entry : source.entries()) {
        const ElementImage* from = entry.widget.get();
        // An entry without a widget has nothing to make its copy from, so the target's header
        // stands in as the maker and the copy is made from the name alone.
        const Widget& maker = from ? static_cast<const Widget&>(*from) : target.header();
        auto copy = from && from->getElement() ? maker.makeForTree<ElementImage>(from->getElement())
                                               : maker.makeForTree<ElementImage>(entry.name, "");
        if (from) {
            copy->setRect(from->getRect());
            copy->setAlpha(from->getAlpha());
            copy->setRotation(from->getTransform().rotation());
            copy->setScale(from->getTransform().scale().x);
        }
        copy->willAppear();
        target.append(entry.name, std::move(copy));
    }
}

// Sets the time span and takes what is on screen as the start; the transitions then replace the
// parts of it that need exact positions. m_lastOpenedSide is reset here, so a transition that
// opens a second column must set it after this call.
void LayoutGroups::beginTransition() {
    m_transitionStart = m_clock;
    m_transitionEnd = m_clock + kTransitionMs;
    copyPictures(m_fromPictures, m_groupPictures);
    copyPanel(m_fromLeft, m_leftPanel);
    copyPanel(m_fromRight, m_rightPanel);
    m_lastOpenedSide = 0;
}

// Puts the start layout on screen and has to follow the building of the from set. The shown
// widgets are copies, so interpolate can move them while both end points stay fixed.
void LayoutGroups::showFromPicture() {
    copyPictures(m_groupPictures, m_fromPictures);
    copyPanel(m_leftPanel, m_fromLeft);
    copyPanel(m_rightPanel, m_fromRight);
    updateButtonVisibility();
}

// Drops the selection just when it lies in the column that is about to close; one in the other
// column survives the transition.
void LayoutGroups::clearSelectionIn(const GroupPanel& panel) {
    if (m_selectedPanel == &panel) deselect();
}

// --- The eleven transitions ---------------------------------------------------------------------------

void LayoutGroups::transition0To1() {
    // State 0 is the screen before entry or after leaving, 1 the full group list, 2 and 3 a narrow
    // list beside an open left or right column, and 4 both columns without a list. A transition
    // builds a from set and a to set, and interpolate moves the shown widgets between them until
    // endTransition makes the to set final.
    beginTransition();
    m_fromState = 0;
    m_toState = 1;
    buildEntryGrid(m_fromPictures, &m_fromLeft, &m_fromRight);
    buildGroupGrid(m_toPictures, &m_toLeft, &m_toRight);
    showFromPicture();
}

// Does not call showFromPicture, so the pictures already shown stay and are moved out. When it
// ends, endTransition clears the screen and asks for the back layout.
void LayoutGroups::transition1To0() {
    beginTransition();
    m_fromState = 1;
    m_toState = 0;
    buildGroupGrid(m_fromPictures, &m_fromLeft, &m_fromRight);
    buildEntryGrid(m_toPictures, &m_toLeft, &m_toRight);
    updateButtonVisibility();
}

void LayoutGroups::transition1To2(const std::string& g) {
    beginTransition();
    m_fromState = 1;
    m_toState = 2;
    buildGroupGrid(m_fromPictures, &m_fromLeft, &m_fromRight);
    // Has to follow buildGroupGrid, which clears the left panel. The shown column gets its group
    // and entries from this hidden version, so that interpolate has something to grow.
    setPanelGroup(m_fromLeft, g);
    hidePanel(m_fromLeft, true);
    buildNarrowGrid(m_toPictures, 0);
    m_toRight.clear();
    setPanelGroup(m_toLeft, g);
    fillPanel(m_toLeft, true, 1.0f, 1.0f);
    showFromPicture();
}

// Mirror image of transition1To2: the right column slides in and the list narrows to side 1.
void LayoutGroups::transition1To3(const std::string& g) {
    beginTransition();
    m_fromState = 1;
    m_toState = 3;
    buildGroupGrid(m_fromPictures, &m_fromLeft, &m_fromRight);
    setPanelGroup(m_fromRight, g);
    hidePanel(m_fromRight, false);
    buildNarrowGrid(m_toPictures, 1);
    m_toLeft.clear();
    setPanelGroup(m_toRight, g);
    fillPanel(m_toRight, false, 1.0f, 1.0f);
    showFromPicture();
}

void LayoutGroups::transition2To4(const std::string& g) {
    // The open column's group is read first, since the from and to panels are filled again by
    // name.
    const std::string a = m_leftPanel.group();
    beginTransition();
    m_fromState = 2;
    m_toState = 4;
    buildNarrowGrid(m_fromPictures, 0);
    setPanelGroup(m_fromLeft, a);
    fillPanel(m_fromLeft, true, 1.0f, 1.0f);
    setPanelGroup(m_fromRight, g);
    hidePanel(m_fromRight, false);
    setPanelGroup(m_toLeft, a);
    fillPanel(m_toLeft, true, 1.0f, 1.0f);
    setPanelGroup(m_toRight, g);
    fillPanel(m_toRight, false, 1.0f, 1.0f);
    // The to panel is already filled, as its header position is needed. The tapped group's picture
    // flies onto that spot.
    spreadGroups(m_toPictures, g, m_toRight, 0);
    // The header stays transparent at both ends, because the flying picture stands in for it.
    // endTransition then removes the pictures and makes the header visible.
    m_toRight.header().setAlpha(0.0f);
    m_lastOpenedSide = 2;
    showFromPicture();
}

// Mirror image of transition2To4: the right column stays, the new group opens on the left and the
// pictures spread to the other side.
void LayoutGroups::transition3To4(const std::string& g) {
    const std::string b = m_rightPanel.group();
    beginTransition();
    m_fromState = 3;
    m_toState = 4;
    buildNarrowGrid(m_fromPictures, 1);
    setPanelGroup(m_fromLeft, g);
    hidePanel(m_fromLeft, true);
    setPanelGroup(m_fromRight, b);
    fillPanel(m_fromRight, false, 1.0f, 1.0f);
    setPanelGroup(m_toLeft, g);
    fillPanel(m_toLeft, true, 1.0f, 1.0f);
    setPanelGroup(m_toRight, b);
    fillPanel(m_toRight, false, 1.0f, 1.0f);
    spreadGroups(m_toPictures, g, m_toLeft, 1);
    m_toLeft.header().setAlpha(0.0f);
    m_lastOpenedSide = 1;
    showFromPicture();
}

void LayoutGroups::transition4To2() {
    const std::string a = m_leftPanel.group(), b = m_rightPanel.group();
    // Done before the columns are replaced, while the selected widget can still be reached and its
    // rotation reset.
    clearSelectionIn(m_rightPanel);
    beginTransition();
    m_fromState = 4;
    m_toState = 2;
    setPanelGroup(m_fromLeft, a);
    fillPanel(m_fromLeft, true, 1.0f, 1.0f);
    setPanelGroup(m_fromRight, b);
    fillPanel(m_fromRight, false, 1.0f, 1.0f);
    // In state 4 the list is empty, so the start positions of the pictures are built from scratch.
    // showFromPicture then puts them on screen, and interpolate, which walks the shown pictures,
    // finds them there.
    spreadGroups(m_fromPictures, b, m_fromRight, 0);
    m_fromRight.header().setAlpha(0.0f);
    buildNarrowGrid(m_toPictures, 0);
    setPanelGroup(m_toLeft, a);
    fillPanel(m_toLeft, true, 1.0f, 1.0f);
    setPanelGroup(m_toRight, b);
    hidePanel(m_toRight, false);
    showFromPicture();
}

// Mirror image of transition4To2: the left column closes and the right one stays open beside the
// list.
void LayoutGroups::transition4To3() {
    const std::string a = m_leftPanel.group(), b = m_rightPanel.group();
    clearSelectionIn(m_leftPanel);
    beginTransition();
    m_fromState = 4;
    m_toState = 3;
    setPanelGroup(m_fromLeft, a);
    fillPanel(m_fromLeft, true, 1.0f, 1.0f);
    setPanelGroup(m_fromRight, b);
    fillPanel(m_fromRight, false, 1.0f, 1.0f);
    spreadGroups(m_fromPictures, a, m_fromLeft, 1);
    m_fromLeft.header().setAlpha(0.0f);
    buildNarrowGrid(m_toPictures, 1);
    setPanelGroup(m_toLeft, a);
    hidePanel(m_toLeft, true);
    setPanelGroup(m_toRight, b);
    fillPanel(m_toRight, false, 1.0f, 1.0f);
    showFromPicture();
}

void LayoutGroups::transition2To1() {
    const std::string a = m_leftPanel.group();
    clearSelectionIn(m_leftPanel);
    beginTransition();
    m_fromState = 2;
    m_toState = 1;
    buildNarrowGrid(m_fromPictures, 0);
    setPanelGroup(m_fromLeft, a);
    fillPanel(m_fromLeft, true, 1.0f, 1.0f);
    m_fromRight.clear();
    // The left panel is passed as null because the next two lines set it up as the hidden end of
    // the closing column.
    buildGroupGrid(m_toPictures, nullptr, &m_toRight);
    setPanelGroup(m_toLeft, a);
    hidePanel(m_toLeft, true);
    showFromPicture();
}

// Mirror image of transition2To1 for the right column.
void LayoutGroups::transition3To1() {
    const std::string b = m_rightPanel.group();
    clearSelectionIn(m_rightPanel);
    beginTransition();
    m_fromState = 3;
    m_toState = 1;
    buildNarrowGrid(m_fromPictures, 1);
    m_fromLeft.clear();
    setPanelGroup(m_fromRight, b);
    fillPanel(m_fromRight, false, 1.0f, 1.0f);
    buildGroupGrid(m_toPictures, &m_toLeft, nullptr);
    setPanelGroup(m_toRight, b);
    hidePanel(m_toRight, false);
    showFromPicture();
}

void LayoutGroups::transition4To1() {
    const std::string a = m_leftPanel.group(), b = m_rightPanel.group();
    // Both columns close, so no selection can survive.
    deselect();
    beginTransition();
    m_fromState = 4;
    m_toState = 1;
    setPanelGroup(m_fromLeft, a);
    fillPanel(m_fromLeft, true, 1.0f, 1.0f);
    setPanelGroup(m_fromRight, b);
    fillPanel(m_fromRight, false, 1.0f, 1.0f);
    // One group can be spread from a header, and it is the left one; the right column's picture
    // starts off to the side and fades in with the rest.
    spreadGroups(m_fromPictures, a, m_fromLeft, 1);
    buildGroupGrid(m_toPictures, nullptr, nullptr);
    setPanelGroup(m_toLeft, a);
    hidePanel(m_toLeft, true);
    setPanelGroup(m_toRight, b);
    hidePanel(m_toRight, false);
    showFromPicture();
}

// --- Opening and closing --------------------------------------------------------------------------------

void LayoutGroups::openGroup(const std::string& group, bool leftHalf) {
    sendInteraction(this);
    if (Game* game = currentGame()) game->clearNewInGroup(group);
    // The tapped half matters just in state 1. With one column open the new group takes the free
    // side, and in states 0 and 4 nothing moves, though the sound still plays.
    switch (m_panelState) {
        case 1:
            if (leftHalf) transition1To2(group);
            else transition1To3(group);
            break;
        case 2:
            transition2To4(group);
            break;
        case 3:
            transition3To4(group);
            break;
        default:
            break;
    }
    playSound("group_open");
}

void LayoutGroups::closeLeftGroup() {
    sendInteraction(this);
    // The left column is open in states 2 and 4 alone; in the other states there is nothing to
    // close.
    if (m_panelState == 2) transition2To1();
    else if (m_panelState == 4) transition4To3();
    playSound("group_close");
}

void LayoutGroups::closeRightGroup() {
    sendInteraction(this);
    if (m_panelState == 3) transition3To1();
    else if (m_panelState == 4) transition4To2();
    playSound("group_close");
}

// Takes one step towards the wanted pair; endTransition calls it again through runPendingRequests.
// From state 4 with A and B to the pair C and D the steps are: close A, close B, open C on the
// left, open D on the right, and then the request is cleared.
void LayoutGroups::openPendingGroups() {
    // The binding copies the pair, so the names stay valid after m_pendingGroups is cleared or
    // changed.
    const auto [g1, g2] = m_pendingGroups;
    const std::string a = m_leftPanel.group(), b = m_rightPanel.group();
    switch (m_panelState) {
        case 1:
            transition1To2(g1);
            break;
        case 2:
            if (a == g1) {
                // A request for a single group is complete as soon as the left column shows it.
                if (g2.empty()) m_pendingGroups = {};
                else transition2To4(g2);
            } else if (a == g2) {
                transition2To4(g1);
            } else {
                transition2To1();
            }
            break;
        case 3:
            if (b == g1) transition3To4(g2);
            else if (b == g2) transition3To4(g1);
            else transition3To1();
            break;
        case 4:
            // Either order counts as done, because a group already open on the right stays there
            // and its partner opens on the left. Otherwise a left column nobody asked for closes
            // first; if the left one is wanted, the right one closes.
            if ((a == g1 && b == g2) || (a == g2 && b == g1)) m_pendingGroups = {};
            else if (a != g1 && a != g2) transition4To3();
            else transition4To2();
            break;
        default:
            break;
    }
}

// --- Frames ---------------------------------------------------------------------------------------------

void LayoutGroups::interpolate() {
    const double span = m_transitionEnd - m_transitionStart;
    // With a start of 1000 and an end of 1400, a clock at 1100 gives 0.25. The clamp catches a
    // frame that runs past the end, and an empty span counts as finished instead of dividing by
    // zero.
    const float t = span > 0 ? static_cast<float>(std::clamp((m_clock - m_transitionStart) / span, 0.0, 1.0)) : 1.0f;
    for (auto& [group, picture] : m_groupPictures) {
        auto from = m_fromPictures.find(group);
        auto to = m_toPictures.find(group);
        // A picture missing from either set has no path and stays where it is.
        if (from != m_fromPictures.end() && to != m_toPictures.end())
            interpolateWidget(*picture, *from->second, *to->second, t);
    }
    const auto column = [&](GroupPanel& shown, const GroupPanel& from, const GroupPanel& to) {
        if (!shown.showsGroup()) return;
        interpolateWidget(shown.header(), from.header(), to.header(), t);
        // The three columns can differ in length, for example when one end is an emptied panel.
        // The shortest sets the count, so no index runs past an end.
        const int n = std::min({shown.size(), from.size(), to.size()});
        for (int i = 0; i < n; ++i) interpolateWidget(*shown.elementAt(i), *from.elementAt(i), *to.elementAt(i), t);
    };
    column(m_leftPanel, m_fromLeft, m_toLeft);
    column(m_rightPanel, m_fromRight, m_toRight);
}

// Makes the to set the screen's real content, whatever the last interpolated frame showed, then
// removes what the new state does not show, repairs the selection and starts the next pending
// step.
void LayoutGroups::endTransition() {
    sendNamedEvent(widgetEvents(), "event_group_layout_changed", toEventParam(static_cast<Widget*>(this)), 0);
    // Cleared before runPendingRequests at the end of this method, which may begin a new
    // transition and set new times.
    m_transitionStart = m_transitionEnd = 0;
    m_panelState = m_toState;
    copyPictures(m_groupPictures, m_toPictures);
    copyPanel(m_leftPanel, m_toLeft);
    copyPanel(m_rightPanel, m_toRight);
    // A closed column was kept until now just as the end point of its animation; it is emptied
    // here so that it no longer shows a group.
    switch (m_panelState) {
        case 0:
            m_groupPictures.clear();
            m_leftPanel.clear();
            m_rightPanel.clear();
            widgetCommands().dispatch(Command("layout", {"back"}, ""));
            break;
        case 1:
            m_leftPanel.clear();
            m_rightPanel.clear();
            break;
        case 2:
            m_rightPanel.clear();
            break;
        case 3:
            m_leftPanel.clear();
            break;
        case 4:
            // The group picture has reached the header's place. Removing the pictures and making
            // both headers opaque hands over without a visible change.
            m_groupPictures.clear();
            m_leftPanel.header().setAlpha(1.0f);
            m_rightPanel.header().setAlpha(1.0f);
            break;
        default:
            break;
    }
    // Entries were rebuilt: a selection points at the same name in the new column.
    if (m_selectedPanel) {
        // An element selected at index 2 moves to index 3 if a new one was inserted before it; a
        // name that is gone from the column ends the selection.
        const int index = m_selectedPanel->indexOf(m_selectedName);
        if (index < 0) deselect();
        else m_selectedIndex = index;
    }
    // Needs the new state and the rebuilt columns, because both decide which step comes next.
    runPendingRequests();
    updateButtonVisibility();
}

// Works in a fixed order: groups first, then a waiting reaction, then a waiting click. A click
// remains pending when a reaction runs in the same call.
void LayoutGroups::runPendingRequests() {
    if (!m_pendingGroups.first.empty() || !m_pendingGroups.second.empty()) {
        openPendingGroups();
        // Once the requested groups are shown, the reaction or the click waiting for them follows
        // now: no further transition would end to carry it out.
        if (isTransitionRunning() || !m_pendingGroups.first.empty() || !m_pendingGroups.second.empty()) return;
    }
    // The two elements are expected in different columns, so the reaction waits until both columns
    // are open.
    if (!m_pendingReaction.first.empty() && !m_pendingReaction.second.empty() && m_panelState == 4) {
        const auto [first, second] = m_pendingReaction;
        // Taken off the list before react runs, so the request is carried out once.
        m_pendingReaction = {};
        // The pair may stand in either order; the column holding the first element decides which
        // one is asked for the second. An element found in neither column gets a negative index,
        // and react drops the pair.
        if (m_leftPanel.indexOf(first) >= 0)
            react(&m_leftPanel, m_leftPanel.indexOf(first), &m_rightPanel, m_rightPanel.indexOf(second));
        else
            react(&m_rightPanel, m_rightPanel.indexOf(first), &m_leftPanel, m_leftPanel.indexOf(second));
        return;
    }
    if (!m_pendingClick.empty()) {
        // Copied, because the member is cleared before the name is looked up. A name in neither
        // column is dropped without a click.
        const std::string name = m_pendingClick;
        m_pendingClick.clear();
        if (m_leftPanel.indexOf(name) >= 0) clickElement(&m_leftPanel, m_leftPanel.indexOf(name));
        else if (m_rightPanel.indexOf(name) >= 0) clickElement(&m_rightPanel, m_rightPanel.indexOf(name));
    }
}
