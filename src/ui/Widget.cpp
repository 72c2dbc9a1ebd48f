/*
 * Builds, edits and tears down the widget tree, and carries the appearing, disappearing and update
 * calls down it. A layout load goes through loadFromFile, loadFromXml, readAttributes and
 * loadChildren, which calls loadFromXml on a new child before attaching it, so nested elements and
 * files recurse along the same path. The appearing and update loops run over a ChildWalk's copy of
 * the list; removeChild hands owned or marked children to dispose, which queues them while a walk
 * is registered, and the end of the last walk empties the queue. Walks, queue, lent host, document
 * cache and widget count are globals without locks, shared by the widgets of every tree.
 */
#include "ui/Widget.h"

#include <algorithm>
#include <tinyxml.h>

#include "core/ExpressionParser.h"
#include "core/LayoutValues.h"
#include "core/StringUtils.h"
#include "core/XmlUtils.h"
#include "kit/ofLog.h"
#include "ui/WidgetHost.h"
#include "ui/WidgetXmlSymbolResolver.h"

namespace {

// Walks under way, outermost first; a destroyed widget is nulled in each.
std::vector<Widget::ChildWalk*> g_walks;
// Removed during a walk; deleted when the last walk ends.
std::vector<std::unique_ptr<Widget>> g_removed;
// Set while deleteRemoved runs: it stops a nested call and makes dispose queue instead of delete,
// so destructors do not start further deletions inside one another.
bool g_deleting = false;

// The host of the loan under way (Widget::HostLoan); widgets constructed meanwhile borrow it.
WidgetHost* g_lentHost = nullptr;

// Empties the deletion queue in rounds. Destroying a widget removes its children, whose disappear
// hooks open and close walks of their own; each such close calls back in here and returns at once,
// and what was queued meanwhile is taken by the next round of the loop.
void deleteRemoved() {
    if (g_deleting) return;
    g_deleting = true;
    while (!g_removed.empty()) {
        // The batch is moved out so that destructors can append to g_removed while the batch is
        // being destroyed. The clear after it gives the moved-from vector a definite empty state.
        auto batch = std::move(g_removed);
        g_removed.clear();
        batch.clear();  // destructors may remove (and so queue) further widgets
    }
    g_deleting = false;
}

// The layout document cache, by resolved path.
std::map<std::string, std::unique_ptr<TiXmlDocument>> g_documents;
// Resolved paths of the layout files being loaded, outermost first.
std::vector<std::string> g_openFiles;
// A clearXmlCache call came while a layout file was open; loadFromFile carries it out when the
// outermost file is done.
bool g_clearPending = false;

// A layout load (its children's own files included) makes at most this many widgets: the largest
// shipped screen makes about 500, and a hostile file of a hundred thousand elements would keep
// the screen loading for minutes and fill the memory.
constexpr int kMaxLayoutWidgets = 4096;
int g_childLoads = 0;          // loadChildren calls under way, outermost first
int g_widgetsMade = 0;         // by the outermost load under way
bool g_widgetsRefused = false;  // that load was told so

// Counts the widgets of the outermost load of children under way.
class ChildLoad {
public:
    ChildLoad() {
        // Only the step from 0 to 1 resets the count. A child's own loadChildren, at depth 2 or
        // more, goes on counting towards the same limit, so nesting cannot get round it.
        if (g_childLoads++ == 0) {
            g_widgetsMade = 0;
            g_widgetsRefused = false;
        }
    }
    ~ChildLoad() { --g_childLoads; }
    ChildLoad(const ChildLoad&) = delete;
    ChildLoad& operator=(const ChildLoad&) = delete;
};

// Only the exact texts "1" and "true" count; "True", "yes" and an absent attribute are all false.
bool attrIsTrue(const TiXmlElement* element, const char* name) {
    const char* value = element->Attribute(name);
    return value && (std::string(value) == "1" || std::string(value) == "true");
}

}  // namespace

// --- Walks -------------------------------------------------------------------------------------

Widget::ChildWalk::ChildWalk(const Widget& parent) : m_parent(&parent), m_children(parent.m_children) {
    g_walks.push_back(this);
}

