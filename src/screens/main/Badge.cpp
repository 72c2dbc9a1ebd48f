/*
 * Shows a count as one of the pictures listed in the layout. Whether the number comes from an
 * event, a recount of games or gained progress, it ends in setCount, which swaps the picture and
 * gives the previous one back to the ImageManager. The shared state is m_shownIndex, the file
 * whose image is held, or -1 for none. Appearing empties the badge, so the subclasses call
 * Badge::willAppear first and set their own count afterwards.
 */
#include "screens/main/Badge.h"

#include <cstdlib>
#include <tinyxml.h>

#include "GameFlow/GameFlow.h"
#include "core/EventPayload.h"
#include "core/Installed.h"
#include "core/StringUtils.h"
#include "core/XmlUtils.h"
#include "game/Game.h"
#include "render/ImageManager.h"
#include "render/ScalingImage.h"
#include "ui/WidgetHost.h"

std::uint32_t progressPercent(std::pair<int, int> doneAndTotal) {
    // Negative numbers must stop here, since the casts below would turn them into huge unsigned
    // values.
    if (doneAndTotal.second <= 0 || doneAndTotal.first <= 0) return 0;
    // Rounds down: 2 of 3 gives 200 / 3 = 66. More done than the total gives over 100.
    return static_cast<std::uint32_t>(doneAndTotal.first) * 100u / static_cast<std::uint32_t>(doneAndTotal.second);
}

Badge::~Badge() {
    if (EventManager::exists()) EventManager::instance().removeListenerFromAll(this);
    releaseShown();
}

void Badge::loadFromXml(const std::string& filePath, const TiXmlElement* element) {
    Widget::loadFromXml(filePath, element);
    split(m_eventNames, xmlAttrString(element, "events", ""), ";, ", true);
    m_imageFiles.clear();
    for (const TiXmlElement* file = element ? element->FirstChildElement("File") : nullptr; file;
         file = file->NextSiblingElement("File")) {
        const char* text = file->GetText();
        // An empty File takes no place in the list: with the second of three empty, a count of 2
        // shows the third one's image.
        if (text && *text) m_imageFiles.emplace_back(text);
    }
}

// Gives back the held image but leaves the widget's picture alone, so a caller that lives on must
// call setImage next.
void Badge::releaseShown() {
    if (m_shownIndex >= 0 && m_shownIndex < static_cast<std::int32_t>(m_imageFiles.size()))
        if (ImageManager* images = Installed<ImageManager>::get()) images->releaseImage(m_imageFiles[m_shownIndex]);
    m_shownIndex = -1;
}

void Badge::setCount(std::int32_t count) {
    // Without images there is nothing to show for any count.
    if (count <= 0 || m_imageFiles.empty()) {
        releaseShown();
        setImage(nullptr);
        return;
    }
    const std::int32_t last = static_cast<std::int32_t>(m_imageFiles.size()) - 1;
    // With three files, a count of 1 gives index 0, 3 gives 2, and 7 is held at 2.
    const std::int32_t index = count - 1 > last ? last : count - 1;
    if (index == m_shownIndex) return;
    releaseShown();
    m_shownIndex = index;
    ImageManager* images = Installed<ImageManager>::get();
    ScalingImage* image = images ? images->getImage(m_imageFiles[index]) : nullptr;
    setImage(image);
    // Only a badge without a width or height takes the image's size; a size from the layout stays.
    if (image && (getRect().width == 0 || getRect().height == 0)) {
        ofRectangle size = getRect();
        size.width = image->getWidth();
        size.height = image->getHeight();
        setSize(size);
    }
}

void Badge::willAppear() {
    Widget::willAppear();
    releaseShown();
    setImage(nullptr);
    for (const std::string& name : m_eventNames) widgetEvents().addListener(name, this);
}

void Badge::didDisappear() {
    widgetEvents().removeListenerFromAll(this);
    Widget::didDisappear();
}

bool Badge::onEvent(Event* event) {
    if (const std::int32_t* count = eventNumber(event)) setCount(*count);
    return false;
}

void EpisodeBadge::loadFromXml(const std::string& filePath, const TiXmlElement* element) {
    Badge::loadFromXml(filePath, element);
    m_gameType = xmlAttrString(element, "game_type", "");
}

void EpisodeBadge::willAppear() {
    Badge::willAppear();
    recount();
}

bool EpisodeBadge::onEvent(Event* /*event*/) {
    recount();
    return false;
}

void EpisodeBadge::recount() {
    GameFlow* flow = widgetGameFlow();
    // Without a game type or a flow the shown count is left as it was.
    if (m_gameType.empty() || !flow) return;
    std::int32_t count = 0;
    for (const auto& entry : flow->getGames()) {
        Game* game = entry.second.get();
        if (!game || game->getGameType() != m_gameType || !game->hasProperty("new")) continue;
        if (std::atoi(game->getPropertyOr("new", "0").c_str()) != 0) ++count;
    }
    setCount(count);
}

std::int32_t QuestProgressBadge::gainedTens(std::uint32_t percent, std::int32_t lastViewed) {
    // Subtracts as signed numbers, so 47 after 20 gives 2, and 15 after 20 gives 0 instead of
    // wrapping round.
    return (static_cast<std::int32_t>(percent) - lastViewed) / 10;
}

void QuestProgressBadge::willAppear() {
    Badge::willAppear();
    GameFlow* flow = widgetGameFlow();
    Game* game = flow ? flow->getCurrentGame() : nullptr;
    if (!game) return;
    const std::uint32_t percent = progressPercent(game->getProgress(false, false, false));
    const std::int32_t last = std::atoi(game->getPropertyOr("last_viewed_progress", "0").c_str());
    const std::int32_t tens = gainedTens(percent, last);
    setCount(tens);
    setVisible(tens > 0);
    // The badge may have just been shown, hidden or resized, which can move its siblings.
    if (Widget* parent = getParent()) parent->arrangeChildren();
}
