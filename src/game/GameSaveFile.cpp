/*
 * Turns a game's progress into the XML text of its save and back, and decides when that text goes
 * to disk. write() takes a snapshot of the game and compares it with what the file is known to
 * hold. It then hands the snapshot to the save worker or builds and writes the text itself. The
 * worker's outcome is collected later by settleWrite through a ticket, and a failure starts a
 * growing pause that retryDue measures. Snapshots share their unchanged runs of records, so
 * copying follows what changed. Loading goes through readFile, which also remembers the text as
 * the file's known content, and load, which puts the values into the game.
 */
#include "game/GameSaveFile.h"

#include <tinyxml.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Device.h"
#include "core/Installed.h"
#include "core/SaveWriter.h"
#include "core/SavePath.h"
#include "core/StringUtils.h"
#include "core/XmlUtils.h"
#include "game/Game.h"
#include "game/LogicCondition.h"
#include "game/LogicEpisode.h"
#include "game/SaveTextWriter.h"
#include "kit/ofLog.h"

namespace {

// The attribute as a whole unsigned decimal number; false when absent or not such a number.
bool attrUInt(const TiXmlElement* element, const char* name, uint32_t& out) {
    const char* text = element->Attribute(name);
    if (!text) return false;
    bool accepted = false;
    // out is assigned even when the text is rejected, so callers use it only after a true result.
    out = parseUInt(text, &accepted);
    return accepted;
}

// The signed counterpart of attrUInt: an absent attribute leaves out as it was, a rejected text
// still assigns it.
bool attrInt(const TiXmlElement* element, const char* name, int32_t& out) {
    const char* text = element->Attribute(name);
    if (!text) return false;
    bool accepted = false;
    out = parseInt(text, &accepted);
    return accepted;
}

// The order of attributes and children is part of the text and has to match what the element's
// save() puts into the tree. A new saved field therefore belongs here, in save() and load(), in
// the snapshot's element and in copyElement and sameElement.
void writeElementText(SaveTextWriter& w, const GameSaveSnapshot::Element& element) {
    w.begin("Element");
    w.attribute("ghost_time", formatStoredTime(element.ghostTime));
    w.attribute("count", std::to_string(element.count));
    w.attribute("initial", std::to_string(element.initial));
    w.attribute("discovered", "1");  // only discovered elements are saved
    w.attribute("name", element.name);
    w.attribute("tags", element.tags);
    w.attribute("jsondata", element.jsondata);
    auto flag = [&w](const char* name, bool value) {
        w.begin(name);
        w.text(value ? "1" : "0");
        w.end();
    };
    flag("Final", element.Final);
    flag("HasPair", element.HasPair);
    flag("Consumable", element.Consumable);
    flag("RequiredForWin", element.RequiredForWin);
    flag("Adult", element.Adult);
    flag("Quest", element.Quest);
    flag("AsLast", element.AsLast);
    w.begin("Group");
    w.text(element.group);
    w.end();
    w.end();
}

// The tree form of what the reaction lambda in buildText writes. Last reactions carry a Time
// child; made reactions have no time, and fillTree gives their entry a count attribute instead.
void writeReaction(TiXmlElement* element, const LogicReactionInfo& reaction, bool withTime) {
    TiXmlElement* source = xmlAddElement(element, "Source");
    for (const std::string& name : reaction.source.names())
        xmlAddElement(source, "Element")->SetAttribute("name", name.c_str());
    TiXmlElement* result = xmlAddElement(element, "Result");
    for (const std::string& name : reaction.result.names())
        xmlAddElement(result, "Element")->SetAttribute("name", name.c_str());
    TiXmlElement* properties = xmlAddElement(element, "Properties");
    for (const StringTriple& change : reaction.propertyChanges) {
        TiXmlElement* property = xmlAddElement(properties, "Property");
        property->SetAttribute("Name", change.first.c_str());
        property->SetAttribute("Action", change.second.c_str());
        property->SetAttribute("Value", change.third.c_str());
    }
    if (withTime) xmlAddText(xmlAddElement(element, "Time"), formatStoredTime(reaction.getTime()));
}

// Returns false only for an entry with another tag. Parts missing from the entry leave the record
// as the caller made it.
bool readReaction(const TiXmlElement* entry, LogicReactionInfo& record, int32_t& count) {
    if (entry->ValueStr() != "Reaction") return false;
    uint32_t value = 0;
    // The writers print the count as unsigned, so a count of -1 is saved as 4294967295 and the
    // cast brings it back to -1. A count that is absent or no number is taken as 1.
    count = attrUInt(entry, "count", value) ? static_cast<int32_t>(value) : 1;
    for (const TiXmlElement* child = entry->FirstChildElement(); child; child = child->NextSiblingElement()) {
        const std::string& tag = child->ValueStr();
        if (tag == "Source" || tag == "Result") {
            // Names are gathered first and then replace that side of the record whole. Of two
            // Source children the last one holds, while the entries of several Properties children
            // add up.
            ReactionInfoBase names;
            for (const TiXmlElement* e = child->FirstChildElement("Element"); e; e = e->NextSiblingElement("Element"))
                if (const char* name = e->Attribute("name")) names.add(name);
            if (tag == "Source") {
                record.source = ReactionSource();
                for (const std::string& n : names.names()) record.source.add(n);
            } else {
                record.result = ReactionResult();
                for (const std::string& n : names.names()) record.result.add(n);
            }
        } else if (tag == "Properties") {
            for (const TiXmlElement* p = child->FirstChildElement("Property"); p; p = p->NextSiblingElement("Property")) {
                const char* name = p->Attribute("Name");
                // A change without a name is dropped; a missing Action or Value becomes an empty
                // string.
                if (!name) continue;
                record.propertyChanges.push_back({name, xmlAttrString(p, "Action", ""), xmlAttrString(p, "Value", "")});
            }
        } else if (tag == "Time") {
            int64_t time = 0;
            // Text that parseStoredTime refuses, such as a number followed by other characters,
            // still goes through leadingInt, so an odd time does not cost the whole reaction.
            if (!parseStoredTime(xmlText(child, ""), time)) time = leadingInt(xmlText(child, ""));
            record.setTime(time);
        }
    }
    return true;
}

void addFlagChild(TiXmlElement* parent, const char* name, bool value) {
    xmlAddText(xmlAddElement(parent, name), value ? "1" : "0");
}

// Whether the dotted version a ("3.2.0") is later than b; parts that are no number count as 0.
bool isLaterVersion(const std::string& a, const std::string& b) {
    std::vector<std::string> left, right;
    split(left, a, ".", false);
    split(right, b, ".", false);
    // Parts are compared as numbers from the left: for 3.10.0 and 3.9.5 the first parts are equal,
    // then 10 > 9 decides, where a text comparison would say the opposite. A missing part counts
    // as 0, so 3.2 and 3.2.0 are equal and neither is later.
    for (std::size_t i = 0; i < std::max(left.size(), right.size()); ++i) {
        const long long x = i < left.size() ? leadingInt(left[i]) : 0;
        const long long y = i < right.size() ? leadingInt(right[i]) : 0;
        if (x != y) return x > y;
    }
    return false;
}

// Records per run of elements (one bit each in a run's mask of discovered ones) and made reactions
// per run: a changed one copies at most this many again.
constexpr std::size_t kElementRun = 64;
// No mask depends on this number, unlike kElementRun. It only weighs the copying after one change
// against the number of runs.
constexpr std::size_t kReactionRun = 64;

// Element records are checked against their copies at each snapshot; the records lie apart in
// the heap, so the walk asks for those this far ahead before it reaches them.
constexpr std::size_t kPrefetchAhead = 12;

// A prefetch is a hint: it changes no result, only how long the later read waits.
void prefetchRecord(const Game::ElementInfo* record) {
    const char* bytes = reinterpret_cast<const char*>(record);
    // One request per 64 bytes of the record: a record of 200 bytes is asked for at offsets 0, 64,
    // 128 and 192.
    for (std::size_t at = 0; at < sizeof(Game::ElementInfo); at += 64) __builtin_prefetch(bytes + at);
}

// The values are matched to the fields of GameSaveSnapshot::Element by position. The flags stand
// in a row, so two of them swapped here or there would still compile and be saved under each
// other's names. discovered is not copied because only discovered records get here.
GameSaveSnapshot::Element copyElement(const Game::ElementInfo& e) {
    return {e.ghostTime, e.count, e.initial, e.Final, e.HasPair, e.Consumable, e.RequiredForWin,
            e.Adult, e.Quest, e.AsLast, e.name, e.tags, e.jsondata, e.group};
}

// Has to compare each field that copyElement copies. One left out would let takeSnapshot keep the
// old run, and a change in that field alone would not reach the file. The numbers and flags come
// first, so the strings are compared only when those agree.
bool sameElement(const GameSaveSnapshot::Element& copy, const Game::ElementInfo& e) {
    return copy.ghostTime == e.ghostTime && copy.count == e.count && copy.initial == e.initial &&
           copy.Final == e.Final && copy.HasPair == e.HasPair && copy.Consumable == e.Consumable &&
           copy.RequiredForWin == e.RequiredForWin && copy.Adult == e.Adult && copy.Quest == e.Quest &&
           copy.AsLast == e.AsLast && copy.name == e.name && copy.tags == e.tags && copy.jsondata == e.jsondata &&
           copy.group == e.group;
}

// Packs a reaction into the run's shared storage: its names go into one string, source before
// result, each with its closing zero character. Source {a, bc} and result {d} in an empty run take
// 2 + 3 + 2 = 7 characters, so the next reaction has namesAt 7. Callers use the returned reference
// at once to set the count or the time, since a later append may move the list.
GameSaveSnapshot::Reaction& appendReaction(GameSaveSnapshot::ReactionRun& run, const LogicReactionInfo& r) {
    GameSaveSnapshot::Reaction out;
    out.namesAt = static_cast<std::uint32_t>(run.names.size());
    out.propertiesAt = static_cast<std::uint32_t>(run.properties.size());
    for (const std::string& n : r.source.names()) run.names.append(n.c_str(), n.size() + 1);
    for (const std::string& n : r.result.names()) run.names.append(n.c_str(), n.size() + 1);
    for (const StringTriple& c : r.propertyChanges) run.properties.push_back({c.first, c.second, c.third});
    out.sourceNames = static_cast<std::uint32_t>(r.source.names().size());
    out.resultNames = static_cast<std::uint32_t>(r.result.names().size());
    out.propertyChanges = static_cast<std::uint32_t>(r.propertyChanges.size());
    run.list.push_back(out);
    return run.list.back();
}

// The reaction at i of a run and the one at j of another hold the same.
bool sameReactionAt(const GameSaveSnapshot::ReactionRun& a, std::size_t i, const GameSaveSnapshot::ReactionRun& b,
                    std::size_t j) {
    const GameSaveSnapshot::Reaction& x = a.list[i];
    const GameSaveSnapshot::Reaction& y = b.list[j];
    if (x.madeCount != y.madeCount || x.time != y.time || x.sourceNames != y.sourceNames ||
        x.resultNames != y.resultNames || x.propertyChanges != y.propertyChanges)
        return false;
    // A reaction stores where its names start but not where they end: the end is the start of the
    // next reaction's names, or the end of the string for the last one. The offsets themselves are
    // not compared, as equal reactions may lie at different places in their runs.
    const std::size_t xEnd = i + 1 < a.list.size() ? a.list[i + 1].namesAt : a.names.size();
    const std::size_t yEnd = j + 1 < b.list.size() ? b.list[j + 1].namesAt : b.names.size();
    // The closing zeros are compared along with the letters, so the names ab, c stay different
    // from a, bc.
    if (std::string_view(a.names).substr(x.namesAt, xEnd - x.namesAt) !=
        std::string_view(b.names).substr(y.namesAt, yEnd - y.namesAt))
        return false;
    // The numbers of changes were found equal above, so the range in b is as long as the one in a.
    return std::equal(a.properties.begin() + x.propertiesAt, a.properties.begin() + x.propertiesAt + x.propertyChanges,
                      b.properties.begin() + y.propertiesAt);
}

// Whether two lists of runs hold the same records in the same order, however they are cut; a run
// both share is skipped whole.
template <class Run, class SameAt>
bool sameRuns(const std::vector<std::shared_ptr<const Run>>& a, const std::vector<std::shared_ptr<const Run>>& b,
              SameAt sameAt) {
    // ia and ib are the current runs, pa and pb the positions in them, and both sides advance one
    // record at a time. With a cut as 64 + 10 and b as 40 + 34, record 40 of a's first run meets
    // record 0 of b's second. The two loops below step over finished and empty runs.
    std::size_t ia = 0, pa = 0, ib = 0, pb = 0;
    for (;;) {
        while (ia < a.size() && pa >= a[ia]->list.size()) ++ia, pa = 0;
        while (ib < b.size() && pb >= b[ib]->list.size()) ++ib, pb = 0;
        // When one side is at its end, the lists are equal only if the other is too.
        if (ia == a.size() || ib == b.size()) return ia == a.size() && ib == b.size();
        // Skipping needs both positions at the start: the same run at different offsets would pair
        // different records. Setting both to the run's size lets the loops above move on to the
        // next runs.
        if (pa == 0 && pb == 0 && a[ia] == b[ib]) {
            pa = pb = a[ia]->list.size();
            continue;
        }
        if (!sameAt(*a[ia], pa, *b[ib], pb)) return false;
        ++pa, ++pb;
    }
}

}  // namespace