Widget::ChildWalk::~ChildWalk() {
    // The walk is looked up by address rather than popped, so walks need not end in the reverse
    // order of their start.
    g_walks.erase(std::find(g_walks.begin(), g_walks.end(), this));
    if (g_walks.empty()) deleteRemoved();
}

Widget* Widget::ChildWalk::at(std::size_t index) const {
    // The entry is null if the widget was destroyed, so reading m_parent is valid here. The parent
    // comparison then leaves out a child that was detached or moved to another parent but still
    // exists.
    Widget* child = m_children[index];
    return child && child->m_parent == m_parent ? child : nullptr;
}

std::size_t Widget::pendingDeletionCount() { return g_removed.size(); }

// --- Construction ------------------------------------------------------------------------------

Widget::Widget() : m_borrowedHost(g_lentHost) {}

Widget::Widget(const std::string& name) : m_borrowedHost(g_lentHost), m_name(name) {}

Widget::~Widget() {
    // Done before anything else, because the steps below can call hooks, and a walk further up the
    // stack must not hand out this widget again.
    for (auto* walk : g_walks) std::replace(walk->m_children.begin(), walk->m_children.end(), this, static_cast<Widget*>(nullptr));
    // Detaching comes before the children go: removeChild stores the parent's host as this
    // widget's borrowed one, so the children removed next can still find a host through it.
    detachFromParent();
    removeAllChildren();
}

// --- The host ----------------------------------------------------------------------------------

WidgetHost* Widget::host() const {
    WidgetHost* borrowed = nullptr;
    // A host that was set wins over a borrowed one, however far up it sits. A widget that borrowed
    // A, under a parent on which B was set, answers B; the nearest borrowed host counts only when
    // the climb reaches the top without finding a set one.
    for (const Widget* w = this; w; w = w->m_parent) {
        if (w->m_host) return w->m_host;
        if (!borrowed) borrowed = w->m_borrowedHost;
    }
    return borrowed;
}

// The earlier loan is kept and put back by the destructor, so loans must end in reverse order, as
// scoped objects do. A null loan hides the outer one while it lasts.
Widget::HostLoan::HostLoan(WidgetHost* host) : m_previous(g_lentHost) { g_lentHost = host; }

Widget::HostLoan::~HostLoan() { g_lentHost = m_previous; }

// In these forwarders the leading :: reaches the free function; without it, name lookup would stop
// at the member of the same name.
std::string Widget::widgetLayoutPath(const std::string& fileName) const { return ::widgetLayoutPath(host(), fileName); }
ofPoint Widget::widgetMousePosition() const { return ::widgetMousePosition(host()); }
const Services* Widget::widgetServices() const { return ::widgetServices(host()); }
CommandRegistry& Widget::widgetCommands() const { return ::widgetCommands(host()); }
EventManager& Widget::widgetEvents() const { return ::widgetEvents(host()); }
MessageBoard* Widget::widgetBoard() const { return ::widgetBoard(host()); }
Config* Widget::widgetSettings() const { return ::widgetSettings(host()); }
Device* Widget::widgetDevice() const { return ::widgetDevice(host()); }
std::int64_t Widget::widgetClock() const { return ::widgetClock(host()); }
GameFlow* Widget::widgetGameFlow() const { return ::widgetGameFlow(host()); }

// --- The tree ----------------------------------------------------------------------------------

bool Widget::isInside(const Widget* widget) const {
    // Starts at the widget itself, so a widget counts as inside itself and addChild(this) is
    // refused by the same test as adding the top of the tree.
    for (const Widget* w = this; w; w = w->m_parent)
        if (w == widget) return true;
    return false;
}

void Widget::addChild(Widget* child, int z, bool sort) {
    // The top of this very tree would make it a ring that every walk runs round for ever.
    if (child && !child->m_parent && !isInside(child)) {
        m_children.push_back(child);
        child->m_z = z;
        child->m_parent = this;
        m_arrangeNeeded = true;
    }
    if (sort) {
        // Runs even when the child was null or refused, which lets loadChildren append many
        // children unsorted and sort once. Being stable, it keeps insertion order among equals: z
        // values 100, 50, 100 become 50, then the first 100, then the second.
        std::stable_sort(m_children.begin(), m_children.end(),
                         [](const Widget* a, const Widget* b) { return a->m_z < b->m_z; });
    }
}

