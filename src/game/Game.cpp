/*
 * Keeps the state of one played episode: opened elements and groups, possible and made reactions,
 * progress and completion. m_openedElements, m_openedGroups and the element records hold the
 * facts; the visible, opened and available tables are caches built on request, then patched by
 * openElement() and consumeSourceElement() or dropped by invalidateCaches(). react() is the main
 * path: it records a reaction, opens its results, uses up its sources, sends events, saves and
 * refreshes element flags. init() must bind an episode first, and reset() then restores the save
 * or starts afresh. File work goes through m_saveFile.
 */
#include "game/Game.h"

#include <algorithm>
#include <limits>

#include "core/Command.h"
#include "core/Config.h"
#include "core/IApplication.h"
#include "core/ConfigKeys.h"
#include "core/Device.h"
#include "core/Dictionary.h"
#include "core/Event.h"
#include "core/EventNames.h"
#include "core/Localization.h"
#include "core/SortOrder.h"
#include "core/StringUtils.h"
#include "game/EpisodeConverter.h"
#include "game/GameClock.h"
#include "game/GameOwner.h"
#include "game/GameSaveFile.h"
#include "game/LogicCondition.h"
#include "game/LogicEpisode.h"
#include "game/Pentagram.h"
#include "kit/ofLog.h"
#include "platform/host/Clock.h"
#include "platform/host/CrtRand.h"

namespace {

// Lets findReactionResult() return a reference even when there is no such reaction; the object
// lives until the program ends.
const ReactionResult& sharedEmptyResult() {
    static const ReactionResult empty;
    return empty;
}


// The application's clock (seconds since 1970, read once per frame); the wall clock without one.
int64_t appClock() {
    IApplication* app = IApplication::instance();
    return app ? app->clock() : host::clock().wallSeconds();
}

}  // namespace

std::int64_t gameClockSeconds() { return appClock(); }

namespace {

// The type of the second pointer is lost here. It is an element, a group entry, a reaction record,
// a game or null, depending on the event's name, so a listener has to cast by name.
void sendGameEvent(const char* name, const Game* game, const void* second) {
    sendNamedEvent(name, toEventParam(game), toEventParam(second));
}

bool containsName(const Game::ElementMap& map, const std::string& name) { return map.count(name) != 0; }

}  // namespace

// --- Credits tables -----------------------------------------------------------------------------------

void copyElementsToGameElements(std::map<std::string, Game::ElementInfo>& target,
                                const std::map<std::string, LogicElementInfo>& source) {
    target.clear();
    for (const auto& [name, definition] : source) target.emplace(name, Game::ElementInfo(definition));
}

void makeElementPointerTable(std::map<std::string, Game::ElementInfo*>& target,
                             std::map<std::string, Game::ElementInfo>& source) {
    target.clear();
    // Map entries do not move when others are added, so the pointers hold until their entry in
    // source is erased or source itself is cleared or destroyed.
    for (auto& [name, element] : source) target.emplace(name, &element);
}

// --- Construction and binding ----------------------------------------------------------------------

Game::Game() : m_saveFile(std::make_unique<GameSaveFile>(*this)) {}

Game::~Game() = default;

// The records own the elements and m_elements only points at them. The opened table, the pending
// flags and the caches hold the same pointers, so clearState() has to run before this, as it does
// in init().
void Game::deleteElements() {
    m_elements.clear();
    m_elementRecords.clear();
}


// Binds the game to an episode and makes fresh element records; a null episode leaves a game
// without elements. No save is read here, that is the work of reset().
void Game::init(LogicEpisode* episode) {
    clearState();
    deleteElements();
    m_episode = episode;
    if (!episode) return;
    m_elementRecords.reserve(episode->getElements().elements.size());
    for (const auto& [name, definition] : episode->getElements().elements) {
        m_elementRecords.push_back(std::make_unique<ElementInfo>(definition));
        m_elements.emplace_hint(m_elements.end(), name, m_elementRecords.back().get());
    }
}

const std::string& Game::getName() const {
    static const std::string none;
    return m_episode ? m_episode->getName() : none;
}

// A game without an episode counts as "main", which also decides usesLight() and whether react()
// reports to the owner.
const std::string& Game::getGameType() const {
    static const std::string main = "main";
    return m_episode ? m_episode->getGameType() : main;
}

bool Game::isUnlockedOrByEpisode() const { return m_unlocked || (m_episode && m_episode->isUnlocked()); }

// --- Caches ------------------------------------------------------------------------------------------

void Game::invalidateCaches() {
    // The flags, not the tables' sizes, tell whether a cache is built, since a built table may
    // well be empty. m_conditionalReactions can stay: it is read only while m_availableValid is
    // set, and the next build clears it first.
    progressChanged();
    m_groups.clear();
    m_visibleElements.clear();
    m_availableReactions.clear();
    m_availableBySource.clear();
    m_openedVisibleElements.clear();
    m_openedVisibleGroups.clear();
    m_openedByGroup.clear();
    m_groupsValid = m_visibleValid = m_availableValid = false;
    m_openedVisibleValid = m_openedVisibleGroupsValid = m_openedByGroupValid = false;
}

const Game::ElementMap& Game::getElements() {
    // Base of the other views: the opened elements, the groups and the available reactions are all
    // filtered through this table, so hiding adult elements here hides them there too.
    if (!m_visibleValid) {
        m_visibleElements.clear();
        for (const auto& [name, element] : m_elements)
            if (!(m_hideAdult && element->Adult)) m_visibleElements.emplace_hint(m_visibleElements.end(), name, element);
        m_visibleValid = true;
    }
    return m_visibleElements;
}

