/*
 * Owns the artifact records: definitions are read from the data file, then the player's saved
 * flags are laid over them by id. The availability checks refresh every record from a table of
 * opened elements before counting what is new, and the result goes out as a number event or a
 * click notification. The last functions compare the artifacts a game's episode needs with those
 * opened and mark the game openable. The static helpers reach the game flow through the one live
 * instance and cope with there being none.
 */
#include "progress/ArtifactMng.h"

#include <tinyxml.h>

#include "GameFlow/GameFlow.h"
#include "core/Device.h"
#include "core/EventPayload.h"
#include "core/SavePath.h"
#include "core/XmlUtils.h"
#include "game/Game.h"
#include "core/IApplication.h"
#include "core/INotificationManager.h"
#include "game/LogicEpisode.h"
#include "kit/ofLog.h"
#include "kit/ofxXmlSettings.h"

ArtifactMng* ArtifactMng::s_instance = nullptr;

namespace {

std::string dataPath(const std::string& name) {
    IApplication* app = IApplication::instance();
    return app ? app->getDataPath(name) : name;
}

}  // namespace

// The definitions must come first, since loadSave only fills records that already exist. The
// instance is published last, once both steps are done.
ArtifactMng::ArtifactMng() {
    if (s_instance) return;  // another manager is live: this one stays empty
    loadDefinitions();
    loadSave();
    s_instance = this;
}

ArtifactMng::~ArtifactMng() {
    // A second manager that stayed empty must not unregister the live one when it goes.
    if (s_instance == this) s_instance = nullptr;
}

void ArtifactMng::loadDefinitions() {
    const std::string path = dataPath(kArtifactsFile);
    std::string text;
    Device* device = getDevice();
    if (!device || !device->readDataFile(path, text)) return;  // a data set without artifacts
    TiXmlDocument document;
    ofxParseXmlText(document, text);
    const TiXmlElement* root = document.RootElement();
    if (document.Error() || !root) {
        ofLogError("Artifacts") << path << " is not XML (line " << document.ErrorRow() << "): "
                                << document.ErrorDesc() << "; no artifacts";
        return;
    }
    for (const TiXmlElement* e = root->FirstChildElement("Artifact"); e; e = e->NextSiblingElement("Artifact")) {
        auto artifact = std::make_unique<Artifact>(e);
        const std::string id = artifact->id;
        if (id.empty()) {
            // Nothing could find it again (getArtifact(""), the save's records by id).
            ofLogError("Artifacts") << path << " line " << e->Row() << ": an artifact without an id; skipped";
            continue;
        }
        // The replaced record is destroyed here, which would leave pointers from getArtifact
        // dangling if this ran after screens had fetched them; the constructor runs it before
        // publishing the instance.
        m_artifacts[id] = std::move(artifact);  // a later definition of the id replaces the earlier
    }
}

Artifact* ArtifactMng::getArtifact(const std::string& id) const {
    if (id.empty()) return nullptr;
    auto it = m_artifacts.find(id);
    return it == m_artifacts.end() ? nullptr : it->second.get();
}

std::vector<std::string> ArtifactMng::getArtifactIds() const {
    std::vector<std::string> ids;
    ids.reserve(m_artifacts.size());
    for (const auto& entry : m_artifacts) ids.push_back(entry.first);
    return ids;
}

// Rewrites the whole file from memory: one "Artifact" element per record, then the string
// properties under the same root. A failed write is logged and leaves the flags in memory as they
// are.
void ArtifactMng::save() {
    TiXmlDocument document;
    TiXmlElement* root = xmlAddElement(&document, "Artifacts");
    for (const auto& [id, artifact] : m_artifacts) artifact->save(xmlAddElement(root, "Artifact"));
    StringStringProperty::save(root);
    TiXmlPrinter printer;
    printer.SetIndent("\t");
    document.Accept(&printer);
    Device* device = getDevice();
    const std::string path = getSavePath(kArtifactsSaveFile);
    if (!device || !device->writeDocumentFile(path, printer.Str()))
        ofLogError("Artifacts") << "cannot write " << path << "; tried again at the next change";
}

// A file that cannot be read or parsed returns before any record is touched. Saved ids without a
// definition are ignored, and records the file does not mention keep their current flags.
void ArtifactMng::loadSave() {
    const std::string path = getSavePath(kArtifactsSaveFile);
    Device* device = getDevice();
    std::string text;
    if (!device || !device->readDocumentFile(path, text)) return;  // a first start
    TiXmlDocument document;
    ofxParseXmlText(document, text);
    const TiXmlElement* root = document.RootElement();
    if (document.Error() || !root) {
        ofLogError("Artifacts") << path << " is not XML (line " << document.ErrorRow() << "): "
                                << document.ErrorDesc() << "; the artifacts keep their state";
        return;
    }
    for (const TiXmlElement* e = root->FirstChildElement("Artifact"); e; e = e->NextSiblingElement("Artifact"))
        if (Artifact* artifact = getArtifact(xmlAttrString(e, "id", ""))) artifact->load(e);
    StringStringProperty::load(root);
}