Widget* Widget::addOwnedChild(std::unique_ptr<Widget> child, int z, bool sort) {
    // These are the conditions addChild tests too. They are checked first because addChild returns
    // nothing, and after release() a refused child would belong to nobody.
    if (!child || child->m_parent || isInside(child.get())) return nullptr;
    Widget* raw = child.release();
    raw->m_owned = true;
    addChild(raw, z, sort);
    return raw;
}

void Widget::removeChild(Widget* child) {
    if (!child || child->m_parent != this) return;
    // The child leaves the list before its hooks run, so a hook that looks at this parent no
    // longer finds it there.
    m_children.erase(std::remove(m_children.begin(), m_children.end(), child), m_children.end());
    // Its disappear hooks and destructor still unsubscribe through the tree it leaves.
    if (WidgetHost* left = host()) child->m_borrowedHost = left;
    child->m_parent = nullptr;
    if (m_capturedChild == child) m_capturedChild = nullptr;
    // Reached with m_parent already null, so the hooks run on a detached widget. If a hook
    // attaches it to a parent again, dispose leaves it alive.
    if (child->m_owned || child->m_deleteMark) {
        child->willDisappear();
        child->didDisappear();
        dispose(child);
    }
    m_arrangeNeeded = true;
}

void Widget::dispose(Widget* child) {
    // A widget told to go may have been taken up again by someone meanwhile.
    if (child->m_parent) return;
    // Immediate deletion needs both: no walk that may still be using the child further up the
    // stack, and no deletion round under way. Otherwise the queue takes ownership.
    if (g_walks.empty() && !g_deleting) {
        delete child;
    } else {
        g_removed.emplace_back(child);
    }
}

// Leaves the parent without being told or deleted. Both flags are cleared around removeChild,
// since either one would make it call the hooks and dispose of the widget; the destructor comes
// through here, where that would be a second delete. They are restored afterwards for the next
// parent.
void Widget::detachFromParent() {
    if (!m_parent) return;
    const bool owned = m_owned;
    const bool marked = m_deleteMark;
    m_owned = false;
    m_deleteMark = false;
    m_parent->removeChild(this);
    m_owned = owned;
    m_deleteMark = marked;
}

void Widget::removeAllChildren() {
    // The front is fetched anew each round because a removed child's hooks may change the list.
    while (!m_children.empty()) {
        Widget* child = m_children.front();
        removeChild(child);
        // A subclass's removeChild may refuse; never spin on it.
        if (!m_children.empty() && m_children.front() == child) {
            m_children.erase(m_children.begin());
            child->m_parent = nullptr;
        }
    }
    m_capturedChild = nullptr;
}

void Widget::removeMarkedChildren() {
    // The walk's copy lets removeChild erase from m_children during the loop, and keeps the
    // removed children alive until the walk ends.
    ChildWalk walk(*this);
    for (std::size_t i = 0; i < walk.size(); ++i) {
        Widget* child = walk.at(i);
        if (child && child->m_deleteMark) removeChild(child);
    }
}

// All direct children are compared before any subtree is entered, so a direct child wins over a
// deeper one of the same name, even one under an earlier sibling.
Widget* Widget::findChild(const std::string& name, bool recursive) {
    for (Widget* child : m_children)
        if (child->m_name == name) return child;
    if (recursive) {
        for (Widget* child : m_children)
            if (Widget* found = child->findChild(name, true)) return found;
    }
    return nullptr;
}

std::string Widget::getPathName() const {
    std::string path;
    // Each ancestor's name goes in front: widget "b" under top "a" gives "b." and then "a.b.".
    for (const Widget* w = this; w; w = w->m_parent) path.insert(0, w->m_name + ".");
    return path;
}

Widget* findWidgetByPath(const std::vector<std::string>& parts, Widget* start) {
    if (!start || parts.empty()) return nullptr;
    Widget* at = start;
    bool deep = false;
    for (const std::string& part : parts) {
        if (part == "root") {
            while (at->getParent()) at = at->getParent();
        } else if (part == "..") {
            if (at->getParent()) at = at->getParent();
        } else if (part == "*") {
            deep = true;
            continue;
        } else {
            at = at->findChild(part, deep);
            if (!at) return nullptr;
        }
        deep = false;
    }
    return at;
}

