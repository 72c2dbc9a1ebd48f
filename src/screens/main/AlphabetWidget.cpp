/*
 * Shows the opened elements as rows of icons under letter headers, with an index of buttons that
 * scroll to them. buildLines collects and groups the elements, then creates headers and
 * AlphabetLine rows and fills the index through updateIndex. The n-th header and the index button
 * named n belong together, which buttonClicked relies on when it counts headers. m_items points at
 * the icons inside the rows, so clearItems empties both together. For pointer input, mouseDragged
 * decides once per press whether the list scrolls or the pressed icon is dragged, and icon events
 * go on to the element delegate.
 */
#include "screens/main/AlphabetWidget.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <map>

#include "GameFlow/GameFlow.h"
#include "core/AlphabetTable.h"
#include "core/Command.h"
#include "core/Event.h"
#include "core/Factory.h"
#include "core/Installed.h"
#include "core/Localization.h"
#include "core/SortOrder.h"
#include "core/StringUtils.h"
#include "core/Utf8.h"
#include "core/IAppInterface.h"
#include "kit/ofUtils.h"
#include "platform/host/CrtRand.h"
#include "render/ElementImagesManager2.h"
#include "screens/main/ElementImage.h"
#include "ui/Label.h"
#include "ui/WidgetHost.h"

#include <tinyxml.h>

#include <cmath>

namespace {

std::string firstCharacter(const std::string& text) {
    if (text.empty()) return {};
    // The lead byte gives the length, at least 1 so that a bad byte still yields something, and at
    // most what is left of the text.
    const auto n = static_cast<std::size_t>(std::max(1, utf8SequenceLength(static_cast<unsigned char>(text[0]))));
    return text.substr(0, std::min(n, text.size()));
}

// Goes through the list's coordinates so that a widget and an icon end up in the same space and
// can be intersected. The size is passed on unchanged.
ofRectangle boundsIn(Widget* widget, Widget* list, Widget* content) {
    const ofRectangle b = widget->getBounds();
    const ofPoint inList = Widget::convertPointTo(ofPoint(b.x, b.y, 0), widget, list);
    const ofPoint inContent = Widget::convertPointFrom(inList, content, list);
    return {inContent.x, inContent.y, b.width, b.height};
}

Label* firstLabel(Widget* widget) {
    for (Widget* child : widget->getChildren())
        if (auto* label = dynamic_cast<Label*>(child)) return label;
    return nullptr;
}

}  // namespace

// Rectangles {0,0,10,10} and {6,4,10,10} give {6,4,4,6}. Ones that merely touch give a zero width
// or height, so their area is 0 just as for separate ones.
ofRectangle intersectRects(const ofRectangle& a, const ofRectangle& b) {
    const float left = std::max(a.x, b.x), top = std::max(a.y, b.y);
    const float right = std::min(a.x + a.width, b.x + b.width), bottom = std::min(a.y + a.height, b.y + b.height);
    if (right < left || bottom < top) return {0, 0, 0, 0};
    return {left, top, right - left, bottom - top};
}

// Returns milliseconds. A bare number counts as seconds: "1.5" and "1.5s" give 1500, "250ms" gives
// 250. A missing text or an unknown unit gives 100, an empty text 0. The unit must match exactly,
// so "2 s" with a space also gives 100.
double parseDuration(const char* text) {
    if (!text) return 100.0;
    if (!*text) return 0.0;
    char* end = nullptr;
    const double value = static_cast<float>(std::strtod(text, &end));
    const std::string unit = end ? end : "";
    if (unit.empty() || unit == "s") return value * 1000.0;
    if (unit == "ms") return value;
    return 100.0;
}

// --- The row ----------------------------------------------------------------------------------

bool AlphabetLine::addElement(Game::ElementInfo* element, std::vector<ElementImage*>& items) {
    float cell = 0;
    if (ElementImagesManager2* pictures = Installed<ElementImagesManager2>::get()) cell = pictures->elementSize.x;
    // Checked before anything is created, so a refusal leaves the row as it was. In a list 300
    // wide with cells and icons of 70, the fourth icon fits (210 + 70) and the fifth does not (280
    // + 70).
    if (m_owner && m_owner->getBounds().width < getBounds().width + cell) return false;
    auto* icon = new ElementImage(element, element ? element->name : std::string());
    icon->setDelegate(m_owner);
    icon->setOwned(true);
    // The vector and the row hold the same pointer, so the vector must not be used once the rows
    // are gone.
    items.push_back(icon);
    addChild(icon, 100, true);
    icon->update(0);
    // Widens the row at once, because the next call measures the room left from its width.
    fitSizeToChildren(false);
    return true;
}