// Lets write() see that the file is up to date without building any text. Each field that reaches
// the text has to be compared here, or a change in it alone would be taken as already saved.
bool GameSaveSnapshot::operator==(const GameSaveSnapshot& o) const {
    return completed == o.completed && saveVersion == o.saveVersion && episodeVersion == o.episodeVersion &&
           version == o.version && lastReactions == o.lastReactions && actions == o.actions &&
           rememberedElement == o.rememberedElement && gameProperties == o.gameProperties && unlocked == o.unlocked &&
           canOpen == o.canOpen &&
           sameRuns(elements, o.elements,
                    [](const ElementRun& a, std::size_t i, const ElementRun& b, std::size_t j) {
                        return a.list[i] == b.list[j];
                    }) &&
           sameRuns(madeReactions, o.madeReactions, sameReactionAt);
}

// The runs of the last snapshot. Those of the elements are checked against the records at each
// snapshot (any code may change an element); those of the made reactions are marked by the game's
// changes, as the game changes them only through its own few calls.
struct GameSaveFile::Runs {
    // Remembers one span of the element table as it was last copied. A null run means the span has
    // not been copied yet.
    struct ElementSlot {
        // Shared with the snapshots, which the worker may still be reading, so a changed span gets
        // a new run in place of the old one, and the old one is left as it is.
        std::shared_ptr<const GameSaveSnapshot::ElementRun> run;
        std::uint64_t discovered = 0;  // which records of the run's span are in it
    };
    std::vector<ElementSlot> elements;  // one per kElementRun records of the element table