const Game::ElementMap& Game::getOpenedElements() {
    if (!m_openedVisibleValid) {
        const ElementMap& visible = getElements();
        m_openedVisibleElements.clear();
        // Ghosts are in this table as well; isElementOpen() is the stricter test that leaves them
        // out.
        for (const auto& [name, element] : m_openedElements)
            if (containsName(visible, name)) m_openedVisibleElements.emplace_hint(m_openedVisibleElements.end(), name, element);
        m_openedVisibleValid = true;
    }
    return m_openedVisibleElements;
}

const Game::GroupMap& Game::getGroups() {
    if (!m_groupsValid) {
        m_groups.clear();
        if (m_episode) {
            const GroupMap& table = m_episode->getElements().groups;
            // With adult elements hidden, a group is shown only if at least one visible element
            // belongs to it. Otherwise the episode's whole table is taken, including groups that
            // have no elements.
            if (m_hideAdult) {
                for (const auto& [name, element] : getElements()) {
                    auto it = table.find(element->group);
                    if (it != table.end()) m_groups.insert(*it);
                }
            } else {
                m_groups = table;
            }
        }
        m_groupsValid = true;
    }
    return m_groups;
}

const Game::GroupMap& Game::getOpenedGroups() {
    if (!m_openedVisibleGroupsValid) {
        const GroupMap& groups = getGroups();
        m_openedVisibleGroups.clear();
        for (const auto& entry : m_openedGroups)
            if (groups.count(entry.first)) m_openedVisibleGroups.insert(entry);
        m_openedVisibleGroupsValid = true;
    }
    return m_openedVisibleGroups;
}

const std::map<std::string, Game::ElementMap>& Game::getOpenedElementsByGroup() {
    if (!m_openedByGroupValid) {
        const ElementMap& opened = getOpenedElements();
        m_openedByGroup.clear();
        for (const auto& [name, element] : opened) m_openedByGroup[element->group][name] = element;
        m_openedByGroupValid = true;
    }
    return m_openedByGroup;
}

// --- Elements ------------------------------------------------------------------------------------------

Game::ElementInfo* Game::findElement(const std::string& name) const {
    auto it = m_elements.find(name);
    return it == m_elements.end() ? nullptr : it->second;
}

bool Game::isElementOpen(const std::string& name) {
    const ElementMap& opened = getOpenedElements();
    auto it = opened.find(name);
    // A ghost, an element with a nonzero ghostTime, is opened but does not count as open until
    // that time is set to 0.
    return it != opened.end() && it->second->ghostTime == 0;
}

bool Game::isElementDiscovered(const std::string& name) const {
    // Unlike isElementOpen(), this ignores hiding and stays true after the element has been used
    // up, since consumeSourceElement() does not touch the flag.
    const ElementInfo* element = findElement(name);
    return element && element->discovered;
}

// Opens an element, or counts it once more if it is open already. From a count of 0, the first
// call gives 1; a second one gives 2 with countAgain and leaves 1 without. A nonzero ghost is
// stored as the element's ghost time on first opening only. An unknown name is ignored, which lets
// callers pass names from another episode.
void Game::openElement(const std::string& name, uint32_t ghost, bool countAgain) {
    ElementInfo* element = findElement(name);
    if (!element) return;
    progressChanged();
    element->discovered = true;

    // Bring the caches up to date first, so that they show the state before this opening.
    const bool visible = containsName(getElements(), name);
    // With a group table that is not built yet, and so empty, the insert below would take an open
    // group for a new one and send its event again.
    getOpenedElements();
    getOpenedGroups();
    getOpenedElementsByGroup();

    if (!containsName(m_openedElements, name)) {
        // A count above 0 set beforehand, for instance from the episode's definition, is kept; an
        // open element has at least 1.
        element->count = std::max<uint32_t>(element->count, 1);
        element->ghostTime = ghost;
        m_openedElements[name] = element;
        markOpened(*element, true);
        if (visible) {
            m_openedVisibleElements[name] = element;
            sendGameEvent(kEventElementOpened, this, element);
        }
    } else if (countAgain && element->count < std::numeric_limits<uint32_t>::max()) {
        ++element->count;  // held at the largest count: a wrap to 0 would read back as closed
    }

    if (m_episode) {
        const GroupMap& table = m_episode->getElements().groups;
        auto groupIt = table.find(element->group);
        if (groupIt != table.end()) {
            // The group is noted here even when it is hidden at present; getOpenedGroups() filters
            // it, so it appears once adult elements are shown again.
            m_openedGroups.insert(*groupIt);
            const GroupMap& groups = getGroups();
            auto shown = groups.find(element->group);
            if (shown != groups.end()) {
                const bool isNew = m_openedVisibleGroups.insert(*groupIt).second;
                if (visible) m_openedByGroup[element->group][name] = element;
                if (isNew) sendGameEvent(kEGroupOpened, this, &shown->second);
            }
        }
    }
    if (element->AsLast) m_rememberedElement = name;
}

void Game::setInitial(const std::string& name) {
    if (ElementInfo* element = findElement(name)) element->initial = 1;
    // The initial mark decides whether recountProgress() skips the element, so the kept counts are
    // out of date.
    progressChanged();
}