// Places the children side by side from x 0 and takes the tallest as the height. The row's own
// position goes back to 0, 0 as well, so rows have to be lined up by the list after they are
// filled.
bool AlphabetLine::fitSizeToChildren(bool /*visibleOnly*/) {
    float x = 0, height = 0;
    for (Widget* child : getChildren()) {
        if (!child) continue;
        child->setPosition(x, 0);
        x += child->getRect().width;
        height = std::max(height, child->getRect().height);
    }
    setRect({0, 0, x, height});
    return true;
}

// --- The list ---------------------------------------------------------------------------------

void AlphabetWidget::loadFromXml(const std::string& filePath, const TiXmlElement* element) {
    ScrollView::loadFromXml(filePath, element);
    if (!element) return;
    if (const char* v = element->Attribute("header_class")) m_headerClass = v;
    if (const char* v = element->Attribute("header_xml")) m_headerXml = resolveRelativePath(filePath, v);
    // Only the presence of the attribute counts; its value is not read.
    if (element->Attribute("sound")) m_buttonSound = "select_alphabetical_tab";
    if (const char* v = element->Attribute("header_label")) m_headerLabel = v;
    if (const char* v = element->Attribute("index_label_xml")) m_indexLabelXml = v;
    if (const TiXmlElement* command = element->FirstChildElement("Command")) {
        // A Command without cmd leaves the name empty, and sendItemCommand then sends nothing.
        m_commandName = command->Attribute("cmd") ? command->Attribute("cmd") : "";
        m_commandHandler = command->Attribute("handler") ? command->Attribute("handler") : "";
    }
}

void AlphabetWidget::willAppear() {
    // The elements are collected anew at each appearance, so those opened while the list was away
    // are included.
    buildLines();
    ScrollView::willAppear();
}

void AlphabetWidget::didDisappear() {
    clearItems();
    ScrollView::didDisappear();
}

void AlphabetWidget::clearItems() {
    content().removeAllChildren();
    m_items.clear();
}

void AlphabetWidget::rebuild() {
    clearItems();
    buildLines();
    fitSizeToChildren(false);  // the scroll view lines the headers and rows up
    // Sent after the layout, so listeners find the finished list.
    Event event("e_alphabet_rebuild", toEventParam(this), 0);
    widgetEvents().sendEvent(&event);
}

Game::ElementMap AlphabetWidget::collectElements() {
    // A set source replaces the game altogether. Without either, the map is empty and so is the
    // list.
    if (m_elementSource) return m_elementSource();
    GameFlow* flow = widgetGameFlow();
    Game* game = flow ? flow->getCurrentGame() : nullptr;
    return game ? game->getOpenedElements() : Game::ElementMap();
}

void AlphabetWidget::sendItemCommand(const std::string& name) {
    if (m_commandName.empty()) return;
    Command command(m_commandName, {name}, m_commandHandler);
    widgetCommands().dispatch(command);
}