    struct MadeSlot {
        std::shared_ptr<const GameSaveSnapshot::ReactionRun> run;
        // Set by madeReactionChanged; takeSnapshot then replaces the slot with freshly cut ones.
        bool changed = false;
    };
    // By the first reaction of each run when it was cut; a run spans the reactions up to the next
    // run's key (the first run from the very first).
    std::map<Game::ReactionInfo, MadeSlot, Game::LessBySourceThenResult> made;
    // True when at least one slot is marked, so that a snapshot without changes need not walk the
    // slots for marks.
    bool madeChanged = false;
    std::size_t madeCount = 0;  // reactions in those runs

    using MadeIterator = Game::MadeReactions::const_iterator;
    // Cuts [from, to) into runs, added before hint.
    void cut(MadeIterator from, MadeIterator to, decltype(made)::iterator hint) {
        // 130 reactions become runs of 64, 64 and 2. Each is inserted just before hint, which
        // keeps the map in order because the reactions come in ascending order. An empty range
        // adds no run.
        while (from != to) {
            auto run = std::make_shared<GameSaveSnapshot::ReactionRun>();
            // Taken before the inner loop moves from on to the start of the next run.
            const Game::ReactionInfo& key = *from;
            for (std::size_t n = 0; from != to && n < kReactionRun; ++from, ++n)
                appendReaction(*run, *from).madeCount = static_cast<std::uint32_t>(from->madeCount);
            // Counted before the run is moved into its slot on the next line.
            madeCount += run->list.size();
            made.emplace_hint(hint, key, MadeSlot{std::move(run), false});
        }
    }
};

// The runs start empty, so the first snapshot copies everything.
GameSaveFile::GameSaveFile(Game& game) : m_game(game), m_runs(std::make_unique<Runs>()) {}

// Defined here because Runs is complete only in this file, and the unique_ptr needs the complete
// type to delete it.
GameSaveFile::~GameSaveFile() = default;

void GameSaveFile::madeReactionChanged(const LogicReactionInfo& reaction) {
    auto& made = m_runs->made;
    if (made.empty()) return;  // the next snapshot cuts them all
    // upper_bound finds the first run that starts after the reaction, and the one before it spans
    // the reaction. With runs starting at B and M, a change to F gives M and steps back to B. A
    // change to A finds B at the very beginning and stays there, as the first run also covers what
    // sorts before its key.
    auto it = made.upper_bound(Game::ReactionInfo(reaction));
    if (it != made.begin()) --it;
    it->second.changed = true;
    m_runs->madeChanged = true;
}

// The count goes to 0 together with the runs: takeSnapshot compares it with the game's set, so an
// empty set needs no work and a filled one is cut afresh.
void GameSaveFile::madeReactionsCleared() {
    m_runs->made.clear();
    m_runs->madeChanged = false;
    m_runs->madeCount = 0;
}

// --- Game::ElementInfo --------------------------------------------------------------------------------

