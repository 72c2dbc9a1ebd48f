/*
 * Maps screen names to descriptors and builds, counts and deletes the layouts made from them. The
 * index fills m_descriptors; acquireLayout looks in m_live first and goes through createLayout on
 * a miss. Releasing just lowers a count, so an idle layout keeps its state and can be handed out
 * again until a purge removes it. Both public purges collect names first and pass them to one
 * private routine, which warns the listeners before deleting anything.
 */
#include "ui/LayoutManager.h"

#include <tinyxml.h>

#include <algorithm>

#include "core/Device.h"
#include "core/Factory.h"
#include "core/XmlUtils.h"
#include "kit/ofLog.h"
#include "ui/Layout.h"
#include "ui/WidgetHost.h"

namespace {


}  // namespace

LayoutManager::LayoutManager(WidgetHost* host) : m_host(host) {}

// Defined here, where Layout is a complete type, because destroying the unique_ptrs in m_live
// needs its destructor. The purge listeners are not called on this path.
LayoutManager::~LayoutManager() = default;

void LayoutManager::loadIndex(const std::string& fileName) {
    const std::string path = widgetLayoutPath(m_host, fileName);
    Device* device = widgetDevice(m_host);
    std::string text;
    if (!device || !device->readDataFile(path, text) || text.empty()) {
        ofLogError("LayoutManager") << path << ": the layout index cannot be read";
        return;
    }
    loadIndexText(text, path);
}

// Adds to the descriptors already held instead of replacing them, so several indexes can be read
// in turn. A document without the expected root still counts as success and changes nothing.
bool LayoutManager::loadIndexText(const std::string& text, const std::string& path) {
    TiXmlDocument document;
    if (!xmlParseText(text, &document)) {
        ofLogError("LayoutManager") << path << ": the layout index is not XML";
        return false;
    }
    const TiXmlElement* root = document.FirstChildElement("Layouts");
    if (!root) return true;
    // A missing aspect attribute counts as landscape; any value other than "landscape" turns the
    // flag off.
    landscape = xmlAttrString(root, "aspect", "landscape") == "landscape";
    for (const TiXmlElement* entry = root->FirstChildElement("Layout"); entry; entry = entry->NextSiblingElement("Layout")) {
        const std::string name = xmlAttrString(entry, "name", "");
        addDescriptor(name, xmlAttrString(entry, "class", "Layout"), xmlAttrString(entry, "xml", ""));
        auto it = m_descriptors.find(name);
        if (it != m_descriptors.end()) it->second.shownIn = xmlAttrString(entry, "shown_in", "");
    }
    return true;
}

void LayoutManager::addDescriptor(const std::string& name, const std::string& className, const std::string& xmlPath) {
    if (name.empty()) return;
    // emplace leaves an existing entry untouched, which is how the first class and path of a name
    // win.
    m_descriptors.emplace(name, Descriptor{className, xmlPath, std::string()});
}

const LayoutManager::Descriptor* LayoutManager::findDescriptor(const std::string& name) const {
    auto it = m_descriptors.find(name);
    return it == m_descriptors.end() ? nullptr : &it->second;
}

std::vector<std::string> LayoutManager::names() const {
    std::vector<std::string> out;
    out.reserve(m_descriptors.size());
    for (const auto& entry : m_descriptors) out.push_back(entry.first);
    return out;
}

// Expects that the name has no live entry: the assignment into m_live would otherwise destroy the
// layout already held there. The new entry starts at count 0, and acquireLayout adds the first
// use.
Layout* LayoutManager::createLayout(const std::string& name) {
    const Descriptor* descriptor = findDescriptor(name);
    if (!descriptor) return nullptr;
    std::unique_ptr<Layout> layout;
    {
        // The loan covers just the construction, when the layout has no host of its own yet;
        // setHost gives it the lasting one right after the block.
        Widget::HostLoan loan(m_host);  // so its constructor reads the application's services
        layout = Factory::createOrDefault<Layout>(descriptor->className);
    }
    layout->setHost(m_host);
    layout->setLayoutName(name);
    layout->setLayoutFile(descriptor->xmlPath);
    Layout* made = layout.get();
    m_live[name] = Live{std::move(layout), 0};
    return made;
}