// Groups the elements by sort key, orders the groups and the names in them, then adds a header and
// as many rows as needed for each group. When the order is not lexical, every key is empty, so all
// elements fall into one group without header or index entry.
void AlphabetWidget::buildLines() {
    clearItems();
    // All index entries start hidden and updateIndex shows the ones in use, so buttons left from a
    // longer list do not stay visible.
    if (m_indexWidget)
        for (Widget* child : m_indexWidget->getChildren()) child->setVisible(false);
    const Localization* localization = mainLocalization();
    static const SortOrder byteOrder;
    const SortOrder& order = localization ? localization->sortOrder() : byteOrder;
    const bool lexical = order.isLexical();

    struct Group {
        std::string key, indexLetter, header;
        std::vector<std::pair<std::string, Game::ElementInfo*>> entries;  // mapped name, element
    };
    std::vector<Group> groups;
    for (const auto& [name, element] : collectElements()) {
        const std::string display = localization ? localization->localize(name) : name;
        const std::string mapped = localization ? alphabetSortKey(*localization, display) : display;
        const std::string key = lexical ? order.makeKey(mapped) : std::string();
        // Two keys are equal when neither sorts before the other, so different spellings can share
        // a group.
        auto group = std::find_if(groups.begin(), groups.end(), [&](const Group& g) {
            return !order.less(g.key, key) && !order.less(key, g.key);
        });
        if (group == groups.end()) {
            groups.push_back({key, "", "", {}});
            // push_back may move the groups, so the iterator is taken afresh.
            group = groups.end() - 1;
        }
        // The same text twice is one entry; names merely equal to the alphabet are all listed.
        const bool present = std::any_of(group->entries.begin(), group->entries.end(),
                                         [&](const auto& e) { return e.first == mapped; });
        if (!present) group->entries.emplace_back(mapped, element);
        // Taken from the shown name, not the mapped one. If E and É share a key, the header reads
        // "E, É", while the index, with room for one letter, falls back to the key.
        const std::string letter = firstCharacter(display);
        if (group->indexLetter.empty())
            group->indexLetter = letter;
        else if (group->indexLetter != letter)
            group->indexLetter = key;
        if (group->header.empty())
            group->header = letter;
        else if (group->header.find(letter) == std::string::npos)
            group->header += ", " + letter;
    }
    // Must come before the numbering below, since the counter gives the groups their index buttons
    // in alphabetical order.
    std::stable_sort(groups.begin(), groups.end(), [&](const Group& a, const Group& b) { return order.less(a.key, b.key); });
    int counter = 0;
    for (Group& group : groups) {
        std::stable_sort(group.entries.begin(), group.entries.end(),
                         [&](const auto& a, const auto& b) { return order.less(a.first, b.first); });
        if (lexical) {
            Widget* header = nullptr;
            {
                HostLoan loan(host());  // loaded before it is attached
                header = Factory::createOrDefault<Widget>(m_headerClass).release();
            }
            // buttonClicked recognises headers by this layout file, so they need it for more than
            // their looks.
            header->setLayoutFile(m_headerXml);
            header->loadPendingLayoutFile();
            // The label may be the header itself or a widget inside it; if neither is a Label, the
            // text is left as laid out.
            Widget* labelWidget = m_headerLabel == header->getName() ? header : header->findChild(m_headerLabel, false);
            if (auto* label = dynamic_cast<Label*>(labelWidget)) label->setText(false, group.header);
            header->setOwned(true);
            header->willAppear();
            addChild(header, 100, false);
            updateIndex(++counter, group.indexLetter);
        }
        AlphabetLine* line = nullptr;
        for (const auto& entry : group.entries) {
            // Stays on the current row while the icon fits. A refusal, or the start of a group,
            // falls through to a new row, so groups never share one.
            if (line && line->addElement(entry.second, m_items)) continue;
            line = new AlphabetLine();
            // Set before the first addElement, which takes both the available width and the icons'
            // delegate from the owner.
            line->setOwner(this);
            line->setOwned(true);
            addChild(line, 100, false);
            line->addElement(entry.second, m_items);
            line->willAppear();
        }
    }
    // Stable, so headers and rows of equal z keep the order in which they were added; otherwise
    // rows could part from their header.
    std::stable_sort(content().getChildren().begin(), content().getChildren().end(),
                     [](const Widget* a, const Widget* b) { return a && b && a->getZ() < b->getZ(); });
}

// Button names count from 1. Once the groups outnumber the buttons, there is no button to label
// and the last one is marked instead.
void AlphabetWidget::updateIndex(int counter, const std::string& letter) {
    if (!m_indexWidget) return;
    auto* button = dynamic_cast<KButton*>(m_indexWidget->findChild(std::to_string(counter), false));
    if (button) {
        button->setClickSoundOverride(m_buttonSound);
        button->setVisible(true);
        Label* label = firstLabel(button);
        // The label is made on first use and found again by later builds, which only change its
        // text.
        if (!label) {
            label = button->makeForTree<Label>().release();  // loaded before it is attached
            label->setLayoutFile(m_indexLabelXml);
            label->loadPendingLayoutFile();
            label->setOwned(true);
            button->addChild(label, 0, true);
        }
        label->setText(false, letter);
        return;
    }
    KButton* last = nullptr;
    for (Widget* child : m_indexWidget->getChildren())
        if (auto* b = dynamic_cast<KButton*>(child)) last = b;
    Label* label = last ? firstLabel(last) : nullptr;
    if (!label) return;
    const std::string text = label->getText();
    // Marks a single letter once: "W" becomes "W..", and the next surplus group finds more than
    // one character and leaves it.
    if (!text.empty() && firstCharacter(text) == text) label->setText(false, text + "..");
}

void AlphabetWidget::elementPressed(BaseElementImage* icon, const ofPoint& point) {
    if (!m_elementDelegate) return;
    // elementDragged needs this to take out the scrolling since the press.
    m_pressContentY = content().getRect().y;
    m_elementDelegate->elementPressed(icon, point);
}