bool Game::ElementInfo::save(TiXmlElement* element) {
    // A null element is no error: there is nothing to write, and the caller gets true.
    if (!element) return true;
    element->SetAttribute("ghost_time", formatStoredTime(ghostTime).c_str());
    element->SetAttribute("count", std::to_string(count).c_str());
    element->SetAttribute("initial", std::to_string(initial).c_str());
    element->SetAttribute("discovered", discovered ? "1" : "0");
    addFlagChild(element, "Final", Final);
    addFlagChild(element, "HasPair", HasPair);
    // The base part comes last because the text form has the name, tags and jsondata after these
    // attributes, and the other flags after HasPair.
    return LogicElementInfo::save(element);
}

bool Game::ElementInfo::load(const TiXmlElement* element) {
    if (!element) return true;
    int64_t ghost = 0;
    // A missing or unreadable time becomes 0.
    ghostTime = parseStoredTime(xmlAttrString(element, "ghost_time", ""), ghost) ? ghost : 0;
    // Written as an unsigned 32-bit number; a negative one (never written) counts as 0.
    const char* countText = element->Attribute("count");
    uint32_t counted = 0;
    // 3000000000 does not fit a signed 32-bit number but passes the unsigned parse. -5 skips that
    // parse because of its minus, and the fallback raises it to 0.
    count = countText && !std::strchr(countText, '-') && attrUInt(element, "count", counted)
                ? counted
                : static_cast<uint32_t>(std::max(0, xmlAttrInt(element, "count", 0)));
    initial = xmlAttrInt(element, "initial", 0);
    discovered = xmlAttrInt(element, "discovered", 0) != 0;
    Final = xmlTextInt(element->FirstChildElement("Final"), 0) != 0;
    HasPair = xmlTextInt(element->FirstChildElement("HasPair"), 0) != 0;
    return LogicElementInfo::load(element);
}

// --- Stored times --------------------------------------------------------------------------------

bool parseStoredTime(const std::string& text, int64_t& out) {
    const std::string t = trim(text);
    if (t.empty()) return false;
    int64_t value = 0;
    const char* begin = t.data();
    const char* end = t.data() + t.size();
    // from_chars takes no leading plus sign, so it is stepped over here.
    if (*begin == '+') ++begin;
    auto [ptr, ec] = std::from_chars(begin, end, value);
    // The number has to fill the whole trimmed text: 12x is refused, not read as 12.
    if (ec != std::errc() || ptr != end) return false;
    constexpr int64_t kWrap = int64_t{1} << 32;
    if (value < 0) {
        // Older saves wrote the low 32 bits as a signed number.
        if (value < -(kWrap / 2)) return false;
        // Undoes the wrap: -1294967296 + 4294967296 gives 3000000000, the time whose low 32 bits
        // were written.
        value += kWrap;
    }
    if (value >= kWrap) return false;
    // Assigned only on success, so a refused text leaves the caller's value as it was.
    out = value;
    return true;
}

// Keeps the low 32 bits only. Times from 0 to 4294967295 come back unchanged through
// parseStoredTime; a later one wraps around to a small number.
std::string formatStoredTime(int64_t time) { return std::to_string(static_cast<uint32_t>(time)); }

// --- The file ------------------------------------------------------------------------------------------

std::string GameSaveFile::path() const {
    // Without an episode the path is made from an empty name. readFile, write and
    // keepNewerTextAside turn that case away before they touch a file.
    const LogicEpisode* episode = m_game.getEpisode();
    return getSavePath(episode ? episode->getSaveName() : std::string());
}

// Collects the outcome of the last write given to the worker; ticket 0 means that none is
// outstanding. Without wait, a write still in the queue is left for a later call; with wait, the
// call blocks until it is done.
void GameSaveFile::settleWrite(bool wait) const {
    if (m_ticket == 0) return;
    SaveWriter* writer = Installed<SaveWriter>::get();
    // A ticket means something only to the writer that gave it, so another writer installed since
    // then is not asked about it.
    if (writer != m_writer || !writer) {
        // that writer is gone, and it finished its writes before it went
        m_ticket = 0;
        return;
    }
    const SaveWriter::State state = writer->state(m_ticket);
    if (state == SaveWriter::State::Queued && !wait) return;
    const bool written = state == SaveWriter::State::Queued ? writer->wait(m_ticket) : state == SaveWriter::State::Written;
    // Cleared before the outcome is handled, so that one write is counted as a success or failure
    // once.
    m_ticket = 0;
    if (written) {
        succeeded();
        return;
    }
    failed(kWriteFailed, ": the save could not be written; trying again, less often while it fails");
    // Submitting had already made the snapshot count as the file's content. If that stayed, a
    // retry with an unchanged state would find itself equal to it and be taken as done.
    m_knownPath.clear();  // the file holds what it held before
}

// Reports a failure that has not been made good. A write still waiting in the queue does not
// count, as its outcome is not waited for.
bool GameSaveFile::hasPending() const {
    settleWrite(false);
    return m_pending;
}

bool GameSaveFile::readFile(std::string& text) const {
    text.clear();
    settleWrite(true);  // the file read is the one last written
    Device* device = getDevice();
    const LogicEpisode* episode = m_game.getEpisode();
    if (!device || !episode || episode->getSaveName().empty()) return false;
    // While writes are held, the kept text stands for the file, so a reader sees the latest save
    // and not the older one on disk.
    if (m_held) {
        text = m_heldText;
        return true;
    }
    const std::string file = path();
    if (!device->readDocumentFile(file, text)) {
        text.clear();
        // Nothing is known about the file now, so the next write cannot be skipped as already
        // there.
        m_knownPath.clear();
        return false;
    }
    m_knownDevice = device;
    m_knownPath = file;
    m_knownText = text;
    // The known content is described either by its text or by a snapshot. The snapshot belonged to
    // an earlier write, and keeping it would make write() compare with that instead of the text
    // just read.
    m_knownSnapshot.reset();
    return true;
}

// Gives 2 when the text cannot be read, does not parse or has another root, but 0 for a Save root
// without a save_version. Reading goes through readFile, so it waits for a queued write and
// refreshes the known text.
int32_t GameSaveFile::readVersion() const {
    std::string text;
    TiXmlDocument document;
    if (readFile(text) && xmlParseText(text, &document)) {
        const TiXmlElement* root = document.FirstChildElement();
        if (root && root->ValueStr() == "Save") return xmlAttrInt(root, "save_version", 0);
    }
    return 2;
}

