/*
 * Keeps an ordered list of named element icons beside a header picture, and passes appearing,
 * disappearing and frame steps on to both. Lookups by name or point yield an index, which
 * elementAt and nameAt check against the list. Icons live until clearEntries or the destructor
 * releases them, so pointers handed out must not be kept beyond that.
 */
#include "screens/main/GroupPanel.h"

bool strictlyInside(const ofRectangle& r, const ofPoint& p) {
    return r.x < p.x && p.x < r.x + r.width && r.y < p.y && p.y < r.y + r.height;
}

GroupPanel::GroupPanel() = default;

GroupPanel::~GroupPanel() { clearEntries(); }

const std::string& GroupPanel::group() const { return m_header.getGroup(); }

ElementImage* GroupPanel::elementAt(int index) const {
    if (index < 0 || index >= size()) return nullptr;
    return m_entries[static_cast<std::size_t>(index)].widget.get();
}

std::string GroupPanel::nameAt(int index) const {
    if (index < 0 || index >= size()) return {};
    return m_entries[static_cast<std::size_t>(index)].name;
}

int GroupPanel::indexOf(const std::string& name) const {
    for (int i = 0; i < size(); ++i)
        if (m_entries[static_cast<std::size_t>(i)].name == name) return i;
    return -1;
}

// A name that is not found gives -1, which elementAt turns into null.
ElementImage* GroupPanel::findElementWidget(const std::string& name) const { return elementAt(indexOf(name)); }

int GroupPanel::indexAt(const ofPoint& point) const {
    for (int i = 0; i < size(); ++i) {
        const ElementImage* widget = m_entries[static_cast<std::size_t>(i)].widget.get();
        if (widget && strictlyInside(widget->getRect(), point)) return i;
    }
    return -1;
}

// Duplicate names are accepted, and indexOf then finds the earliest. The icon is not told
// willAppear here.
void GroupPanel::append(const std::string& name, std::unique_ptr<ElementImage> widget) {
    m_entries.push_back({name, std::move(widget)});
}

void GroupPanel::clearEntries() {
    std::vector<Entry> entries;
    // The panel is already empty when the icons hear didDisappear; they are deleted when the local
    // list goes out of scope.
    entries.swap(m_entries);
    for (Entry& entry : entries)
        if (entry.widget) entry.widget->didDisappear();
}

void GroupPanel::clear() {
    // The header is told it disappears and appears again without a group.
    if (!m_header.getGroup().empty()) m_header.setGroup("");
    clearEntries();
}

void GroupPanel::willAppear() {
    m_header.willAppear();
    for (Entry& entry : m_entries)
        if (entry.widget) entry.widget->willAppear();
}

void GroupPanel::didDisappear() {
    m_header.didDisappear();
    for (Entry& entry : m_entries)
        if (entry.widget) entry.widget->didDisappear();
}

void GroupPanel::update(double dtMs) {
    m_header.update(dtMs);
    for (Entry& entry : m_entries)
        if (entry.widget) entry.widget->update(dtMs);
}