// Takes one copy of a consumable element and closes the element when none is left: a count of 2
// becomes 1 and it stays open, a count of 1 becomes 0 and it leaves the opened tables. Elements
// that are not consumable are never used up. Nothing is saved here; react() does that once at its
// end.
void Game::consumeSourceElement(const std::string& name) {
    if (name.empty()) return;
    ElementInfo* element = findElement(name);
    if (!element || !element->Consumable) return;
    if (element->count > 0) --element->count;
    if (element->count != 0) return;
    progressChanged();
    // Built before the element is taken out, so that its group is still found below and can be
    // seen to become empty. Built afterwards, the table would lack that group and m_openedGroups
    // would keep it.
    getOpenedGroups();
    getOpenedElementsByGroup();
    m_openedElements.erase(name);
    markOpened(*element, false);
    m_openedVisibleElements.erase(name);
    auto group = m_openedByGroup.find(element->group);
    if (group == m_openedByGroup.end()) return;
    group->second.erase(name);
    if (group->second.empty()) {
        // The name is copied because erasing the entry destroys the key it is read from, and two
        // more tables need it.
        const std::string groupName = group->first;
        m_openedByGroup.erase(group);
        m_openedGroups.erase(groupName);
        m_openedVisibleGroups.erase(groupName);
    }
}

// Only the views change. Hidden elements remain in m_openedElements with their counts, so showing
// them again brings them back as they were.
void Game::setHideAdult(bool hide) {
    if (hide == m_hideAdult) return;
    m_hideAdult = hide;
    invalidateCaches();
}

// Turns a single ghost into an open element. Unlike update(), it sends no event.
void Game::makeGhostReal(const std::string& name) {
    auto it = m_openedElements.find(name);
    if (it == m_openedElements.end()) return;
    it->second->ghostTime = 0;
    progressChanged();
    save();
}

// Lists the visible elements of a group that has at least one opened element; for another group
// the list comes back empty. Elements not yet opened are included unless ownedOnly is set.
void Game::collectGroupElements(const std::string& group, bool ownedOnly, std::vector<ElementInfo*>& out) {
    out.clear();
    if (!getOpenedElementsByGroup().count(group)) return;
    for (const auto& [name, element] : getElements()) {
        if (element->group != group) continue;
        // A consumable element appears once per copy, up to kMaxListedCopies: a count of 3 gives
        // three entries if the limit allows, and a count of 0 gives none even without ownedOnly.
        const std::size_t n = element->Consumable ? std::min<std::size_t>(element->count, kMaxListedCopies) : 1;
        if (ownedOnly && element->count == 0) continue;
        out.insert(out.end(), n, element);
    }
    const Localization* localization = mainLocalization();
    static const SortOrder byteOrder;
    const SortOrder& order = localization ? localization->sortOrder() : byteOrder;
    // The stable sort keeps elements whose names compare equal in table order, so the list does
    // not change from call to call.
    std::stable_sort(out.begin(), out.end(), [&order](const ElementInfo* a, const ElementInfo* b) {
        return localizedNameLess(order, a->name, b->name);
    });
}

// Recomputes the flags of all opened elements. Final means that no available reaction uses the
// element; HasPair means that some available reaction using it has all its sources opened. With
// A+B available and only A opened, A gets neither flag; once B is opened too, both get HasPair.
void Game::updateFinalFlags() {
    // An element whose flagEpoch equals the current number was marked as opened in this pass,
    // which saves clearing old marks each time. When the counter wraps to 0, the marks are cleared
    // once, or a very old one could match again.
    if (++m_flagEpoch == 0) {
        for (auto& entry : m_elements) entry.second->flagEpoch = 0;
        m_flagEpoch = 1;
    }
    const uint32_t epoch = m_flagEpoch;
    for (auto& [name, element] : m_openedElements) {
        element->Final = true;
        element->HasPair = false;
        element->flagEpoch = epoch;
    }
    // The whole set is recomputed here, so elements queued by markOpened() need no further visit.
    m_flagsPending.clear();
    if (m_availableValid) {
        // Other reactions depend only on which elements are visible, so a built table needs just
        // its conditional ones redone.
        refreshConditionalReactions(nullptr);
    } else {
        buildAvailableReactions();
    }
    for (auto& [source, reaction] : m_availableReactions) {
        bool allOpened = true;
        for (ElementInfo* element : reaction.sourceElements) {
            if (element->flagEpoch == epoch) {  // opened
                element->Final = false;
            } else {
                allOpened = false;
            }
        }
        if (!allOpened) continue;
        for (ElementInfo* element : reaction.sourceElements) element->HasPair = true;
    }
}

// The opened flag mirrors membership in m_openedElements and has to change together with it. The
// queue may hold an element twice; updateChangedFlags() removes repeats.
void Game::markOpened(ElementInfo& element, bool opened) {
    element.opened = opened;
    m_flagsPending.push_back(&element);
}

void Game::refreshFlags(ElementInfo& element) {
    if (!element.opened) return;  // a closed element keeps the flags it had
    auto it = m_availableBySource.find(&element);
    // unindexAvailable() leaves an emptied list in the index, so an empty list means the same as
    // no entry.
    element.Final = it == m_availableBySource.end() || it->second.empty();
    element.HasPair = false;
    if (element.Final) return;
    for (const AvailableReaction* reaction : it->second) {
        const auto& sources = reaction->sourceElements;
        if (std::all_of(sources.begin(), sources.end(), [](const ElementInfo* e) { return e->opened; })) {
            element.HasPair = true;
            return;
        }
    }
}