// write() goes on only after true. On false the unreadable text stays in m_brokenText and the file
// is left alone, and the next attempt tries the copy again.
bool GameSaveFile::keepBrokenTextAside() {
    const std::string file = path();
    const std::string aside = keepFileAside(file, m_brokenText);
    if (!aside.empty()) {
        ofLogError("Game") << file << ": kept aside as " << aside;
        return true;
    }
    failed(kAsideFailed, ": the unreadable save could not be kept aside; it is not overwritten");
    return false;
}

void GameSaveFile::keepNewerTextAside(const TiXmlElement& root, const std::string& text) const {
    const char* saved = root.Attribute("version");
    Device* device = getDevice();
    const LogicEpisode* episode = m_game.getEpisode();
    if (!saved || !device || !episode || episode->getSaveName().empty()) return;
    const std::string running = device->getVersion();
    // An equal or older version needs no copy, and neither does a running version that is empty.
    if (running.empty() || !isLaterVersion(saved, running)) return;
    const std::string file = path();
    const std::string aside = file + ".newer";
    // A copy made earlier is kept, not replaced; the log then only tells that it exists.
    if (device->fileExists(aside)) {
        ofLogWarning("Game") << file << ": written by version " << saved << ", newer than this one (" << running
                             << "); what this version does not know goes at its next write (" << aside
                             << " already holds a newer save)";
        return;
    }
    // Written directly through the device and not queued, so the copy has been attempted before
    // load() changes the game and before a later write replaces the file.
    if (device->writeDocumentFile(aside, text))
        ofLogWarning("Game") << file << ": written by version " << saved << ", newer than this one (" << running
                             << "); what this version does not know goes at its next write, so the file as it was is kept as "
                             << aside;
    else
        ofLogError("Game") << file << ": written by newer version " << saved << " and could not be kept as " << aside;
}

// Notes a failure and sets the pause before the next attempt: kFirstRetryPauseMs at first, then
// twice the last pause, up to kMaxRetryPauseMs. It is const because settleWrite reaches it from
// const calls such as hasPending and readFile.
void GameSaveFile::failed(Failure kind, const std::string& message) const {
    // Each kind of failure is logged once until a success clears the flags, so repeated attempts
    // do not fill the log.
    if (!(m_loggedFailures & kind)) ofLogError("Game") << path() << message;
    m_loggedFailures |= kind;
    m_pending = true;
    m_retryPauseMs = m_retryPauseMs <= 0 ? kFirstRetryPauseMs : std::min(m_retryPauseMs * 2, kMaxRetryPauseMs);
    m_sinceFailureMs = 0;
}

// Also called when the file turns out to hold the text already, which ends a series of retries
// just as a finished write does.
void GameSaveFile::succeeded() const {
    if (m_pending) ofLogNotice("Game") << path() << ": written after an earlier failure";
    m_pending = false;
    m_retryPauseMs = 0;
    m_loggedFailures = 0;
}

bool GameSaveFile::retryDue(double frameMs) {
    settleWrite(false);  // a failure the worker reported starts the pause
    if (!m_pending) return false;
    // A negative frame time counts as 0, so it cannot lengthen the pause. Once the pause is over,
    // this stays true on later frames until an attempt fails again or succeeds.
    m_sinceFailureMs += std::max(0.0, frameMs);
    return m_sinceFailureMs >= m_retryPauseMs;
}

// Saves the current state, or finds that nothing has to be written. With the worker, true may only
// mean that the write is queued; a failure then shows later through hasPending or retryDue.
bool GameSaveFile::write() {
    Device* device = getDevice();
    const LogicEpisode* episode = m_game.getEpisode();
    if (!device || !episode || episode->getSaveName().empty()) return false;
    if (!m_brokenText.empty()) {
        if (!keepBrokenTextAside()) return false;
        m_brokenText.clear();
    }
    // Comes before the known file is looked at: a failure found here clears m_knownPath, and the
    // comparison below must not rely on that content.
    settleWrite(false);
    const std::string file = path();
    // Shared because the worker's job and m_knownSnapshot both hold on to it; const because both
    // may read it at the same time.
    auto snapshot = std::make_shared<const GameSaveSnapshot>(takeSnapshot());
    const bool knownFile = device == m_knownDevice && file == m_knownPath;
    SaveWriter* writer = Installed<SaveWriter>::get();
    // The worker gets the bare snapshot only when no hold is on and the file is not known by its
    // text alone. In that last case the text has to be built here to be compared, which spares a
    // write just after loading an unchanged game.
    if (writer && m_holds == 0 && !(knownFile && !m_knownSnapshot && !m_knownText.empty())) {
        if (knownFile && m_knownSnapshot && *snapshot == *m_knownSnapshot) {
            succeeded();  // the file holds this text already
            return true;
        }
        // the worker builds the text from the snapshot and writes it in turn through the device's
        // safe write; the main thread only copied the state
        m_writer = writer;
        // The job holds its own reference to the snapshot and nothing of this object, so later
        // changes to the game do not reach the text being built.
        m_ticket = writer->submitBuilt(file, [snapshot] { return buildText(*snapshot); });
        m_knownDevice = device;
        m_knownPath = file;
        m_knownText.clear();
        // Taken as the file's content at once, before the write is done; settleWrite takes that
        // back if the write fails.
        m_knownSnapshot = std::move(snapshot);
        // after a failure the caller learns whether this one went through
        if (m_pending) settleWrite(true);
        // With no earlier failure this is true as soon as the write is queued. After one, the line
        // above has waited, and the result tells whether the write went through.
        return !m_pending;
    }
    // held, without the worker, or the file's text known as text (just read): built here
    std::string text = buildText(*snapshot);
    // A hold keeps only the newest text; the file is left alone until releaseWrites ends the last
    // hold.
    if (m_holds > 0) {
        m_heldText = std::move(text);
        m_held = true;
        return true;
    }
    // A known snapshot is turned into text here too, which happens when the worker that wrote it
    // is no longer there.
    if (knownFile && (m_knownSnapshot ? buildText(*m_knownSnapshot) == text : text == m_knownText)) {
        succeeded();  // the file holds this text already
        return true;
    }
    if (writer) {
        m_writer = writer;
        m_ticket = writer->submit(file, std::move(text));
        m_knownDevice = device;
        m_knownPath = file;
        m_knownText.clear();  // known by its snapshot from now on: the next saves leave the text to the worker
        m_knownSnapshot = std::move(snapshot);
        if (m_pending) settleWrite(true);
        return !m_pending;
    }
    const bool written = device->writeDocumentFile(file, text);
    if (!written) {
        failed(kWriteFailed, ": the save could not be written; trying again, less often while it fails");
        return false;
    }
    m_knownDevice = device;
    m_knownPath = file;
    m_knownText = std::move(text);
    // Without the worker the file is known by its text, so the next save compares texts.
    m_knownSnapshot.reset();
    succeeded();
    return true;
}