bool AlphabetWidget::mousePressed(const ofPoint& point) {
    const bool taken = ScrollView::mousePressed(point);
    m_pressLocal = toLocal(point);
    // The base class goes first because isPending describes the press it has just handled. Without
    // a delegate an icon cannot be dragged, so the list just scrolls.
    m_pressMove = taken && isPending() && m_elementDelegate ? PressMove::Undecided : PressMove::Scroll;
    return taken;
}

void AlphabetWidget::mouseDragged(const ofPoint& point) {
    const ofPoint local = toLocal(point);
    if (m_pressMove == PressMove::Undecided) {
        const float along = std::fabs(isHorizontal() && !isVertical() ? local.x - m_pressLocal.x : local.y - m_pressLocal.y);
        const float across = std::fabs(isHorizontal() && !isVertical() ? local.y - m_pressLocal.y : local.x - m_pressLocal.x);
        // In a vertical list a move of 5 sideways and 3 down drags the icon, while 4 and 4
        // scrolls. No movement leaves the choice open; once made, it holds until the release.
        if (across > along) m_pressMove = PressMove::Element;
        else if (along > 0) m_pressMove = PressMove::Scroll;
    }
    // The pressed icon keeps the pointer: the scroll view would take it at the first move along.
    if (m_pressMove == PressMove::Element || m_pressMove == PressMove::Undecided) {
        content().mouseDragged(local);
        return;
    }
    ScrollView::mouseDragged(point);
}

bool AlphabetWidget::mouseReleased(const ofPoint& point) {
    m_pressMove = PressMove::Scroll;
    return ScrollView::mouseReleased(point);
}

void AlphabetWidget::elementDragged(BaseElementImage* icon, const ofPoint& point) {
    if (!m_elementDelegate) return;
    // If the content was at y -100 on the press and is at -140 now, the delegate gets y - 40.
    m_elementDelegate->elementDragged(icon, ofPoint(point.x, point.y + (content().getRect().y - m_pressContentY), 0));
}

void AlphabetWidget::elementReleased(BaseElementImage* icon, const ofPoint& point) {
    if (m_elementDelegate) m_elementDelegate->elementReleased(icon, point);
    if (!icon) return;
    const ofRectangle b = icon->getBounds();
    // The point is compared with 0 and the icon's size, so it is in the icon's own coordinates. A
    // release outside or exactly on the edge sends no command.
    if (point.x > 0 && point.x < b.width && point.y > 0 && point.y < b.height) sendItemCommand(icon->getName());
}

void AlphabetWidget::buttonClicked(KButton* button) {
    if (!button) return;
    const std::string& name = button->getName();
    char* end = nullptr;
    errno = 0;
    const unsigned long n = std::strtoul(name.c_str(), &end, 10);
    // The whole name has to be a number: "", "12a" and values out of range are ignored. "0" passes
    // but matches no header, as the count below starts at 1.
    if (name.empty() || *end != '\0' || errno == ERANGE) return;
    unsigned long seen = 0;
    for (Widget* child : content().getChildren()) {
        if (!child || child->getLayoutFile() != m_headerXml) continue;
        if (++seen != n) continue;
        scrollToChild(child);
        if (IAppInterface* ui = IAppInterface::instance())
            ui->playSound("encyclopedia_sorting_slide_" + std::to_string(host::crtRand() % 2));
        return;
    }
}

ElementImage* AlphabetWidget::getRandomItem() const {
    if (m_items.empty()) return nullptr;
    // Every item alike: the integer part of [0, count) (the last item was nearly never drawn
    // from [0, count - 1]).
    const auto k = static_cast<std::size_t>(ofRandom(0.0f, static_cast<float>(m_items.size())));
    return m_items[std::min(k, m_items.size() - 1)];
}

// Picks the visible icon with the largest overlap; on a tie the earlier one stays, and a mere
// touch does not count. cover gets the share of the icon that is covered, 0.5 for 40 x 80 of an 80
// x 80 icon. It is written only when an icon is found, so the caller has to initialise it.
ElementImage* AlphabetWidget::findItemUnder(Widget* widget, float* cover) {
    if (!widget) return nullptr;
    const ofRectangle a = boundsIn(widget, this, &content());
    float best = 0;
    ElementImage* result = nullptr;
    for (ElementImage* icon : m_items) {
        if (!icon || !icon->isVisible()) continue;
        const ofRectangle e = boundsIn(icon, this, &content());
        const ofRectangle hit = intersectRects(a, e);
        const float area = hit.width * hit.height;
        if (area > best) {
            best = area;
            result = icon;
            if (cover) *cover = e.width * e.height > 0 ? area / (e.width * e.height) : 0;
        }
    }
    return result;
}