// Lays the save over the existing records without recreating them, so pointers held by screens
// stay valid. An artifact absent from the file is not reset to its defaults.
void ArtifactMng::reload() { loadSave(); }

GameFlow* ArtifactMng::gameFlow() { return s_instance ? s_instance->m_flow : nullptr; }

// Without a manager or a flow the table is empty, and a check against it makes every unopened
// artifact that has a recipe unavailable.
ElementTable ArtifactMng::openedElementTable() {
    ElementTable table;
    if (GameFlow* flow = gameFlow()) table = flow->getOpenedElements().getVisibleList();
    return table;
}

bool ArtifactMng::freeToPlay() {
    Device* device = getDevice();
    if (!device) return false;
    const int type = device->getGameType();
    return type == 16 || type == 32 || type == 48;
}

// Counts from the flags as they stand; updateAvailability has to run first for the number to
// reflect newly opened elements.
int ArtifactMng::newArtifactCount() const {
    int count = 0;
    for (const auto& entry : m_artifacts)
        if (entry.second->isNew()) ++count;
    return count;
}

void ArtifactMng::checkNewArtifacts() { checkNewArtifacts(openedElementTable()); }

void ArtifactMng::checkNewArtifacts(const ElementTable& table) {
    // All records are refreshed before the count because isNew reads Available. A count of zero
    // sends no event, and NotificationCompl is left alone, so this check does not use up the
    // notification of notifyNewArtifacts.
    for (auto& entry : m_artifacts) entry.second->updateAvailability(table);
    const std::int32_t count = newArtifactCount();
    if (count > 0) sendNumberEvent(kEventNewArtifacts, toEventParam(this), count);
}

void ArtifactMng::notifyNewArtifacts() { notifyNewArtifacts(openedElementTable()); }

void ArtifactMng::notifyNewArtifacts(const ElementTable& table) {
    ++m_checks;
    int count = 0;
    for (auto& entry : m_artifacts) {
        Artifact& artifact = *entry.second;
        artifact.updateAvailability(table);
        // NotificationCompl lets an artifact trigger the notification once, even while it stays
        // new. With three new artifacts, one of them already announced, count is 2 and a single
        // message is added for both. The flag reaches the save file with the next save().
        if (artifact.isNew() && !artifact.NotificationCompl) {
            ++count;
            artifact.NotificationCompl = true;
        }
    }
    if (count <= 0) return;
    IApplication* app = IApplication::instance();
    if (INotificationManager* log = app ? app->getNotificationManager() : nullptr)
        log->addClickNotification(kArtifactNotifMessage, kArtifactNotifIcon, "layout", "ArtifactsMenu");
}

// Only artifacts that are available now are marked, so one that becomes available later still
// counts as new. The event carries -1, a number checkNewArtifacts cannot send because it sends
// positive counts only.
void ArtifactMng::markNewArtifactsSeen() {
    for (auto& entry : m_artifacts)
        if (entry.second->isNew()) entry.second->OldAvailable = true;
    sendNumberEvent(kEventNewArtifacts, toEventParam(this), -1);
    save();
}

std::vector<std::string> ArtifactMng::neededArtifacts(const Game* game) {
    std::vector<std::string> ids;
    const LogicEpisode* episode = game ? game->getEpisode() : nullptr;
    if (episode) ids.assign(episode->getNeededArtifacts().begin(), episode->getNeededArtifacts().end());
    return ids;
}

// Available is not enough here: the artifact must be opened, and an id without a definition counts
// as missing. If a, b and c are needed, a is opened, b is merely available and c is undefined, the
// result is b and c.
std::vector<std::string> ArtifactMng::missingArtifacts(const Game* game) const {
    std::vector<std::string> missing;
    for (const std::string& id : neededArtifacts(game)) {
        const Artifact* artifact = getArtifact(id);
        if (!artifact || !artifact->Opened) missing.push_back(id);
    }
    return missing;
}

// A null game means the flow's current one. A game whose episode needs no artifacts, or that has
// no episode, has nothing missing and is marked at once.
bool ArtifactMng::markOpenableIfComplete(Game* game) {
    if (!game)
        if (GameFlow* flow = gameFlow()) game = flow->getCurrentGame();
    if (!game || !missingArtifacts(game).empty()) return false;
    return markGameOpenable(game);
}

// Marks the game without looking at its artifacts; markOpenableIfComplete is the variant that
// checks. The null fallback is repeated because this can be called directly. The game is saved
// straight away so the mark is stored with it.
bool ArtifactMng::markGameOpenable(Game* game) {
    if (!game)
        if (GameFlow* flow = gameFlow()) game = flow->getCurrentGame();
    if (!game) return false;
    game->setCanOpen(true);
    game->save();
    return true;
}