// Holds nest: with two of them, the first release goes from 2 to 1 and returns, and the second
// reaches 0 and writes. If no save was asked for while they lasted, nothing is written.
bool GameSaveFile::releaseWrites() {
    if (m_holds <= 0) return true;
    if (--m_holds > 0 || !m_held) return true;
    m_held = false;
    m_heldText.clear();
    // the state is what the kept text was built from
    return write();
}

// --- Writing -----------------------------------------------------------------------------------------

std::string GameSaveFile::buildText() { return buildText(takeSnapshot()); }

// Copies the state for one save. Although const, it brings the runs behind m_runs up to date, so
// the next call can share them.
GameSaveSnapshot GameSaveFile::takeSnapshot() const {
    // Copies, nothing built: the text is built from the copy, on the save worker when there is one.
    // What did not change since the last snapshot is shared with it, not copied.
    const Game& g = m_game;
    GameSaveSnapshot s;
    s.completed = g.m_completed;
    s.saveVersion = g.m_saveVersion;
    s.episodeVersion = g.m_episodeVersion;
    Device* device = getDevice();
    if (device) s.version = device->getVersion();

    // The order of the records is the order of the elements in the text. fillTree walks m_elements
    // instead, so the two orders have to agree for both forms to give the same text.
    const auto& records = g.m_elementRecords;
    auto& slots = m_runs->elements;
    // Rounds up: 130 records give (130 + 63) / 64 = 3 slots, the last spanning records 128 and
    // 129. Slots added here have no run yet and are filled below.
    slots.resize((records.size() + kElementRun - 1) / kElementRun);
    s.elements.reserve(slots.size());
    for (std::size_t c = 0; c < slots.size(); ++c) {
        Runs::ElementSlot& slot = slots[c];
        const std::size_t first = c * kElementRun, last = std::min(first + kElementRun, records.size());
        std::uint64_t discovered = 0;
        std::size_t k = 0;
        bool same = slot.run != nullptr;
        for (std::size_t i = first; i < last; ++i) {
            // the walk waits on memory, record after record: ask for the records ahead early
            if (i + kPrefetchAhead < records.size()) prefetchRecord(records[i + kPrefetchAhead].get());
            const Game::ElementInfo& e = *records[i];
            if (!e.discovered) continue;
            // One bit per record of the span, so kElementRun cannot be more than the 64 bits of
            // the mask.
            discovered |= std::uint64_t{1} << (i - first);
            // k counts the discovered records only, as the run's list does, so it is the position
            // of this record's copy. After the first difference the fields are no longer compared.
            same = same && k < slot.run->list.size() && sameElement(slot.run->list[k], e);
            ++k;
        }
        // A run that lost its last record passes all the comparisons above; the mask and the count
        // catch it. same is tested first because it is false for a slot without a run, which must
        // not be followed.
        if (!same || discovered != slot.discovered || k != slot.run->list.size()) {
            auto run = std::make_shared<GameSaveSnapshot::ElementRun>();
            run->list.reserve(k);
            for (std::size_t i = first; i < last; ++i)
                if (records[i]->discovered) run->list.push_back(copyElement(*records[i]));
            slot.run = std::move(run);
            slot.discovered = discovered;
        }
        s.elements.push_back(slot.run);
    }

    // Copied at each snapshot, with a time where the made reactions have a count.
    for (const LogicReactionInfo& r : g.m_lastReactions) appendReaction(s.lastReactions, r).time = r.getTime();

    const Game::MadeReactions& made = g.m_madeReactions;
    auto& runs = m_runs->made;
    if (m_runs->madeChanged) {
        for (auto it = runs.begin(); it != runs.end();) {
            // Taken first because erasing it below ends its use; next stays valid and is also the
            // place where the new runs go.
            const auto next = std::next(it);
            if (it->second.changed) {
                // The bounds come from the game's set as it is now, so additions and removals are
                // both covered. If the reaction used as a key is gone, lower_bound gives the one
                // after it. The first run starts from the very beginning to take in a reaction
                // that sorts before its key.
                const auto from = it == runs.begin() ? made.begin() : made.lower_bound(it->first);
                const auto to = next == runs.end() ? made.end() : made.lower_bound(next->first);
                m_runs->madeCount -= it->second.run->list.size();
                runs.erase(it);
                // A full run that gained one reaction becomes runs of 64 and 1, and one that lost
                // all of them disappears. Short runs are not joined again, and sameRuns does not
                // depend on where the cuts are. cut() adds the new sizes to the count reduced
                // above.
                m_runs->cut(from, to, next);
            }
            it = next;
        }
        m_runs->madeChanged = false;
    }
    // Only a different number of reactions is noticed here. A change that keeps the number, such
    // as a higher madeCount, has to be reported through madeReactionChanged to reach the save.
    if (m_runs->madeCount != made.size()) {
        // first, or after a change no one told of: cut them all afresh
        runs.clear();
        m_runs->madeCount = 0;
        m_runs->cut(made.begin(), made.end(), runs.end());
    }
    s.madeReactions.reserve(runs.size());
    for (const auto& entry : runs) s.madeReactions.push_back(entry.second.run);

    // The actions and the game's properties are saved by code that fills a tree from live objects.
    // They are printed here, on the calling thread, and buildText only inserts the finished text.
    // Without an episode an empty Actions element remains.
    TiXmlElement actions("Actions");
    if (g.m_episode) saveConditions(g.m_episode->getActions(), &actions);
    s.actions = printSaveTree(actions);
    s.rememberedElement = g.m_rememberedElement;
    s.unlocked = g.m_unlocked;
    s.canOpen = g.m_canOpen;
    // Only the holder's children are kept, each printed on its own; in the save they stand
    // directly under the root.
    TiXmlElement holder("Save");
    m_game.StringStringProperty::save(&holder);  // writes only into the holder
    for (const TiXmlElement* e = holder.FirstChildElement(); e; e = e->NextSiblingElement())
        s.gameProperties.push_back(printSaveTree(*e));
    return s;
}