// Does the work of updateFinalFlags() for just the elements that a change can affect, and falls
// back to it when the reaction table has to be built anyway. If B is opened and A+B is available,
// B is in the queue, the index leads from it to A, and both are refreshed.
void Game::updateChangedFlags() {
    if (!m_availableValid) {
        updateFinalFlags();
        return;
    }
    std::vector<ElementInfo*> touched;
    touched.swap(m_flagsPending);
    // Redone before the index is followed below, so that the lists already show which reactions
    // the new state allows.
    refreshConditionalReactions(&touched);
    // An element opened or closed changes whether the reactions it is a source of are paired.
    const std::size_t changed = touched.size();
    for (std::size_t i = 0; i < changed; ++i) {
        auto it = m_availableBySource.find(touched[i]);
        if (it == m_availableBySource.end()) continue;
        for (const AvailableReaction* reaction : it->second)
            touched.insert(touched.end(), reaction->sourceElements.begin(), reaction->sourceElements.end());
    }
    // The order of the pointers means nothing; sorting only brings repeats together for unique.
    std::sort(touched.begin(), touched.end());
    touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
    for (ElementInfo* element : touched) refreshFlags(*element);
}

// The index stores the address of the reaction, so it must be the entry inside
// m_availableReactions and not a temporary.
void Game::indexAvailable(const AvailableReaction& reaction) {
    for (ElementInfo* element : reaction.sourceElements) {
        auto& list = m_availableBySource[element];
        if (list.empty() || list.back() != &reaction) list.push_back(&reaction);  // "Mud,Mud" once
    }
}

void Game::unindexAvailable(const AvailableReaction& reaction) {
    for (ElementInfo* element : reaction.sourceElements) {
        auto it = m_availableBySource.find(element);
        if (it == m_availableBySource.end()) continue;
        auto& list = it->second;
        list.erase(std::remove(list.begin(), list.end(), &reaction), list.end());
    }
}

// --- Reactions --------------------------------------------------------------------------------------------

const Game::AvailableReactions& Game::getAvailableReactions() {
    if (!m_availableValid) buildAvailableReactions();
    return m_availableReactions;
}

// Works out what a reaction gives in the present state: it starts from all results and takes out
// those whose condition fails. False means that nothing is left, and out is then untouched.
bool Game::evaluateReaction(const LogicReactionInfo& reaction, AvailableReaction& out) {
    const ElementMap& opened = getOpenedElements();
    ReactionResult result = reaction.result;
    const std::vector<std::string>& names = reaction.result.names();
    for (std::size_t i = 0; i < names.size(); ++i) {
        // removeAll() takes out all copies of a name at once, so a repeat next to it needs no
        // second test.
        if (i > 0 && names[i] == names[i - 1]) continue;
        const std::string& r = names[i];
        const StringTriple condition = findResultCondition(reaction.result.conditions(), r);
        if (condition.third.empty()) continue;
        const std::string& mark = condition.first;
        const std::string& argument = condition.second;
        bool stays = true;
        // The mark selects the test on the argument: "-+" needs it opened, "--" not opened, "-?"
        // discovered, "-!" not discovered. A result X with "--" and Y is given only until Y is
        // opened. With any other mark the result stays.
        if (mark == "-+") {
            stays = containsName(opened, argument);
        } else if (mark == "--") {
            stays = !containsName(opened, argument);
        } else if (mark == "-?") {
            stays = isElementDiscovered(argument);
        } else if (mark == "-!") {
            stays = !isElementDiscovered(argument);
        }
        if (!stays) result.removeAll(r);
    }
    if (result.empty()) return false;
    out = AvailableReaction(reaction.source, result, reaction.getPropertyChanges());
    out.setTime(0);
    // The lookup cannot give null here, since buildAvailableReactions() lets through only
    // reactions whose names are all in the visible table.
    for (const std::string& name : reaction.source.names()) out.sourceElements.push_back(findElement(name));
    return true;
}

void Game::buildAvailableReactions() {
    m_availableReactions.clear();
    m_availableBySource.clear();
    m_conditionalReactions.clear();
    // Set before the early return, so that a game without an episode has a valid, empty table.
    m_availableValid = true;
    if (!m_episode) return;
    const ElementMap& visible = getElements();
    for (const auto& [key, reaction] : m_episode->getReactions()) {
        // One unknown or hidden name, whether source or result, drops the whole reaction, even if
        // a condition would have removed that result.
        bool known = true;
        for (const std::string& name : reaction.source.names())
            if (!containsName(visible, name)) known = false;
        for (const std::string& name : reaction.result.names())
            if (!containsName(visible, name)) known = false;
        if (!known) continue;
        bool conditional = false;
        for (const StringTriple& condition : reaction.result.conditions())
            if (!condition.third.empty() && reaction.result.contains(condition.third)) conditional = true;
        // Listed before it is evaluated: a reaction that gives nothing now may give something
        // after another element is opened.
        if (conditional) m_conditionalReactions.push_back(&reaction);
        AvailableReaction available;
        if (!evaluateReaction(reaction, available)) continue;
        // The first reaction for a source wins; a later one with the same source is neither stored
        // nor indexed.
        auto placed = m_availableReactions.emplace(reaction.source, std::move(available));
        if (placed.second) indexAvailable(placed.first->second);
    }
}

