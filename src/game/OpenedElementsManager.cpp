/*
 * Collects the elements opened in main and quest games into owned lists and keeps them in two XML
 * save files. Events from the bus lead to addElement, which picks the list, and store, which
 * copies the element in and marks the lists dirty. A dirty state is written by save, driven by
 * saveIfDue with growing pauses after failures. m_visible holds plain pointers into m_main, so it
 * has to be emptied before or together with it. setup must run first, as it reads the option that
 * filters m_visible, loads the files and only then subscribes.
 */
#include "game/OpenedElementsManager.h"

#include <algorithm>

#include <tinyxml.h>

#include "core/Config.h"
#include "core/IApplication.h"
#include "core/QueuedSave.h"
#include "core/ConfigKeys.h"
#include "core/Device.h"
#include "core/EventNames.h"
#include "core/SavePath.h"
#include "core/StringUtils.h"
#include "core/XmlUtils.h"
#include "game/GameSaveFile.h"
#include "game/LogicEpisode.h"
#include "game/SaveTextWriter.h"
#include "kit/ofLog.h"

namespace {

bool writeFile(QueuedSave& file, const std::string& fileName, std::string text, bool quiet) {
    const std::string path = getSavePath(fileName);
    if (file.save(path, std::move(text))) return true;
    if (!quiet) ofLogError("OpenedElements") << path << ": could not be written; trying again at the next save";
    return false;
}

// On failure the text is left empty, so nothing from an earlier read remains in a reused string.
bool readFile(const std::string& fileName, std::string& text) {
    text.clear();
    Device* device = getDevice();
    if (!device) return false;
    if (!device->readDocumentFile(getSavePath(fileName), text)) {
        text.clear();
        return false;
    }
    return true;
}

}  // namespace

OpenedElementsManager::~OpenedElementsManager() {
    if (m_dirty) save();
    // The bus may already be gone when this object is destroyed, hence the check before
    // unsubscribing.
    if (EventManager::exists()) EventManager::instance().removeListenerFromAll(this);
}

// A value that does not parse as a number, or no configuration at all, counts as off.
void OpenedElementsManager::readKidsSafe() {
    const Config* config = appConfig();
    bool accepted = false;
    const int value = config ? parseInt(config->getString(cfg::kOptionsKidsSafe), &accepted) : 0;
    m_kidsSafe = accepted && value != 0;
}

void OpenedElementsManager::setup() {
    readKidsSafe();
    load();
    EventManager& bus = EventManager::instance();
    bus.addListener(kEventElementOpened, this);
    bus.addListener(kEventElementReaction, this);
    m_subscribed = true;
}

// Refuses elements with a ghost time, without a name or already in the list, so true means newly
// stored. The list owns a copy, independent of the game's element, and its address stays fixed
// when the pointer moves into the map; that is why m_visible can keep the raw pointer.
bool OpenedElementsManager::store(OwnedList& list, const Game::ElementInfo& element, bool isMain) {
    if (element.ghostTime != 0 || element.name.empty() || list.count(element.name)) return false;
    auto copy = std::make_unique<Game::ElementInfo>(element);
    copy->Final = false;
    copy->HasPair = true;
    Game::ElementInfo* raw = copy.get();
    list.emplace(element.name, std::move(copy));
    if (isMain && !(m_kidsSafe && raw->Adult)) m_visible.emplace(raw->name, raw);
    m_dirty = true;
    return true;
}

bool OpenedElementsManager::addElement(Game* game, const Game::ElementInfo* element) {
    if (!game || !element) return false;
    if (!game->isUnlockedOrByEpisode()) return false;
    const std::string& type = game->getGameType();
    if (type == "quest") {
        // Quest elements are grouped by episode name, with the game's own name used when it has no
        // episode.
        const std::string quest = game->getEpisode() ? game->getEpisode()->getName() : game->getName();
        return store(m_quests[quest], *element, false);
    }
    if (type == "main") return store(m_main, *element, true);
    return false;
}

// Rebuilds only the filtered view. m_main keeps the adult elements, so they return when the option
// is turned off, and nothing has to be saved.
void OpenedElementsManager::applyKidsSafe() {
    readKidsSafe();
    m_visible.clear();
    for (const auto& [name, element] : m_main)
        if (!(m_kidsSafe && element->Adult)) m_visible.emplace(name, element.get());
}

void OpenedElementsManager::clearMainLists() {
    // The view goes first, as its pointers would dangle once m_main frees the elements.
    m_visible.clear();
    m_main.clear();
}

void OpenedElementsManager::clearQuestLists() { m_quests.clear(); }

void OpenedElementsManager::saveMainList(TiXmlElement* parent) {
    for (const auto& [name, element] : m_main) element->save(xmlAddElement(parent, "Element"));
}

bool OpenedElementsManager::settleWrites() {
    // Both files are settled before the results are tested, so a failure of the first does not
    // leave the second unchecked.
    const bool main = m_mainFile.settle();
    const bool quests = m_questFile.settle();
    if (main && quests) return true;
    if (!m_writeFailed) ofLogError("OpenedElements") << "a list could not be written; trying again at the next save";
    // The lists may have been clean since the write was queued; marking them dirty makes save
    // build both files again.
    m_dirty = true;
    return false;
}