std::string GameSaveFile::buildText(const GameSaveSnapshot& s) {
    // Written straight into the text, as the printer prints the tree of fillTree; the tests hold
    // the two forms equal.
    SaveTextWriter w;
    w.begin("Save");
    w.attribute("completed", s.completed ? "1" : "0");
    w.attribute("save_version", std::to_string(s.saveVersion));
    w.attribute("episode_version", std::to_string(s.episodeVersion));
    w.attribute("version", s.version);

    w.begin("ElementList");
    for (const auto& run : s.elements)
        for (const GameSaveSnapshot::Element& e : run->list) writeElementText(w, e);
    w.end();

    auto reaction = [&w](const GameSaveSnapshot::ReactionRun& run, const GameSaveSnapshot::Reaction& r, bool withTime) {
        // One position runs through the names of both sides, so Source has to be written before
        // Result, in the order appendReaction stored them.
        const char* nextName = run.names.c_str() + r.namesAt;
        auto names = [&](const char* side, std::uint32_t count) {
            w.begin(side);
            for (std::uint32_t i = 0; i < count; ++i) {
                const std::string name(nextName);
                // The extra 1 steps over the closing zero: after the 2 letters of bc the next name
                // starts 3 characters on.
                nextName += name.size() + 1;
                w.begin("Element");
                w.attribute("name", name);
                w.end();
            }
            w.end();
        };
        names("Source", r.sourceNames);
        names("Result", r.resultNames);
        w.begin("Properties");
        for (std::uint32_t i = 0; i < r.propertyChanges; ++i) {
            const GameSaveSnapshot::Property& change = run.properties[r.propertiesAt + i];
            w.begin("Property");
            w.attribute("Name", change.name);
            w.attribute("Action", change.action);
            w.attribute("Value", change.value);
            w.end();
        }
        w.end();
        if (withTime) {
            w.begin("Time");
            w.text(formatStoredTime(r.time));
            w.end();
        }
    };
    w.begin("LastReactions");
    for (const GameSaveSnapshot::Reaction& r : s.lastReactions.list) {
        w.begin("Reaction");
        reaction(s.lastReactions, r, true);
        w.end();
    }
    w.end();

    w.begin("AllReactions");
    for (const auto& run : s.madeReactions)
        for (const GameSaveSnapshot::Reaction& r : run->list) {
            w.begin("Reaction");
            w.attribute("count", std::to_string(r.madeCount));
            reaction(*run, r, false);
            w.end();
        }
    w.end();

    w.appendPrinted(s.actions);
    if (!s.rememberedElement.empty()) {
        // The spelling of this tag is part of the file's format: fillTree writes it and load looks
        // for it in the same form. It is left out when nothing is remembered.
        w.begin("Rememeber");
        w.attribute("name", s.rememberedElement);
        w.end();
    }
    w.begin("Unlocked");
    w.attribute("value", s.unlocked ? "1" : "0");
    w.end();
    w.begin("CanOpened");
    w.attribute("value", s.canOpen ? "1" : "0");
    w.end();
    // These go last and directly under Save, because load hands the root itself to the properties'
    // own load.
    for (const std::string& printed : s.gameProperties) w.appendPrinted(printed);
    w.end();
    return w.take();
}

std::string GameSaveFile::buildTextFromTree() {
    TiXmlDocument document;
    auto* root = new TiXmlElement("Save");
    // The document takes ownership of root and deletes it with itself.
    document.LinkEndChild(root);
    fillTree(root);
    Device* device = getDevice();
    // Set after fillTree so that it follows episode_version, the place buildText gives it.
    root->SetAttribute("version", device ? device->getVersion().c_str() : "");
    return printSaveTree(document);
}

bool GameSaveFile::fillTree(TiXmlElement* parent) {
    if (!parent) return false;
    Game& g = m_game;
    parent->SetValue("Save");
    parent->SetAttribute("completed", g.m_completed ? "1" : "0");
    parent->SetAttribute("save_version", g.m_saveVersion);
    parent->SetAttribute("episode_version", g.m_episodeVersion);

    TiXmlElement* list = xmlAddElement(parent, "ElementList");
    for (const auto& [name, element] : g.m_elements)
        if (element->discovered) element->save(xmlAddElement(list, "Element"));

    TiXmlElement* last = xmlAddElement(parent, "LastReactions");
    for (const LogicReactionInfo& reaction : g.m_lastReactions) writeReaction(xmlAddElement(last, "Reaction"), reaction, true);

    TiXmlElement* all = xmlAddElement(parent, "AllReactions");
    for (const Game::ReactionInfo& reaction : g.m_madeReactions) {
        TiXmlElement* entry = xmlAddElement(all, "Reaction");
        // Printed as unsigned, as cut() stores the count, so that both forms agree for a negative
        // count too.
        entry->SetAttribute("count", std::to_string(static_cast<uint32_t>(reaction.madeCount)).c_str());
        writeReaction(entry, reaction, false);
    }

    TiXmlElement* actions = xmlAddElement(parent, "Actions");
    if (g.m_episode) saveConditions(g.m_episode->getActions(), actions);
    if (!g.m_rememberedElement.empty())
        xmlAddElement(parent, "Rememeber")->SetAttribute("name", g.m_rememberedElement.c_str());
    xmlAddElement(parent, "Unlocked")->SetAttribute("value", g.m_unlocked ? "1" : "0");
    xmlAddElement(parent, "CanOpened")->SetAttribute("value", g.m_canOpen ? "1" : "0");
    return g.StringStringProperty::save(parent);
}

