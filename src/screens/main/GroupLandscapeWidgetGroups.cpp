/*
 * Shows one picture button per opened group of the current game and lays them out on a grid read
 * from a layout variant. Two name lists drive it: refreshGroups reads m_groupNames from the game,
 * while m_shownGroupNames records the names the current pictures were built from, index for index.
 * When the pane appears, the names are read and the pictures are rebuilt if the lists differ;
 * arrangeChildren gives picture i the cell numbered i. A click goes to the delegate, and the open
 * and close animations move these same pictures through m_effects.
 */
#include "screens/main/GroupLandscapeWidgetGroups.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "GameFlow/GameFlow.h"
#include "anim/base/EffectorChain.h"
#include "core/Installed.h"
#include "screens/main/BaseGroupLandscapeGameWidget.h"
#include "screens/main/GroupImagesManager.h"
#include "screens/main/GroupImage.h"
#include "screens/main/LandscapeEffects.h"
#include "ui/WidgetHost.h"

GroupLandscapeWidgetGroups::GroupLandscapeWidgetGroups() { m_layoutSource.setLayoutFile(kLayoutSource); }

GroupLandscapeWidgetGroups::~GroupLandscapeWidgetGroups() {
    // The pictures are children as well as owned here, so they are deleted while the Widget base
    // is still whole.
    deleteGroupImages();
    if (EventManager::exists()) EventManager::instance().removeListenerFromAll(this);
}

void GroupLandscapeWidgetGroups::willAppear() {
    setNeedsArrange();
    Widget::willAppear();
    // The cell layout is never attached: it finds its file through this pane's host.
    m_layoutSource.setHost(host());
    m_layoutSource.willAppear();
    refreshGroups();
    // An unchanged list keeps the existing pictures. The comparison needs refreshGroups to have
    // run first.
    if (m_groupNames != m_shownGroupNames) rebuildGroupImages();
}

void GroupLandscapeWidgetGroups::didDisappear() {
    widgetEvents().removeListenerFromAll(this);
    Widget::didDisappear();
}

void GroupLandscapeWidgetGroups::update(double dtMs) {
    m_effects.update(dtMs);
    Widget::update(dtMs);
    if (m_groupNames != m_shownGroupNames) setNeedsArrange();
}

// The order of getOpenedGroups becomes the picture order, and so decides which cell a group gets.
// Without a running game the list ends up empty.
void GroupLandscapeWidgetGroups::refreshGroups() {
    m_groupNames.clear();
    GameFlow* flow = widgetGameFlow();
    Game* game = flow ? flow->getCurrentGame() : nullptr;
    if (!game) return;
    for (const auto& entry : game->getOpenedGroups()) m_groupNames.push_back(entry.first);
}

void GroupLandscapeWidgetGroups::deleteGroupImages() {
    // The list is emptied before the first delete, so code reached from a picture's destructor
    // finds no half-deleted entries in m_pictures.
    const std::vector<KButton*> pictures = std::move(m_pictures);
    m_pictures.clear();
    for (KButton* picture : pictures) delete picture;
}

void GroupLandscapeWidgetGroups::rebuildGroupImages() {
    // A group animation begun before the pane came back (a hint opening its group from another
    // page) still drives the old pictures: it ends at once, leaving the grid as it would have.
    for (int i = 0; i < 16 && !m_effects.isFinished(); ++i) m_effects.update(1e9);
    // The loop above stops after 16 updates even if an effect never finishes. Whatever is left
    // must be dropped here, before the pictures it points to are deleted.
    m_effects.clear();
    deleteGroupImages();
    for (const std::string& name : m_groupNames) {
        KButton* picture = landscape::makeGroupPicture(name, "", groupImagesOf(*this), *this);
        picture->ensurePressEffects();
        picture->willAppear();
        addChild(picture, 100, true);
        m_pictures.push_back(picture);
        picture->setDelegate(this);
    }
    m_shownGroupNames = m_groupNames;
}

bool GroupLandscapeWidgetGroups::readCellNumber(const std::string& name, unsigned long& out) {
    if (name.empty()) {
        out = 0;
        return true;
    }
    const char* begin = name.c_str();
    char* end = nullptr;
    // strtoul sets errno only on failure, so an old ERANGE would otherwise reject a good number.
    // "12" gives 12, while "12a" stops at the 'a' and is refused with out untouched.
    errno = 0;
    const unsigned long value = std::strtoul(begin, &end, 10);
    if (end == begin || *end != '\0' || errno == ERANGE) return false;
    out = value;
    return true;
}