void OpenedElementsManager::save() {
    // Setting the flag before writing also keeps writeFile quiet, because settleWrites has logged
    // the failure already.
    if (!settleWrites()) m_writeFailed = true;
    if (!m_dirty) return;
    bool written = true;
    {
        TiXmlDocument document;
        auto* root = new TiXmlElement("Elements");
        document.LinkEndChild(root);
        saveMainList(root);
        written = writeFile(m_mainFile, kMainFile, printSaveTree(document), m_writeFailed) && written;
    }
    {
        TiXmlDocument document;
        auto* root = new TiXmlElement("Quests");
        document.LinkEndChild(root);
        for (const auto& [quest, list] : m_quests) {
            TiXmlElement* entry = xmlAddElement(root, "Elements");
            entry->SetAttribute("name", quest.c_str());
            for (const auto& [name, element] : list) element->save(xmlAddElement(entry, "Element"));
        }
        // writeFile stands left of && so that the quest file is attempted even when the main file
        // failed; written stays true only if both succeed.
        written = writeFile(m_questFile, kQuestFile, printSaveTree(document), m_writeFailed) && written;
    }
    // A failed write keeps the lists dirty, so the owner's next save writes them again.
    m_writeFailed = !written;
    // The pause starts at the first value and doubles with each further failure up to the maximum,
    // for example P, 2P, 4P; a success resets it to 0.
    m_dirty = !written;
    // the same growing pause as a game's save
    m_retryPauseMs = written                ? 0
                     : m_retryPauseMs <= 0 ? GameSaveFile::kFirstRetryPauseMs
                                           : std::min(m_retryPauseMs * 2, GameSaveFile::kMaxRetryPauseMs);
    m_sinceFailureMs = 0;
}

// Expects the time since the previous call. Without a failure it goes straight to save, which does
// nothing while the lists are clean; after one, it waits until the summed frame times reach the
// pause. Negative times count as 0.
void OpenedElementsManager::saveIfDue(double frameMs) {
    if (!m_writeFailed && !settleWrites()) {
        // a queued write failed: the lists go again after the first pause
        m_writeFailed = true;
        m_retryPauseMs = GameSaveFile::kFirstRetryPauseMs;
        m_sinceFailureMs = 0;
    }
    if (m_writeFailed) {
        m_sinceFailureMs += std::max(0.0, frameMs);
        if (m_sinceFailureMs < m_retryPauseMs) return;
    }
    save();
}

// Adds to the list without clearing it; of records with the same name the first wins. Unlike
// store, it leaves m_dirty alone, since the data came from the file.
void OpenedElementsManager::readList(const TiXmlElement* parent, OwnedList& list, bool isMain) {
    for (const TiXmlElement* e = parent->FirstChildElement("Element"); e; e = e->NextSiblingElement("Element")) {
        auto record = std::make_unique<Game::ElementInfo>();
        record->load(e);
        if (record->name.empty() || list.count(record->name)) continue;
        Game::ElementInfo* raw = record.get();
        list.emplace(raw->name, std::move(record));
        if (isMain && !(m_kidsSafe && raw->Adult)) m_visible.emplace(raw->name, raw);
    }
}

// Must run before the next save, which writes to the same path and would replace the unrecognised
// text. Blank text holds nothing worth keeping.
void OpenedElementsManager::keepAside(const std::string& fileName, const std::string& text) {
    if (trim(text).empty()) return;
    const std::string path = getSavePath(fileName);
    const std::string aside = keepFileAside(path, text);
    if (!aside.empty()) {
        ofLogError("OpenedElements") << path << ": not a list of opened elements; kept aside as " << aside;
        return;
    }
    ofLogError("OpenedElements") << path << ": not a list of opened elements and could not be kept aside";
}

void OpenedElementsManager::loadMainList(const TiXmlElement* root) {
    if (root) readList(root, m_main, true);
}

void OpenedElementsManager::load() {
    std::string text;
    if (readFile(kMainFile, text)) {
        TiXmlDocument document;
        // root belongs to document, so it may be used only within this block. It is null when the
        // text does not parse, which leaves the main lists empty.
        const TiXmlElement* root = xmlParseText(text, &document) ? document.FirstChildElement() : nullptr;
        if (!root || root->ValueStr() != "Elements") keepAside(kMainFile, text);
        clearMainLists();
        // A root with another name is still read for "Element" children, even though its text was
        // kept aside.
        loadMainList(root);
    }
    if (readFile(kQuestFile, text)) {
        TiXmlDocument document;
        const TiXmlElement* root = xmlParseText(text, &document) ? document.FirstChildElement() : nullptr;
        if (!root || root->ValueStr() != "Quests") keepAside(kQuestFile, text);
        m_quests.clear();
        if (root) {
            // Entries sharing a name merge into one list, and those without a name go under the
            // empty key.
            for (const TiXmlElement* e = root->FirstChildElement("Elements"); e; e = e->NextSiblingElement("Elements"))
                readList(e, m_quests[xmlAttrString(e, "name", "")], false);
        }
    }
}

bool OpenedElementsManager::onEvent(Event* event) {
    if (!event) return false;
    if (event->name == kEventElementOpened) {
        addElement(eventParamAs<Game>(event->param1), eventParamAs<const Game::ElementInfo>(event->param2));
    } else if (event->name == kEventElementReaction) {
        Game* game = eventParamAs<Game>(event->param1);
        const auto* reaction = eventParamAs<const Game::ReactionInfo>(event->param2);
        if (!game || !reaction) return false;
        uint32_t count = 0;
        // Counts only results that store accepted. A result name held twice counts once, because
        // the second copy is refused as a duplicate.
        for (const std::string& name : reaction->result.names())
            if (Game::ElementInfo* element = game->findElement(name); element && addElement(game, element)) ++count;
        // param2 points at the local count, so a receiver must copy the number and not keep the
        // pointer.
        if (count > 0) sendNamedEvent(kEventElementAbsolutelyNewDiscovered, toEventParam(this), toEventParam(&count));
    }
    return false;
}