// Replaces each conditional reaction by its result in the present state. When touched is given, it
// receives the sources of both the removed and the new entry, because a reaction that vanishes
// changes flags just as one that appears.
void Game::refreshConditionalReactions(std::vector<ElementInfo*>* touched) {
    for (const LogicReactionInfo* reaction : m_conditionalReactions) {
        if (auto it = m_availableReactions.find(reaction->source); it != m_availableReactions.end()) {
            // Has to come before the erase, or the index would keep a pointer to a destroyed
            // entry.
            unindexAvailable(it->second);
            if (touched) touched->insert(touched->end(), it->second.sourceElements.begin(), it->second.sourceElements.end());
            m_availableReactions.erase(it);
        }
        AvailableReaction available;
        if (!evaluateReaction(*reaction, available)) continue;
        auto placed = m_availableReactions.emplace(reaction->source, std::move(available));
        if (!placed.second) continue;
        indexAvailable(placed.first->second);
        if (touched)
            touched->insert(touched->end(), placed.first->second.sourceElements.begin(),
                            placed.first->second.sourceElements.end());
    }
}

// The reference leads into the table of available reactions and must not be kept across react() or
// anything else that rebuilds or refreshes that table.
const ReactionResult& Game::findReactionResult(const ReactionSource& source) {
    const AvailableReactions& available = getAvailableReactions();
    auto it = available.find(source);
    return it == available.end() ? sharedEmptyResult() : it->second.result;
}

bool Game::isReactionMade(const LogicReactionInfo& reaction) const {
    // Ordered by source first: the first entry not below (source, no result) is the candidate.
    LogicReactionInfo probe(reaction.source);
    auto it = m_madeReactions.lower_bound(ReactionInfo(probe));
    return it != m_madeReactions.end() && it->source == reaction.source;
}

// Carries out one reaction; a source without an available result does nothing. The order of the
// steps matters: results are opened before sources are used up, and the flags come last, when all
// tables are settled.
void Game::react(const ReactionSource& source) {
    const AvailableReactions& available = getAvailableReactions();
    auto it = available.find(source);
    if (it == available.end() || it->second.result.empty()) return;
    const LogicReactionInfo reaction = it->second;  // the caches change below

    ReactionInfo record(reaction);
    record.madeCount = 0;
    addLastReaction(reaction);
    auto made = m_madeReactions.find(record);
    if (made != m_madeReactions.end()) {
        // The entries of the set cannot be changed in place, so the record is taken out, counted
        // and put back: one made twice before returns with 3.
        record = *made;
        m_madeReactions.erase(made);
    }
    ++record.madeCount;
    m_madeReactions.insert(record);
    m_saveFile->madeReactionChanged(record);

    if (getGameType() == "main" && m_owner) m_owner->addPackageMadeReaction(record);

    uint32_t ghost = 0;
    // The ghost time is the present wall time plus the delay. With 8 opened elements that is 480
    // seconds from now; 0 stands for an element opened for good.
    if (m_lightLacking) ghost = static_cast<uint32_t>(host::clock().wallSeconds() + getGhostDelay());
    for (const std::string& name : record.result.names()) {
        openElement(name, ghost, true);
        if (ghost != 0) m_ghosts.emplace(ghost, name);
    }
    // A consumable element that is both source and result goes from 1 to 2 and back to 1 and stays
    // open. In the reverse order it would close, reopen and be announced as opened again.
    for (const std::string& name : record.source.names()) consumeSourceElement(name);

    // The record is a local variable, so a listener must copy what it needs and not keep the
    // pointer.
    sendGameEvent(kEventElementReaction, this, &record);
    save();
    updateChangedFlags();
}

void Game::addLastReaction(const LogicReactionInfo& reaction) {
    LogicReactionInfo entry(reaction);
    entry.setTime(appClock());
    // Making the same reaction several times in a row leaves one entry with the time of the first:
    // A, A, B, A is kept as A, B, A. Past the limit the oldest entry goes.
    if (m_lastReactions.empty() || !(m_lastReactions.back().source == entry.source))
        m_lastReactions.push_back(std::move(entry));
    while (m_lastReactions.size() > kMaxLastReactions) m_lastReactions.pop_front();
}

// Seconds of delay for n opened elements: 60 each up to 10, then 300 per full five up to 30, then
// steps of 1800 up to 43200 at 200, and no more beyond. So 14 gives 600, 30 gives 1800, and 115
// gives 1800 * 11 + 1800 = 21600, as 85 * 23 / 170 is cut to 11.
int64_t Game::ghostDelayFor(uint32_t n) {
    if (n <= 10) return 60 * int64_t{n};
    if (n <= 30) return 300 * int64_t{n / 5};
    if (n <= 200) return 1800 * ((int64_t{n} - 30) * 23 / 170) + 1800;
    return 43200;
}

int64_t Game::getGhostDelay() const {
    uint32_t opened = static_cast<uint32_t>(m_openedElements.size());
    // With an owner the count covers the whole package instead of this game alone.
    if (m_owner) opened = m_owner->countOpenedPackageElements();
    return ghostDelayFor(opened);
}

// While the light system is off the mark stays false, so react() makes no ghosts.
void Game::setLightLacking(bool lacking) { m_lightLacking = Pentagram::isLightSystemOn() && lacking; }