// Example: cells reaching column 2 and row 1 make a 3 x 2 grid. In 900 x 600 with 400 x 200
// pictures, sx is 300 / 400 = 0.75 and sy is 1.5, cut to 1, so s is 0.75. Cells become 300 x 150,
// offsetX is 0 and offsetY is (600 - 300) / 2 = 150.
GroupGridGeometry GroupLandscapeWidgetGroups::layOut(const Widget& variant, float width, float height,
                                                     float baseWidth, float baseHeight,
                                                     std::map<unsigned long, ofPoint>& cells) {
    cells.clear();
    float maxX = 0, maxY = 0;
    for (const Widget* child : variant.getChildren()) {
        unsigned long k = 0;
        if (!child || !readCellNumber(child->getName(), k)) continue;
        const ofRectangle r = child->getRect();
        // A repeated number does not replace the first cell, but its position still counts towards
        // the grid's size below.
        if (!cells.count(k)) cells[k] = ofPoint(r.x, r.y, 0);
        maxX = std::max(maxX, r.x);
        maxY = std::max(maxY, r.y);
    }
    GroupGridGeometry g;
    g.cols = static_cast<int>(maxX) + 1;
    g.rows = static_cast<int>(maxY) + 1;
    // A picture size not known yet would divide by zero: such a grid keeps the pictures' scale.
    float sx = baseWidth > 0 ? (width / static_cast<float>(g.cols)) / baseWidth : 1.0f;
    float sy = baseHeight > 0 ? (height / static_cast<float>(g.rows)) / baseHeight : 1.0f;
    // One factor serves both axes, so the pictures keep their proportions.
    const float s = std::min(std::min(sx, 1.0f), std::min(sy, 1.0f));
    g.cellWidth = baseWidth * s;
    g.cellHeight = baseHeight * s;
    g.offsetX = (width - g.cellWidth * static_cast<float>(g.cols)) * 0.5f;
    g.offsetY = (height - g.cellHeight * static_cast<float>(g.rows)) * 0.5f;
    return g;
}

void GroupLandscapeWidgetGroups::arrangeChildren() {
    // The variant is named by the number of groups: five groups look for "5". Without one, nothing
    // is moved.
    Widget* variant = m_layoutSource.findChild(std::to_string(m_groupNames.size()), false);
    if (!variant) return;
    float bw = 0, bh = 0;
    if (GroupImagesManager* groups = groupImagesOf(*this)) {
        bw = static_cast<float>(static_cast<int>(groups->groupPictureSize.x));
        bh = static_cast<float>(static_cast<int>(groups->groupPictureSize.y));
    }
    std::map<unsigned long, ofPoint> cells;
    const ofRectangle bounds = getBounds();
    m_geometry = layOut(*variant, bounds.width, bounds.height, bw, bh, cells);
    for (std::size_t i = 0; i < m_pictures.size(); ++i) {
        const auto cell = cells.find(i);
        if (cell == cells.end()) continue;  // a variant without this index leaves the picture alone
        m_pictures[i]->setRect({cell->second.x * m_geometry.cellWidth + m_geometry.offsetX,
                                cell->second.y * m_geometry.cellHeight + m_geometry.offsetY, m_geometry.cellWidth,
                                m_geometry.cellHeight});
        // An opening animation leaves the other pictures collapsed and at alpha 0, so placing them
        // also has to make them visible and opaque again.
        m_pictures[i]->setVisible(true);
        m_pictures[i]->setAlpha(1);
    }
    Widget::arrangeChildren();
}

void GroupLandscapeWidgetGroups::buttonClicked(KButton* button) {
    // Clicks are ignored while m_effects holds anything, so a second group cannot be opened from
    // here in the middle of an animation.
    if (!m_effects.empty() || !m_delegate) return;
    for (std::size_t i = 0; i < m_pictures.size() && i < m_shownGroupNames.size(); ++i)
        if (m_pictures[i] == button) {
            m_delegate->openGroup(this, m_shownGroupNames[i], false);
            return;
        }
}

void GroupLandscapeWidgetGroups::animateGroupOpen(const std::string& group, const ofRectangle& target,
                                                  const double& durationMs, const double& delayMs) {
    if (m_groupNames != m_shownGroupNames) arrangeChildren();
    const double d = durationMs;
    auto* chain = new EffectorChain();
    chain->add(landscape::setVisible(this, true, delayMs));
    auto* together = new EffectorGroup();
    for (std::size_t i = 0; i < m_pictures.size() && i < m_shownGroupNames.size(); ++i) {
        KButton* picture = m_pictures[i];
        // The resting rectangle is read before any effect runs; it is the start of the flight or
        // the place to collapse in.
        const ofRectangle own = picture->getRect();
        if (m_shownGroupNames[i] == group) {
            together->add(landscape::rect(picture, own, target, d), true);
            picture->setAlpha(1);
        } else {
            together->add(landscape::rect(picture, own, landscape::centreOf(own), 0), true);
            together->add(landscape::alpha(picture, 1, 0, d), true);
            together->add(landscape::alpha(this, 1, 0, d), true);
        }
    }
    chain->add(together);
    chain->add(landscape::setVisible(this, false));
    // The fades may have left the pane itself at alpha 0. It is restored after hiding, so the next
    // showing starts opaque without a flash now.
    chain->add(landscape::alpha(this, 0, 1, 0));
    m_effects.add(chain, true);
    landscape::playEffectSound("group_open");
}

void GroupLandscapeWidgetGroups::animateGroupClose(const std::string& group, const ofRectangle& source,
                                                   const double& durationMs) {
    // Opening left the pictures flown away or collapsed. They must be back in their cells before
    // getRect is read below, because that rectangle is where each one ends.
    arrangeChildren();
    const double d = durationMs;
    m_effects.add(landscape::setVisible(this, true), true);
    for (std::size_t i = 0; i < m_pictures.size() && i < m_shownGroupNames.size(); ++i) {
        KButton* picture = m_pictures[i];
        const ofRectangle own = picture->getRect();
        if (m_shownGroupNames[i] == group) {
            m_effects.add(landscape::rect(picture, source, own, d), true);
            picture->setAlpha(1);
        } else {
            m_effects.add(landscape::rect(picture, landscape::centreOf(own), own, d), true);
            m_effects.add(landscape::alpha(picture, 0, 1, d), true);
        }
    }
}