Widget* findWidgetByPath(const std::string& path, Widget* start) { return findWidgetByPath(splitPath(path), start); }

// --- Loading -----------------------------------------------------------------------------------

void Widget::loadFromXml(const std::string& filePath, const TiXmlElement* element) {
    if (!element) return;
    // The referenced file is loaded first so that this element has the last word: a width of 100
    // in the file and 200 here ends as 200. The element's own children are added to those from the
    // file.
    if (const char* xml = element->Attribute("xml")) loadFromFile(resolveRelativePath(filePath, xml));
    readAttributes(filePath, element);
    loadChildren(filePath, element);
}

void Widget::readAttributes(const std::string& filePath, const TiXmlElement* element) {
    if (const char* name = element->Attribute("name")) setName(name);

    // Coordinates that are no finite number within reach of a screen are refused, logged.
    ofRectangle rect = m_frame;
    // The current frame supplies the defaults, so an absent attribute keeps what an earlier load
    // or the "xml" file set.
    rect.x = xmlAttrChecked(element, "x", rect.x, kCoordinateRange, filePath);
    rect.y = xmlAttrChecked(element, "y", rect.y, kCoordinateRange, filePath);
    rect.width = xmlAttrChecked(element, "width", rect.width, kCoordinateRange, filePath);
    rect.height = xmlAttrChecked(element, "height", rect.height, kCoordinateRange, filePath);
    if (element->Attribute("scale")) setScale(xmlAttrChecked(element, "scale", 1.0f, {-1.0e4, 1.0e4}, filePath));
    // Kept apart from m_frame, so the geometry as read from the layout is still available after
    // the widget has been moved or resized.
    m_xmlRect = rect;
    setRect(rect);
    m_xmlScale = m_transform.scale();
    // Both coordinates must be present; one alone leaves the pivot untouched.
    if (element->Attribute("center_x") && element->Attribute("center_y"))
        m_transform.setPivot(ofPoint(xmlAttrChecked(element, "center_x", 0, kCoordinateRange, filePath),
                                     xmlAttrChecked(element, "center_y", 0, kCoordinateRange, filePath), 0));

    if (element->Attribute("visible")) setVisible(xmlAttrInt(element, "visible", 1) != 0);
    // These two, like the anchor and "show_if" below, are assigned even when the attribute is
    // absent, so a value from the "xml" file's root does not carry over to the including element.
    m_intermediate = attrIsTrue(element, "intermediate");
    m_replaceable = attrIsTrue(element, "replaceable");
    if (element->Attribute("additive_blending")) m_additiveBlending = attrIsTrue(element, "additive_blending");
    if (const char* color = element->Attribute("color")) setColor(parseHexColor(color, 0xFFFFFFFF));
    if (element->Attribute("rotation")) setRotation(xmlAttrChecked(element, "rotation", 0, kCoordinateRange, filePath));
    // Comes after "visible" and therefore wins over it: an element with visible="1" and debug="1"
    // starts hidden.
    if (element->Attribute("debug") && xmlAttrInt(element, "debug", 0) != 0) setVisible(false);
    m_anchor = anchorFromName(xmlAttrString(element, "anchor", ""));
    // Any value but "v" means horizontal; without the attribute the current direction stays.
    if (const char* direction = element->Attribute("align_direction")) m_alignHorizontal = std::string(direction) != "v";
    if (const char* preload = element->Attribute("preload")) split(m_preloadList, preload, ",", true);
    m_showIf = xmlAttrString(element, "show_if", "");
    loadClip(element);
    load(element);  // the properties: emptied, then read from "Properties"
}

