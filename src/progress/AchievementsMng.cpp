/*
 * Keeps the achievement records and decides when one is completed. Definitions are loaded first
 * and the saved progress is laid over them; after that, bus events and a timer drive the changes.
 * Some events complete an achievement directly, others run a checker object that gets this manager
 * to work on. Completion marks the record, tells the bus, posts it, notifies the player and saves.
 * The last text read or accepted for saving is remembered, so an unchanged state is not written
 * again.
 */
#include "progress/AchievementsMng.h"

#include <tinyxml.h>

#include <cmath>
#include <cstdint>

#include "GameFlow/GameFlow.h"
#include "core/Config.h"
#include "core/Device.h"
#include "core/QueuedSave.h"
#include "core/EventNames.h"
#include "core/Factory.h"
#include "core/SavePath.h"
#include "core/XmlUtils.h"
#include "core/IApplication.h"
#include "core/INotificationManager.h"
#include "kit/ofLog.h"
#include "kit/ofxXmlSettings.h"
#include "online/social/ShareTexts.h"
#include "online/social/SocialTaskQueue.h"
#include "progress/IAchievementsChecker.h"

namespace {

constexpr float kTimerSeconds = 5.0f;
constexpr unsigned kDiscoveriesInARow = 5;
constexpr char kDiscoveriesAchievement[] = "701332";

// Earned again each time: the steps into the later main episodes.
bool isRearmed(const std::string& id) {
    return id == "go_to_main_game_2" || id == "go_to_main_game_3" || id == "go_to_main_game_4";
}

// Without an application the bare name is used as the path.
std::string dataPath(const std::string& name) {
    IApplication* app = IApplication::instance();
    return app ? app->getDataPath(name) : name;
}

}  // namespace

AchievementsMng::AchievementsMng(Factory* checkers, GameFlow* flow) : m_checkers(checkers), m_flow(flow) {
    // The records are loaded before the manager joins the bus and the timer, so the first event or
    // tick already finds them.
    load();
    EventManager& bus = EventManager::instance();
    for (const char* name : {kEventCheckAchievement, kManaSubtracted, kEventInappBuy, kEventStepNextEpisode,
                             kEventElementDiscovered, kEventElementReactionFailed})
        bus.addListener(name, this);
    IApplication* app = IApplication::instance();
    if (SchedulerTime* scheduler = app ? app->getScheduler() : nullptr) scheduler->schedule(this, kTimerSeconds, -1);
}

AchievementsMng::~AchievementsMng() = default;  // the bases leave the bus, the timer and the registry

void AchievementsMng::load() {
    // The order matters: loadSave only fills records that already exist, so with no definitions
    // loaded it would skip every saved entry. Announcing comes last, when each record has its
    // saved state; it covers unearned records too.
    loadDefinitions();
    loadSave();
    for (auto& [id, record] : m_achievements) announce(*record);
}

void AchievementsMng::loadDefinitions() {
    const std::string path = dataPath(kAchievementsFile);
    std::string text;
    Device* device = getDevice();
    // A failure here or in the parsing below leaves the map as it was, which is empty on both the
    // first load and a reload.
    if (!device || !device->readDataFile(path, text)) {
        ofLogError("Achievements") << "cannot read " << path << "; no achievements";
        return;
    }
    TiXmlDocument document;
    ofxParseXmlText(document, text);
    const TiXmlElement* root = document.RootElement();
    if (document.Error() || !root) {
        ofLogError("Achievements") << path << " is not XML (line " << document.ErrorRow() << "): "
                                   << document.ErrorDesc() << "; no achievements";
        return;
    }
    for (const TiXmlElement* e = root->FirstChildElement("Achievement"); e; e = e->NextSiblingElement("Achievement")) {
        auto record = std::make_unique<Achievement>();
        record->name = xmlAttrString(e, "name", "");
        record->desc = xmlAttrString(e, "desc", "");
        record->image = xmlAttrString(e, "image", "");
        record->points = xmlAttrInt(e, "points", 0);
        record->openfeintid = xmlAttrString(e, "openfeintid", "");
        // The id is copied first because the record is moved from in the next statement.
        const std::string id = record->openfeintid;
        m_achievements[id] = std::move(record);  // a later definition of the id replaces the earlier
    }
}

