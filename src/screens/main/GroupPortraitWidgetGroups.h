#pragma once
// The opened groups of the current game as a block of group pictures, for the portrait form. The
// arrangement comes from layout files, one per alignment (attributes "left", "right", "middle"):
// the file's root holds one variant per number of groups, named by that number, whose children
// named "0", "1" ... give each picture's column and row (their frame's x and y) and whose scale
// gives the cell scale. The attribute "column" (left, right or middle; default left) chooses the
// file and where the block sits in the grid. A click on a picture sends "closed_group_pressed".
// Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ui/KButton.h"
#include "ui/Widget.h"

class GroupImage;

class GroupPortraitWidgetGroups : public Widget, public KButtonDelegate {
public:
    enum Column : std::int32_t { kLeft = 0, kRight = 1, kMiddle = 2 };

    GroupPortraitWidgetGroups();
    ~GroupPortraitWidgetGroups() override;

    void loadFromXml(const std::string& filePath, const TiXmlElement* element) override;
    void willAppear() override;
    void didDisappear() override;
    void arrangeChildren() override;
    void buttonClicked(KButton* button) override;

    void setColumn(std::int32_t column) { m_column = column; }
    std::int32_t getColumn() const { return m_column; }
    const std::vector<std::string>& groupNames() const { return m_groupNames; }
    const std::vector<std::string>& shownGroupNames() const { return m_shownGroupNames; }
    const std::vector<GroupImage*>& pictures() const { return m_pictures; }
    Widget& container() { return m_container; }

private:
    std::map<std::int32_t, std::unique_ptr<Widget>> m_columns;  // arrangement holders, never drawn
    std::vector<std::string> m_groupNames;
    std::vector<std::string> m_shownGroupNames;
    std::vector<GroupImage*> m_pictures;  // children of the container, which owns them
    Widget m_container;
    std::int32_t m_column = kLeft;
};