// --- Reading -----------------------------------------------------------------------------------------

bool GameSaveFile::load(const std::string& text) {
    // Text that does not parse or has another root returns false before anything in the game is
    // changed.
    TiXmlDocument document;
    if (!xmlParseText(text, &document)) return false;
    TiXmlElement* root = document.FirstChildElement();
    if (!root || root->ValueStr() != "Save") return false;

    keepNewerTextAside(*root, text);
    Game& g = m_game;
    if (const char* completed = root->Attribute("completed")) g.m_completed = leadingInt(completed) != 0;
    // Taken from the file only while the game's number is negative; one already set stays.
    if (g.m_saveVersion < 0) g.m_saveVersion = xmlAttrInt(root, "save_version", 0);
    if (root->Attribute("episode_version")) g.m_episodeVersion = xmlAttrInt(root, "episode_version", 0);
    // Read ahead of the other children, although the writer puts it after the lists, so that
    // m_unlocked is set before the first element is opened. The first readable value ends this
    // search.
    for (const TiXmlElement* e = root->FirstChildElement("Unlocked"); e; e = e->NextSiblingElement("Unlocked")) {
        uint32_t value = 0;
        if (attrUInt(e, "value", value)) {
            g.m_unlocked = value == 1;
            break;
        }
    }

    for (const TiXmlElement* child = root->FirstChildElement(); child; child = child->NextSiblingElement()) {
        const std::string& tag = child->ValueStr();
        if (tag == "ElementList") {
            for (const TiXmlElement* entry = child->FirstChildElement(); entry; entry = entry->NextSiblingElement())
                readElementEntry(entry);
        } else if (tag == "LastReactions") {
            for (const TiXmlElement* entry = child->FirstChildElement(); entry; entry = entry->NextSiblingElement()) {
                LogicReactionInfo record;
                int32_t count = 0;
                // Added in file order behind what the list already holds; nothing is cleared
                // first.
                if (readReaction(entry, record, count)) g.m_lastReactions.push_back(std::move(record));
            }
        } else if (tag == "AllReactions") {
            for (const TiXmlElement* entry = child->FirstChildElement(); entry; entry = entry->NextSiblingElement()) {
                LogicReactionInfo record;
                int32_t count = 1;
                if (!readReaction(entry, record, count)) continue;
                // A reaction whose source the game does not offer is left out. Only the source is
                // looked up, not the result.
                if (!g.getAvailableReactions().count(record.source)) continue;
                Game::ReactionInfo made(record);
                made.madeCount = count;
                // of two entries for one reaction, the first holds
                if (g.m_madeReactions.insert(made).second) madeReactionChanged(made);
            }
        } else if (tag == "Actions") {
            if (g.m_episode) loadConditions(g.m_episode->getActions(), child);
        } else if (tag == "Rememeber") {
            if (const char* name = child->Attribute("name")) g.m_rememberedElement = name;
        } else if (tag == "Unlocked") {
            uint32_t value = 0;
            if (attrUInt(child, "value", value)) g.m_unlocked = value == 1;
        } else if (tag == "CanOpened") {
            uint32_t value = 0;
            // Exactly 1 means true and another number false; an unreadable value leaves the game's
            // as it was.
            if (attrUInt(child, "value", value)) g.m_canOpen = value == 1;
        }
    }

    // The names and times are copied first because openElement may change m_openedElements, which
    // would upset a walk over it.
    std::vector<std::pair<std::string, int64_t>> opened;
    for (const auto& [name, element] : g.m_openedElements) opened.emplace_back(name, element->ghostTime);
    for (const auto& entry : opened) {
        const std::string& name = entry.first;
        const int64_t ghost = entry.second;
        g.openElement(name, static_cast<uint32_t>(ghost), false);
        // Looked up after openElement, which may itself have added an entry. Several elements can
        // share a time, so the name is searched for within that time's entries.
        auto range = g.m_ghosts.equal_range(ghost);
        auto existing = std::find_if(range.first, range.second, [&name](const auto& e) { return e.second == name; });
        // An element with a time above 0 ends up with an entry under it, added only if missing: x
        // with time 500 gets (500, x) once. With time 0, an entry (0, x) is removed.
        if (ghost > 0) {
            if (existing == range.second) g.m_ghosts.emplace(ghost, name);
        } else if (existing != range.second) {
            g.m_ghosts.erase(existing);
        }
    }
    g.StringStringProperty::load(root);
    return true;
}

void GameSaveFile::readElementEntry(const TiXmlElement* entry) {
    if (entry->ValueStr() != "Element") return;
    const char* nameText = entry->Attribute("name");
    if (!nameText) return;
    Game& g = m_game;
    const std::string name = nameText;
    uint32_t ghost = 0;
    if (const char* ghostText = entry->Attribute("ghost_time")) {
        int64_t value = 0;
        if (parseStoredTime(ghostText, value)) ghost = static_cast<uint32_t>(value);
    }
    uint32_t count = 0;
    const bool hasCount = attrUInt(entry, "count", count);
    // An element without a readable count, or with 0, is not opened here, but the steps below may
    // still set its fields.
    if (hasCount && count != 0) g.openElement(name, ghost, false);
    if (auto it = g.m_openedElements.find(name); it != g.m_openedElements.end()) {
        // Set after openElement, so the stored number holds whatever that call left. An element
        // that was already open can be set to 0 this way.
        if (hasCount) it->second->count = count;
        int32_t initial = 0;
        if (attrInt(entry, "initial", initial)) it->second->initial = initial == 1 ? 1 : 0;
    }
    // Covers elements that are not open as well: an entry with count 0 and discovered 1 is not
    // opened here but is marked as discovered.
    if (Game::ElementInfo* element = g.findElement(name)) {
        int32_t discovered = 0;
        if (attrInt(entry, "discovered", discovered)) element->discovered = discovered != 0;
        // The flags as last written: the reset's flag pass replaces them, but until then a save
        // of the unchanged state gives the text on disk and is not written again.
        element->Final = xmlTextInt(entry->FirstChildElement("Final"), 0) != 0;
        element->HasPair = xmlTextInt(entry->FirstChildElement("HasPair"), 0) != 0;
    }
}