void AchievementsMng::loadSave() {
    m_savedText.clear();
    const std::string path = getSavePath(kAchievementsSaveFile);
    Device* device = getDevice();
    std::string text;
    if (!device || !device->readDocumentFile(path, text)) return;  // a first start: nothing earned yet
    // Remembered before parsing, so it matches the file even when that is not valid XML; the next
    // save then compares against it and replaces the file if the text differs.
    m_savedText = text;
    TiXmlDocument document;
    ofxParseXmlText(document, text);
    const TiXmlElement* root = document.RootElement();
    if (document.Error() || !root) {
        ofLogError("Achievements") << path << " is not XML (line " << document.ErrorRow() << "): "
                                   << document.ErrorDesc() << "; progress starts afresh";
        return;
    }
    bool changed = false;
    for (const TiXmlElement* e = root->FirstChildElement("Achievement"); e; e = e->NextSiblingElement("Achievement")) {
        Achievement* record = find(xmlAttrString(e, "openfeintid", ""));
        // Saved progress for an id that is no longer defined is ignored, and it drops out of the
        // file with the next write, which lists only the loaded records.
        if (!record) continue;
        record->done = xmlAttrInt(e, "done", 0) != 0;
        record->animationComplete = xmlAttrInt(e, "animationComplete", 0) != 0;
        record->dt = xmlAttrInt(e, "dt", 0);
        if (record->done && !record->animationComplete) {
            // earned but never shown (the program ended first): shown now, once
            record->animationComplete = true;
            notify(*record);
            changed = true;
        }
    }
    // Written at once, so the notification is not repeated at the next start.
    if (changed) save();
}

void AchievementsMng::announce(Achievement& record) {
    // with an empty name, so the statistics do not count what was earned in an earlier run
    std::string name;
    name.swap(record.name);
    // The event carries a pointer to the record itself, so the real name goes back only after the
    // send has returned.
    sendNamedEvent(kEventAchievement, toEventParam(this), toEventParam(&record));
    record.name.swap(name);
}

// Unlike announce, this sends the records with their names in place, and only the earned ones.
void AchievementsMng::announceDone() {
    for (auto& [id, record] : m_achievements)
        if (record->done) sendNamedEvent(kEventAchievement, toEventParam(this), toEventParam(record.get()));
}

// The pointer belongs to the map and is valid until reload, which destroys every record; keep the
// id for longer use.
Achievement* AchievementsMng::find(const std::string& openfeintid) const {
    auto it = m_achievements.find(openfeintid);
    return it == m_achievements.end() ? nullptr : it->second.get();
}

void AchievementsMng::notify(const Achievement& record) {
    IApplication* app = IApplication::instance();
    if (INotificationManager* log = app ? app->getNotificationManager() : nullptr)
        log->addClickNotification(record.name, record.image, "layout", "Achievements");
}

void AchievementsMng::complete(const std::string& openfeintid, int delaySeconds) {
    Achievement* record = find(openfeintid);
    // Unknown ids and achievements already earned end here, so callers may ask again without a
    // second event, post or notification.
    if (!record || record->done) return;
    if (delaySeconds != 0) {
        // Another delayed call before the completion overwrites the remaining time and so starts
        // the wait anew.
        record->dt = delaySeconds;  // the timer completes it; saved with the next save
        return;
    }
    // Set before the event goes out, so listeners see the record as earned and a nested call for
    // the same id returns at once.
    record->done = true;
    sendNamedEvent(kEventAchievement, toEventParam(this), toEventParam(record));
    postOpenGraphAchievement(openfeintid, SocialTaskQueue::instance());
    notify(*record);
    if (isRearmed(openfeintid)) {
        // Cleared only after the event, the post and the notification. The save therefore holds
        // the record as not earned, and the next step into that episode completes it again.
        record->done = false;
        record->animationComplete = false;
    } else {
        record->animationComplete = true;
    }
    save();
}

void AchievementsMng::runChecker(const std::string& text, const Game::ElementMap& opened,
                                 const std::set<std::string>& openedGroups) {
    // A new checker is made for each check and destroyed at the end of it, so it keeps nothing of
    // its own between checks. The factory given to the constructor is preferred over the global
    // one.
    std::unique_ptr<IAchievementsChecker> checker =
        Factory::create<IAchievementsChecker>("achievements_checker", m_checkers ? *m_checkers : Factory::instance());
    if (!checker) {
        ofLogError("Achievements") << "no \"achievements_checker\" class; the check is skipped";
        return;
    }
    checker->check(*this, text, opened, openedGroups);
    // A delay set by the checker is not saved by complete itself; this call writes it.
    save();
}

void AchievementsMng::resetAll() {
    for (auto& [id, record] : m_achievements) {
        // With done cleared, complete no longer returns early for these records, so they can be
        // earned again.
        record->done = false;
        record->animationComplete = false;
    }
    save();
}

