#pragma once
// The small counter picture on a button: one of its prepared images ("File" children in order),
// the first for a count of one, the last for that many and more, nothing for 0 or less. A Badge
// takes its count from its events ("events", a NumberEvent each); EpisodeBadge counts the new
// games of its "game_type"; QuestProgressBadge shows how many tens of percent the current game
// has gained since the player last viewed its progress. Layout tags "Badge", "EpisodeBadge",
// "QuestProgressBadge". Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "core/Event.h"
#include "ui/KImage.h"

class Badge : public KImage, public EventListener {
public:
    ~Badge() override;

    // The widget's own loader (not the image's), then "events" and the "File" children.
    void loadFromXml(const std::string& filePath, const TiXmlElement* element) override;
    void willAppear() override;
    void didDisappear() override;
    bool onEvent(Event* event) override;

    void setCount(std::int32_t count);

    std::int32_t getShownIndex() const { return m_shownIndex; }
    const std::vector<std::string>& getImageFiles() const { return m_imageFiles; }
    const std::vector<std::string>& getEventNames() const { return m_eventNames; }

private:
    void releaseShown();

    std::vector<std::string> m_imageFiles;
    std::int32_t m_shownIndex = -1;
    std::vector<std::string> m_eventNames;
};

class EpisodeBadge : public Badge {
public:
    void loadFromXml(const std::string& filePath, const TiXmlElement* element) override;
    void willAppear() override;
    // Any of its events recounts.
    bool onEvent(Event* event) override;
    void recount();

private:
    std::string m_gameType;
};

class QuestProgressBadge : public Badge {
public:
    void willAppear() override;
    // Tens of percent gained: (percent - last viewed) / 10, truncated toward zero.
    static std::int32_t gainedTens(std::uint32_t percent, std::int32_t lastViewed);
};

// done * 100 / total in whole numbers, 0 for a total of 0 (or less).
std::uint32_t progressPercent(std::pair<int, int> doneAndTotal);