Layout* LayoutManager::acquireLayout(const std::string& name) {
    auto it = m_live.find(name);
    if (it == m_live.end()) {
        if (!createLayout(name)) return nullptr;
        it = m_live.find(name);
    }
    ++it->second.useCount;
    return it->second.layout.get();
}

Layout* LayoutManager::findLayout(const std::string& name) const {
    auto it = m_live.find(name);
    // A layout that is alive but has count 0 is reported as absent, although acquireLayout would
    // return that same object.
    return it == m_live.end() || it->second.useCount == 0 ? nullptr : it->second.layout.get();
}

void LayoutManager::releaseLayout(const std::string& name) {
    auto it = m_live.find(name);
    if (it != m_live.end() && it->second.useCount > 0) --it->second.useCount;
}

// The count is widened to a signed type so that -1, no live layout, stays distinct from 0, alive
// but unused.
std::int64_t LayoutManager::useCount(const std::string& name) const {
    auto it = m_live.find(name);
    return it == m_live.end() ? -1 : static_cast<std::int64_t>(it->second.useCount);
}

// The names must be keys of m_live, since operator[] would insert an empty entry for an unknown
// one. All listeners hear of the whole batch before the first deletion, so the pointers they
// receive are still valid during the call.
void LayoutManager::purge(const std::vector<std::string>& names) {
    if (names.empty()) return;
    std::vector<Widget*> doomed;
    for (const std::string& name : names) doomed.push_back(m_live[name].layout.get());
    // A copy, so a listener that adds or removes itself while being told does not upset the loop.
    const std::vector<LayoutPurgeListener*> listeners = m_purgeListeners;
    for (LayoutPurgeListener* listener : listeners) listener->layoutsWillBePurged(doomed);
    for (const std::string& name : names) {
        auto it = m_live.find(name);
        // Looked up afresh each round, because the destructor of an earlier layout may have
        // changed the map.
        if (it == m_live.end()) continue;
        // Out of the map first: nothing reached from the destructor finds a half-deleted layout.
        std::unique_ptr<Layout> layout = std::move(it->second.layout);
        m_live.erase(it);
        layout.reset();
    }
}

void LayoutManager::purgeIdleLayouts() {
    WidgetHost* host = m_host;
    const Widget* current = host ? host->getCurrentLayout() : nullptr;
    std::vector<std::string> names;
    // Names are gathered before purging because erasing from m_live during this loop would
    // invalidate its iterator. The current layout is spared even at count 0, as it is still on
    // screen.
    for (const auto& [name, live] : m_live)
        if (live.useCount == 0 && live.layout.get() != current) names.push_back(name);
    purge(names);
}

// Moves the layout to a new key without destroying it, so pointers to it stay valid. If "Shop" is
// the first one forgotten, its key becomes the control character followed by "1:Shop"; the running
// number keeps two forgotten copies of one screen apart.
void LayoutManager::forgetLayout(const Layout* layout) {
    if (!layout) return;
    for (auto it = m_live.begin(); it != m_live.end(); ++it) {
        if (it->second.layout.get() != layout) continue;
        // A key no index name can take: a control character leads it.
        std::string key = "\x1f" + std::to_string(++m_forgotten) + ":" + it->first;
        // The layout is moved out before the erase, which would otherwise delete it, and the count
        // restarts at 0 so that purgeIdleLayouts can collect it.
        Live live{std::move(it->second.layout), 0};
        m_live.erase(it);
        m_live[std::move(key)] = std::move(live);
        return;
    }
}

void LayoutManager::purgeAllExcept(const Layout* keep) {
    std::vector<std::string> names;
    for (const auto& [name, live] : m_live)
        if (live.layout.get() != keep) names.push_back(name);
    purge(names);
}

void LayoutManager::addPurgeListener(LayoutPurgeListener* listener) {
    // A listener is registered at most once, so it gets one call per purge.
    if (listener && std::find(m_purgeListeners.begin(), m_purgeListeners.end(), listener) == m_purgeListeners.end())
        m_purgeListeners.push_back(listener);
}

void LayoutManager::removePurgeListener(LayoutPurgeListener* listener) {
    std::erase(m_purgeListeners, listener);
}