void Widget::loadChildren(const std::string& filePath, const TiXmlElement* element) {
    ChildLoad counted;
    for (const TiXmlElement* item = element->FirstChildElement(); item; item = item->NextSiblingElement()) {
        // Once the limit is hit, every enclosing loadChildren of the same load also stops at its
        // next element. g_widgetsRefused keeps that to a single log line.
        if (g_widgetsMade >= kMaxLayoutWidgets) {
            if (!g_widgetsRefused)
                ofLogError("Widget") << filePath << ": the layout makes more than " << kMaxLayoutWidgets
                                     << " widgets; the rest are not made";
            g_widgetsRefused = true;
            break;
        }
        if (const char* condition = item->Attribute("create_if")) {
            // The child does not exist yet: its condition reads this widget's properties.
            WidgetXmlSymbolResolver resolver(this);
            ExpressionParser parser(&resolver);
            if (!parser.evaluate(condition)) continue;
        }
        // Made for this tree and loaded before it is attached: it borrows the tree's host (for
        // the layout folder of its own "xml" file) and follows the tree once attached.
        std::unique_ptr<Widget> child;
        {
            // The loan covers only the construction. The child's own children are made under a
            // loan from its loadChildren, whose host() finds the host borrowed here.
            HostLoan loan(host());
            child = Factory::create<Widget>(item->Value());
        }
        if (!child) continue;
        // Counted before the child loads its content, so that its descendants see it: with 4095
        // made, this child is the 4096th and its own children are refused. Elements skipped by
        // "create_if" or that yield no object are not counted.
        ++g_widgetsMade;
        const int z = xmlAttrInt(item, "z", kDefaultZ);
        child->loadFromXml(filePath, item);
        child->m_owned = true;
        addChild(child.release(), z, false);
    }
    // One sort for the whole batch, after all the children have been appended unsorted.
    addChild(nullptr, kDefaultZ, true);
}

void Widget::loadFromFile(const std::string& filePath) {
    if (filePath.empty()) return;
    const std::string resolved = widgetLayoutPath(filePath);
    // Resolved paths are compared, so two spellings that resolve to the same path are recognised
    // as one file. The list holds only files still open; the same file may be loaded again by
    // siblings one after another.
    if (std::find(g_openFiles.begin(), g_openFiles.end(), resolved) != g_openFiles.end()) {
        ofLogError("Widget") << "layout file " << filePath << " includes itself; not loaded again";
        m_layoutLoaded = false;
        return;
    }
    // The list holds the enclosing files, not this one: with 32 open, a 33rd is refused.
    if (static_cast<int>(g_openFiles.size()) >= kMaxLayoutNesting) {
        ofLogError("Widget") << "layout files nested deeper than " << kMaxLayoutNesting << " at " << filePath
                             << "; not loaded";
        m_layoutLoaded = false;
        return;
    }
    TiXmlDocument* document = nullptr;
    // The result is not consulted; a document without a root element is what counts as missing or
    // empty.
    getCachedDocument(resolved, document);
    const TiXmlElement* root = document ? document->RootElement() : nullptr;
    if (!root) {
        ofLogError("Widget") << "file: " << filePath << " is empty or there is no such file";
        m_layoutLoaded = false;
        return;
    }
    // Stays listed for the whole load, children included. That is what the inclusion and depth
    // checks read, and it keeps clearXmlCache from freeing the document that root points into.
    g_openFiles.push_back(resolved);
    loadFromXml(filePath, root);
    g_openFiles.pop_back();
    m_layoutLoaded = true;
    if (g_openFiles.empty() && g_clearPending) clearXmlCache();
}

bool Widget::getCachedDocument(const std::string& resolvedPath, TiXmlDocument*& document) {
    auto it = g_documents.find(resolvedPath);
    if (it != g_documents.end()) {
        document = it->second.get();
        return true;
    }
    auto parsed = std::make_unique<TiXmlDocument>();
    const bool ok = xmlLoadFile(parsed.get(), resolvedPath);
    document = parsed.get();
    // A failed parse is stored as well, so the file is not read again until the cache is cleared.
    // The pointer handed out stays valid after the move, because the map owns the document through
    // a unique_ptr and the document itself does not change address.
    g_documents.emplace(resolvedPath, std::move(parsed));
    return ok;
}

void Widget::clearXmlCache() {
    // A document being read stays until its load is done.
    if (!g_openFiles.empty()) {
        g_clearPending = true;
        return;
    }
    g_clearPending = false;
    g_documents.clear();
}

std::size_t Widget::cachedDocumentCount() { return g_documents.size(); }