bool Game::hasLight() {
    if (!Pentagram::isLightSystemOn()) return true;
    if (const Config* config = appConfig(); config && config->getUInt(cfg::kInitgameParamsLightType) == 3)
        return true;
    // The game that is current for the owner decides whether light matters, not the game that is
    // asked.
    Game* current = m_owner ? m_owner->getCurrentGame() : nullptr;
    if (!current || !current->usesLight()) return true;
    // Light values above what the meter holds count as full, never as wrapped-around small ones.
    constexpr uint32_t kMeterLimit = 255;
    uint32_t inc = std::min(Pentagram::getPowerPerNewElement(), kMeterLimit);
    if (inc < 2) inc = 1;
    const uint32_t power = std::min(Pentagram::getPower(), kMeterLimit);
    if (power == 0) return false;
    // With a price of 10 per element, a power of 9 is too little and 10 is enough. A price of 300
    // and a power of 400 both become 255, which is enough. Prices of 0 and 1 both need a power of
    // 1.
    return power >= inc;
}

bool Game::usesLight() const {
    if (getGameType() == "main") return true;
    if (!m_episode || !m_episode->hasProperty("allowWasteLightLeft")) return false;
    bool accepted = false;
    const int value = parseInt(m_episode->getPropertyOr("allowWasteLightLeft", ""), &accepted);
    // A property text that parseInt() does not accept counts as no, just like 0.
    return accepted && value != 0;
}

bool Game::canPlaceResults(const std::vector<std::string>&, const std::vector<std::string>&, int) { return true; }

bool Game::hasEnoughSources(const std::vector<std::string>&) { return true; }

// Picks a reaction the player can make right now: its sources are open, it gives something not yet
// opened, and each of its results is required to win. Reactions already hinted are passed over. A
// ghost blocks as a source, yet as a result it counts as opened already and not as new.
LogicReactionInfo Game::pickRandomHint() {
    const AvailableReactions& available = getAvailableReactions();
    const ElementMap& opened = getOpenedElements();
    std::vector<const LogicReactionInfo*> candidates;
    for (const auto& [source, reaction] : available) {
        if (m_hintedReactions.count(source)) continue;
        bool sourcesOpen = true;
        for (const std::string& name : source.names())
            if (!isElementOpen(name)) sourcesOpen = false;
        if (!sourcesOpen) continue;
        bool somethingNew = false;
        bool allRequired = true;
        for (const std::string& name : reaction.result.names()) {
            if (!containsName(opened, name)) somethingNew = true;
            const ElementInfo* element = findElement(name);
            if (!element || !element->RequiredForWin) allRequired = false;
        }
        if (somethingNew && allRequired) candidates.push_back(&reaction);
    }
    return pickAndRemember(candidates);
}

LogicReactionInfo Game::pickAndRemember(const std::vector<const LogicReactionInfo*>& candidates) {
    if (!candidates.empty()) {
        // The list is not empty here, so the remainder is defined. The pick is returned by value,
        // as the candidates point into a table that later reactions change.
        const LogicReactionInfo& pick = *candidates[static_cast<std::size_t>(host::crtRand()) % candidates.size()];
        m_hintedReactions.emplace(pick.source, pick);
        return pick;
    }
    if (m_hintedReactions.empty()) return LogicReactionInfo();
    // All hints have been given once, so a new round begins. The repeated search finds
    // m_hintedReactions empty and thus cannot come back here a second time.
    m_hintedReactions.clear();
    return pickRandomHint();
}

// Wider than pickRandomHint(): the sources need not be open, and the results need not be required
// to win.
LogicReactionInfo Game::pickRandomReaction() {
    const AvailableReactions& available = getAvailableReactions();
    const ElementMap& opened = getOpenedElements();
    std::vector<const LogicReactionInfo*> candidates;
    for (const auto& [source, reaction] : available) {
        if (m_hintedReactions.count(source)) continue;
        bool somethingNew = false;
        for (const std::string& name : reaction.result.names())
            if (!containsName(opened, name)) somethingNew = true;
        if (somethingNew) candidates.push_back(&reaction);
    }
    return pickAndRemember(candidates);
}

// --- Lifecycle ---------------------------------------------------------------------------------------------

void Game::clearState() {
    invalidateCaches();
    m_openedElements.clear();
    for (const auto& record : m_elementRecords) record->opened = false;
    m_flagsPending.clear();
    m_ghosts.clear();
    m_openedGroups.clear();
    m_madeReactions.clear();
    m_saveFile->madeReactionsCleared();
    m_lastReactions.clear();
    m_completed = false;
    m_rememberedElement.clear();
}