std::string AchievementsMng::buildSaveText() const {
    // Writes the same four attributes that loadSave reads; a new one has to be added in both
    // places.
    TiXmlElement root("Achievements");
    for (const auto& [id, record] : m_achievements) {
        TiXmlElement e("Achievement");
        e.SetAttribute("done", record->done ? 1 : 0);
        e.SetAttribute("animationComplete", record->animationComplete ? 1 : 0);
        e.SetAttribute("openfeintid", record->openfeintid);
        e.SetAttribute("dt", record->dt);
        root.InsertEndChild(e);
    }
    TiXmlPrinter printer;
    printer.SetIndent("\t");
    printer.SetLineBreak("\n");
    root.Accept(&printer);
    return printer.Str();
}

void AchievementsMng::save() {
    const std::string text = buildSaveText();
    const std::string path = getSavePath(kAchievementsSaveFile);
    // Asked first, because a failed earlier write means the remembered text is not in the file.
    // Emptying it makes the comparison below differ, as the built text always has at least the
    // root element.
    if (!m_saveFile.settle()) {
        ofLogError("Achievements") << "cannot write " << path << "; trying again";
        m_savedText.clear();
    }
    if (text == m_savedText) return;
    if (!m_saveFile.save(path, text)) {
        // The remembered text keeps its old value here, so the next call does not take the new
        // state for saved.
        ofLogError("Achievements") << "cannot write " << path << "; tried again at the next change";
        return;
    }
    m_savedText = text;
}

void AchievementsMng::reload() {
    m_achievements.clear();
    load();
}

bool AchievementsMng::onEvent(Event* event) {
    if (!event) return false;
    GameFlow* flow = gameFlow();
    // The current game's found elements and groups, taken only for the events that run the checker:
    // the manager hears every event of the bus, and most of them need neither.
    const auto check = [this, flow](const std::string& text) {
        Game* game = flow ? flow->getCurrentGame() : nullptr;
        Game::ElementMap opened;
        std::set<std::string> groups;
        // Without a current game the checker still runs, with no elements and no groups.
        if (game) {
            opened = game->getOpenedElements();
            for (const auto& [name, group] : game->getOpenedGroups()) groups.insert(name);
        }
        runChecker(text, opened, groups);
    };
    const std::string& name = event->name;
    if (name == kEventStepNextEpisode) {
        // A game named "main_game_2" gives "go_to_main_game_2", one of the ids that can be earned
        // again. Names without such an achievement are ignored by complete.
        if (flow) complete("go_to_" + flow->getCurrentGameName(), 0);
    } else if (name == kEventCheckAchievement) {
        const std::string* text = eventParamAs<const std::string>(event->param2);
        check(text ? *text : std::string());
    } else if (name == kManaSubtracted) {
        const std::uint32_t* amount = eventParamAs<const std::uint32_t>(event->param2);
        // An amount of 25 is passed on as "Mana,25"; an event without an amount gives "Mana,0".
        check("Mana," + std::to_string(amount ? *amount : 0u));
    } else if (name == kEventInappBuy) {
        check("Fan Club Member\n");
    } else if (name == kEventElementDiscovered) {
        if (Config* config = appConfig()) {
            // The count lives in the configuration. With 4 stored, this discovery makes 5 and
            // completes the achievement; later ones keep counting, but complete returns early for
            // them.
            const std::uint32_t inARow = config->getUInt(kConsequentDiscoveries) + 1;
            config->setUInt(kConsequentDiscoveries, inARow);
            if (inARow >= kDiscoveriesInARow) complete(kDiscoveriesAchievement, 0);
        }
    } else if (name == kEventElementReactionFailed) {
        // One failed reaction breaks the row, so the next discovery counts as 1 again.
        if (Config* config = appConfig()) config->setUInt(kConsequentDiscoveries, 0);
    }
    // Every event is reported as not handled, including those acted on above.
    return false;
}

void AchievementsMng::onTimer(double elapsedMs) {
    const double elapsed = elapsedMs / 1000.0;
    bool changed = false;
    for (auto& [id, record] : m_achievements) {
        // Zero means that no completion is pending.
        if (record->dt == 0) continue;
        changed = true;
        // The fraction is cut off: 12 seconds left and 5.2 elapsed give 6.8, stored as 6. After
        // two more such ticks it is 0 (6 to 0.8), and the record completes. The loop walks the map
        // meanwhile, so nothing called from it may reload the records.
        record->dt = static_cast<std::int32_t>(std::trunc(record->dt - elapsed));
        if (record->dt <= 0) {
            record->dt = 0;  // before the completion, so its save has the final record
            complete(id, 0);
        }
    }
    // Stores the remaining seconds, so a pending completion goes on after a restart. If a
    // completion above already saved this same state, the text is equal and nothing is written.
    if (changed) save();
}