bool Widget::setLayoutFile(const std::string& filePath) {
    if (filePath == m_layoutFile) return false;
    m_layoutFile = filePath;
    // Nothing is read here. Marking the resources as not loaded makes the next preload or
    // willAppear call loadResources for the new layout, even if the widget had them before.
    m_layoutPending = true;
    m_resourcesNotLoaded = true;
    m_layoutLoaded = false;
    return true;
}

void Widget::loadPendingLayoutFile() {
    if (!m_layoutPending || m_layoutFile.empty()) return;
    loadFromFile(m_layoutFile);
    // Cleared whether or not the load succeeded, so a missing file is not tried again at every
    // appearance; m_layoutLoaded tells the outcome.
    m_layoutPending = false;
}

void Widget::preload(PreloadQueue& queue, bool async) {
    loadPendingLayoutFile();
    if (m_resourcesNotLoaded) {
        loadResources(async);
        // After an asynchronous request the flag stays set, so willAppear still calls
        // loadResources(false) and the widget does not appear on the strength of a request alone.
        m_resourcesNotLoaded = async;
    }
    for (auto it = m_children.rbegin(); it != m_children.rend(); ++it) queue.push_back(*it);
}

// --- Appearing ---------------------------------------------------------------------------------

void Widget::willAppear() {
    // The pending file comes first because it creates children, which the walk below must include
    // for them to be told as well.
    loadPendingLayoutFile();
    if (m_resourcesNotLoaded) {
        loadResources(false);
        m_resourcesNotLoaded = false;
    }
    {
        ChildWalk walk(*this);
        for (std::size_t i = 0; i < walk.size(); ++i)
            if (Widget* child = walk.at(i)) child->willAppear();
    }
    m_capturedChild = nullptr;
    if (!m_showIf.empty()) setConditionVisible(evaluateShowIf());
    // Only a frame with both sides zero is fitted, and only now, when the children have loaded
    // their layouts and settled their own sizes.
    if (m_frame.width == 0 && m_frame.height == 0) fitSizeToChildren(false);
}

void Widget::didAppear() {
    ChildWalk walk(*this);
    for (std::size_t i = 0; i < walk.size(); ++i)
        if (Widget* child = walk.at(i)) child->didAppear();
}

void Widget::willDisappear() {
    ChildWalk walk(*this);
    for (std::size_t i = 0; i < walk.size(); ++i)
        if (Widget* child = walk.at(i)) child->willDisappear();
}

void Widget::didDisappear() {
    {
        ChildWalk walk(*this);
        for (std::size_t i = 0; i < walk.size(); ++i)
            if (Widget* child = walk.at(i)) child->didDisappear();
    }
    // The flag pairs each release with a load: a widget that is removed without having loaded its
    // resources, or is told twice, releases nothing.
    if (!m_resourcesNotLoaded) {
        m_resourcesNotLoaded = true;
        releaseResources();
    }
}

void Widget::update(double dtMs) {
    {
        ChildWalk walk(*this);
        for (std::size_t i = 0; i < walk.size(); ++i)
            if (Widget* child = walk.at(i)) child->update(dtMs);
        // Runs after the children's updates, so a child that marked itself during this pass goes
        // in the same pass. The enclosing walk is still open, so the deletion waits at least until
        // the block ends.
        removeMarkedChildren();
    }
    // Checked after the removals, since removeChild requests an arrangement: the remaining
    // children are placed in this same update. Clearing the flag last drops requests raised by the
    // arranging itself, which would otherwise repeat it on every update.
    if (m_arrangeNeeded) {
        arrangeChildren();
        m_arrangeNeeded = false;
    }
}

bool Widget::evaluateShowIf() {
    if (m_showIf.empty()) return true;
    // Names in the condition are resolved starting from this widget, whereas "create_if" is
    // evaluated on the parent.
    WidgetXmlSymbolResolver resolver(this);
    ExpressionParser parser(&resolver);
    return parser.evaluate(m_showIf);
}

void Widget::setButtonDelegate(KButtonDelegate* delegate, bool recursive) {
    for (Widget* child : m_children) {
        // The delegate is offered to the children, not to this widget; with recursive each child
        // then offers it to its own.
        child->takeButtonDelegate(delegate);
        if (recursive) child->setButtonDelegate(delegate, true);
    }
}