// Mode 0 restores the save, converts it to the episode's version and writes it back. Mode 1 starts
// afresh and tells listeners. Mode 2 only restores, without conversion or writing. All three end
// with a full update of the flags.
void Game::reset(int mode) {
    // A change whose write failed is newer than the file: write it first, and while that still
    // fails keep the state rather than restore the older file over it.
    if ((mode == 0 || mode == 2) && hasPendingSave() && !save()) return;
    if (m_episode) {
        for (const auto& [name, definition] : m_episode->getElements().elements) {
            if (ElementInfo* element = findElement(name)) {
                // clearState() does not touch these two values, so without this step they would
                // carry over from before the reset.
                element->count = definition.count;
                element->discovered = definition.discovered;
            }
        }
    }
    clearState();

    // The result tells whether a file was read, not whether it was a valid save. Text that cannot
    // be loaded is set aside, while a blank file passes without a message.
    auto restore = [this](std::string& text) {
        const bool read = m_saveFile->readFile(text);
        if (read && !load(text) && !trim(text).empty()) {
            ofLogError("Game") << getSaveFilePath() << ": the save file is not a game save; it is kept aside and "
                               << getName() << " starts afresh";
            m_saveFile->holdBrokenText(text);
        }
        return read;
    };

    std::string text;
    if (mode == 0) {
        const bool read = restore(text);
        // Comes before the count below, because the converter may itself open start elements.
        convertEpisode();
        const std::size_t startCount = m_episode ? m_episode->getStartElements().size() : 0;
        if (getGameType() != "puzzle") {
            // Fewer opened elements than the start set has, say 1 of 4, means there is no usable
            // progress, and the start set is opened. Elements already open keep their counts.
            if (m_openedElements.size() < startCount) {
                openStartElements(true);
                if (read) openResetElements();
            }
        } else if (!read || m_openedElements.empty()) {
            // A puzzle without a save starts with its whole start set: the episode converter has
            // opened only the start elements of one instance by then.
            openStartElements(true);
        }
        save();
    } else if (mode == 1) {
        clearNewCounts();
        clearProperties();
        setProperty("HINT_USED", "0");
        openStartElements(true);
        openResetElements();
        if (m_episode && !m_episode->getInheritProgress().empty()) {
            Game* source = m_owner ? m_owner->findGame(m_episode->getInheritProgress()) : nullptr;
            if (source && source != this) {
                // The names are copied first, since opening elements sends events and a listener
                // might change the table being walked.
                std::vector<std::string> names;
                for (const auto& entry : source->getOpenedElements()) names.push_back(entry.first);
                for (const std::string& name : names) {
                    openElement(name, 0, false);
                    // Marked initial, inherited elements are left out of the progress unless start
                    // or reset elements are asked for.
                    setInitial(name);
                }
            }
        }
        if (m_episode) resetConditions(m_episode->getActions(), false);
        m_hintedReactions.clear();
        save();
        sendGameEvent(kEventGameReset, this, this);
        if (Config* config = appConfig()) {
            const std::string key = getName() + "_reset_count";
            config->setUInt(key, config->getUInt(key) + 1);
        }
    } else if (mode == 2) {
        if (!restore(text)) openStartElements(false);
        if (m_episode) resetConditions(m_episode->getActions(), true);
    }
    updateFinalFlags();
}

void Game::openStartElements(bool force) {
    if (!m_episode) return;
    // A locked game gets its start elements only by force.
    if (!(m_unlocked || m_episode->isUnlocked() || force)) return;
    for (const std::string& name : m_episode->getStartElements()) {
        openElement(name, 0, false);
        setInitial(name);
    }
}

void Game::openResetElements() {
    if (!m_episode) return;
    for (const std::string& name : m_episode->getResetElements()) {
        openElement(name, 0, false);
        setInitial(name);
    }
}

// Takes over the opened elements of another game, ghosts with their ghost times. Names this
// episode does not have are skipped by openElement(). Nothing is saved here.
void Game::inheritFrom(Game* other) {
    if (!other || other == this) return;
    std::vector<std::pair<std::string, int64_t>> opened;
    for (const auto& [name, element] : other->getOpenedElements()) opened.emplace_back(name, element->ghostTime);
    for (const auto& [name, ghost] : opened) {
        openElement(name, static_cast<uint32_t>(ghost), false);
        setInitial(name);
    }
}

void Game::unlock() {
    if (m_unlocked) return;
    m_unlocked = true;
    // Open elements are announced again now that the game is unlocked, from a copy, as listeners
    // may open more. The mark is set first, so they already see the game as unlocked.
    std::vector<ElementInfo*> opened;
    for (const auto& entry : getOpenedElements()) opened.push_back(entry.second);
    for (ElementInfo* element : opened) sendGameEvent(kEventElementOpened, this, element);
    if (!hasProperty("new")) setProperty("new", "1");
    sendGameEvent(kEGameUnlocked, this, nullptr);
    save();
}

void Game::setCompleted(bool completed) {
    if (completed) {
        const std::string& type = getGameType();
        // Types other than these three leave kind empty, and nothing is posted for them; the same
        // goes for an episode without "openGraphId".
        std::string kind;
        if (type == "main") {
            kind = "episode";
        } else if (type == "puzzle" || type == "quest") {
            kind = type;
        }
        const std::string id = m_episode ? m_episode->getPropertyOr("openGraphId", "") : std::string();
        OpenGraphPoster* poster = m_owner ? m_owner->getOpenGraphPoster() : nullptr;
        if (!kind.empty() && !id.empty() && poster) poster->postOpenGraph(kind, id);
    }
    m_completed = completed;
    if (completed) {
        sendGameEvent(kEventCheckAchievement, this, nullptr);
        sendGameEvent(kEventGameComplete, this, this);
    }
    save();
}

bool Game::canBeOpened() const { return m_canOpen || (m_episode && m_episode->canBeOpened()); }

std::pair<int, int> Game::getProgress(bool withStart, bool withReset, bool byDiscovered) {
    if (m_completed) return {1, 1};
    if (getSaveVersion() != 2) return {0, 1};
    return countProgress(withStart, withReset, byDiscovered);
}

