/*
 * Builds a block of group pictures for the current game from a layout chosen by alignment and by
 * number of groups. loadFromXml sets up one layout holder per alignment, willAppear loads the
 * holders and reads the group names, and arrangeChildren makes the pictures afresh inside
 * m_container. Clicks on the pictures leave as a named event.
 */
#include "screens/main/GroupPortraitWidgetGroups.h"

#include <tinyxml.h>

#include <cctype>
#include <cmath>

#include "GameFlow/GameFlow.h"
#include "core/Installed.h"
#include "core/StringUtils.h"
#include "game/Game.h"
#include "screens/main/GroupImage.h"
#include "screens/main/GroupImagesManager.h"
#include "ui/WidgetHost.h"

namespace {

bool isWholeNumber(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    // At most nine digits means at most 999999999, so the std::stoul in arrangeChildren cannot
    // overflow.
    return text.size() < 10;
}

}  // namespace

GroupPortraitWidgetGroups::GroupPortraitWidgetGroups() : m_container("groups") {}

GroupPortraitWidgetGroups::~GroupPortraitWidgetGroups() {
    // The container is a member and is destroyed before the Widget base, which must not be left
    // with a pointer to it as a child.
    m_container.detachFromParent();
    m_container.removeAllChildren();
}

void GroupPortraitWidgetGroups::loadFromXml(const std::string& filePath, const TiXmlElement* element) {
    Widget::loadFromXml(filePath, element);
    if (!element) return;
    const struct {
        const char* attribute;
        std::int32_t key;
    } files[] = {{"left", kLeft}, {"middle", kMiddle}, {"right", kRight}};
    for (const auto& file : files) {
        const char* name = element->Attribute(file.attribute);
        if (!name || !*name) continue;
        std::unique_ptr<Widget>& column = m_columns[file.key];
        // A second load reuses the holder and only changes its file. A missing or empty attribute
        // leaves that alignment as it was.
        if (!column) column = std::make_unique<Widget>();
        column->setLayoutFile(resolveRelativePath(filePath, name));
    }
    if (const char* column = element->Attribute("column")) {
        const std::string choice = column;
        // Unknown text reads as left; without the attribute, m_column keeps its value.
        m_column = choice == "right" ? kRight : choice == "middle" ? kMiddle : kLeft;
    }
}

void GroupPortraitWidgetGroups::willAppear() {
    // didDisappear detaches the container, so each appearance has to attach it again.
    if (!m_container.getParent()) addChild(&m_container, 0, true);
    setNeedsArrange();
    Widget::willAppear();
    // The column layouts are never attached: they find their files through this widget's host.
    for (auto& entry : m_columns) {
        entry.second->setHost(host());
        entry.second->willAppear();
    }
    // The names are read only here, so a group opened while the widget is up joins the block at
    // the next appearance.
    m_groupNames.clear();
    GameFlow* flow = widgetGameFlow();
    if (Game* game = flow ? flow->findGame(flow->getCurrentGameName()) : nullptr)
        for (const auto& entry : game->getOpenedGroups()) m_groupNames.push_back(entry.first);
}

void GroupPortraitWidgetGroups::didDisappear() {
    m_container.detachFromParent();
    Widget::didDisappear();
    for (auto& entry : m_columns) entry.second->didDisappear();
}

void GroupPortraitWidgetGroups::buttonClicked(KButton* button) {
    if (auto* picture = dynamic_cast<GroupImage*>(button))
        sendNamedEvent(widgetEvents(), "closed_group_pressed", toEventParam(static_cast<Widget*>(this)),
                       toEventParam(static_cast<Widget*>(picture)));
}

void GroupPortraitWidgetGroups::arrangeChildren() {
    Widget::arrangeChildren();
    auto column = m_columns.find(m_column);
    if (column == m_columns.end()) return;
    Widget* variant = column->second->findChild(std::to_string(m_groupNames.size()), false);
    if (!variant) return;
    float maxW = 0, maxH = 0;
    if (const GroupImagesManager* groups = groupImagesOf(*this)) {
        maxW = std::trunc(groups->groupPictureSize.x);
        maxH = std::trunc(groups->groupPictureSize.y);
    }
    std::map<std::size_t, ofRectangle> cells;
    for (Widget* child : variant->getChildren()) {
        if (!child || !isWholeNumber(child->getName())) continue;
        // emplace keeps the first cell when two children share a number.
        cells.emplace(static_cast<std::size_t>(std::stoul(child->getName())), child->getRect());
    }
    const float scale = variant->getTransform().scale().x;
    // Example: a variant scale of 0.5 and 200 x 160 pictures give 100 x 80 cells, so a child at
    // column 1, row 2 puts its picture at (100, 160).
    const float cellW = scale * maxW, cellH = scale * maxH;
    for (GroupImage* picture : m_pictures) m_container.removeChild(picture);
    m_pictures.clear();
    for (std::size_t i = 0; i < m_groupNames.size(); ++i) {
        auto cell = cells.find(i);
        // Placing stops at the first missing number: with cells 0, 1 and 3, only the first two
        // groups get pictures.
        if (cell == cells.end()) break;
        auto picture = makeForTree<GroupImage>(m_groupNames[i], "", groupImagesOf(*this));  // shown before it is attached
        picture->setShowText(true);
        picture->willAppear();
        picture->setRect(ofRectangle(cell->second.x * cellW, cell->second.y * cellH, cellW, cellH));
        picture->setDelegate(this);
        GroupImage* placed = picture.get();
        if (m_container.addOwnedChild(std::move(picture), 100, true)) m_pictures.push_back(placed);
    }
    m_container.fitSizeToChildren(false);
    m_shownGroupNames = m_groupNames;
    m_container.setAnchor(m_column == kLeft ? 0x221 : m_column == kRight ? 0x223 : 0x222);
    // The container's size and anchor have changed since the call at the top, so the base arranges
    // once more.
    Widget::arrangeChildren();
}