std::pair<int, int> Game::countProgress(bool withStart, bool withReset, bool byDiscovered,
                                        const std::set<std::string>* foundAmong) {
    if (foundAmong) return recountProgress(withStart, withReset, byDiscovered, foundAmong);
    // Start and reset share one index because recountProgress() treats either flag alike. The kept
    // counts hold until the epoch moves, so code that changes counts, ghost times or marks has to
    // call progressChanged(). A foundAmong set bypasses this, as its result depends on the set.
    KeptProgress& kept = m_keptProgress[withStart || withReset ? 1 : 0][byDiscovered ? 1 : 0];
    if (kept.epoch != m_progressEpoch) {
        kept.counts = recountProgress(withStart, withReset, byDiscovered, nullptr);
        kept.epoch = m_progressEpoch;
    }
    return kept.counts;
}

std::pair<int, int> Game::recountProgress(bool withStart, bool withReset, bool byDiscovered,
                                          const std::set<std::string>* foundAmong) {
    int found = 0, total = 0, questFound = 0, questTotal = 0;
    for (const auto& [name, element] : m_elements) {
        if (element->Adult && m_hideAdult) continue;
        if (element->initial == 1 && !withStart && !withReset) continue;
        if (element->RequiredForWin) ++total;
        if (element->Quest) ++questTotal;
        const bool isFound = (byDiscovered ? isElementDiscovered(name) : isElementOpen(name)) &&
                             (!foundAmong || foundAmong->count(name) != 0);
        if (!isFound) continue;
        if (element->RequiredForWin) ++found;
        if (element->Quest) ++questFound;
    }
    // The episode's own total replaces the counted one but not the number found: 4 of 10 becomes 4
    // of 12.
    if (m_episode && m_episode->getSpecTotal() > 0) total = static_cast<int>(m_episode->getSpecTotal());
    // Finding all quest elements completes the game whatever else is missing. Without the test for
    // 0, a game with no quest elements would count as complete.
    if (questTotal != 0 && questFound == questTotal) return {1, 1};
    // The total is 0 when no counted element is required to win, so a caller has to check it
    // before dividing.
    return {found, total};
}

// Looks only at the condition that findReadyCondition() gives; null when there is none or its
// commands are all completed. The command belongs to the episode.
Command* Game::getFirstPendingCommand() {
    if (!m_episode) return nullptr;
    LogicCondition* condition = findReadyCondition(m_episode->getActions());
    if (!condition) return nullptr;
    for (Command& command : condition->commands())
        if (!command.completed) return &command;
    return nullptr;
}

void Game::update(double frameMs) {
    if (m_saveFile->retryDue(frameMs)) save();
    // Ghosts become real here only while the light system is off, and then all at once, whatever
    // their times.
    if (m_ghosts.empty() || Pentagram::isLightSystemOn()) return;
    Ghosts ghosts;
    // Taken into a local first, because a listener may react and add ghosts while the loop runs.
    ghosts.swap(m_ghosts);
    for (const auto& [time, name] : ghosts) {
        auto it = m_openedElements.find(name);
        if (it == m_openedElements.end()) continue;
        it->second->ghostTime = 0;
        progressChanged();
        sendGameEvent(kEventElementOpened, this, it->second);
    }
    save();
}

int Game::getSavedScore(const Game* game) {
    if (!game || !game->hasProperty("userData")) return 0;
    Dictionary data(game->getPropertyOr("userData", ""));
    return data.getInt("score");
}

// --- Save file ----------------------------------------------------------------------------------------------

std::string Game::getSaveFilePath() const { return m_saveFile->path(); }

bool Game::save() { return m_saveFile->write(); }

bool Game::save(TiXmlElement* parent) { return m_saveFile->fillTree(parent); }

bool Game::load(const std::string& text) {
    // the load writes the elements' state in place
    progressChanged();
    const bool loaded = m_saveFile->load(text);
    // Progress asked for during the load would have been kept from a half-filled state, so it is
    // dropped once more.
    progressChanged();
    return loaded;
}

std::string Game::buildSaveText() { return m_saveFile->buildText(); }

std::string Game::buildSaveTextFromTree() { return m_saveFile->buildTextFromTree(); }

bool Game::hasPendingSave() const { return m_saveFile->hasPending(); }

void Game::holdSaveWrites() { m_saveFile->holdWrites(); }

bool Game::releaseSaveWrites() { return m_saveFile->releaseWrites(); }

// False both when no retry is due and when the retry failed; hasPendingSave() tells the two apart.
bool Game::retryPendingSave(double frameMs) { return m_saveFile->retryDue(frameMs) && save(); }

int32_t Game::getSaveVersion() {
    // A negative value means not read yet. The file is asked once and the answer kept, unless that
    // answer is negative too.
    if (m_saveVersion < 0) m_saveVersion = m_saveFile->readVersion();
    return m_saveVersion;
}

void Game::convertEpisode() {
    if (!m_episode) return;
    // Each converter moves the version; a converter that does not is stopped after one pass.
    for (int guard = 0; m_episodeVersion != m_episode->getVersion() && guard < 1000; ++guard) {
        const int32_t before = m_episodeVersion;
        // Chosen anew on each pass, since the name contains the version: a converter for version 1
        // may stop at 2 and leave the rest to the one for 2. The limit of 1000 passes ends a run
        // of converters that lead back to each other.
        std::unique_ptr<EpisodeConverter> converter = createEpisodeConverter(m_episode->getName(), m_episodeVersion);
        converter->convert(*this);
        if (m_episodeVersion == before) {
            ofLogError("Game") << getName() << ": the episode converter for version " << before
                               << " left the version unchanged";
            m_episodeVersion = m_episode->getVersion();
        }
    }
    progressChanged();
}
