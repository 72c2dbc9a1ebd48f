#pragma once
// One open group of the portrait groups screen: its header picture and a column of element
// icons, each entry an element name and the icon the panel owns. The panel is no widget: its
// screen updates, draws and hit-tests it. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "kit/ofTypes.h"
#include "screens/main/ElementImage.h"
#include "screens/main/GroupImage.h"

class GroupPanel {
public:
    struct Entry {
        std::string name;
        std::unique_ptr<ElementImage> widget;
    };

    GroupPanel();
    ~GroupPanel();
    GroupPanel(const GroupPanel&) = delete;
    GroupPanel& operator=(const GroupPanel&) = delete;

    GroupImage& header() { return m_header; }
    const GroupImage& header() const { return m_header; }
    // "" while the panel shows no group.
    const std::string& group() const;
    bool showsGroup() const { return !group().empty(); }

    // By entry index in list order; null / "" / -1 out of range or when not found.
    ElementImage* elementAt(int index) const;
    std::string nameAt(int index) const;
    int indexOf(const std::string& name) const;
    ElementImage* findElementWidget(const std::string& name) const;
    // The first entry whose icon rectangle strictly contains the point (edges are outside).
    int indexAt(const ofPoint& point) const;
    int size() const { return static_cast<int>(m_entries.size()); }

    void append(const std::string& name, std::unique_ptr<ElementImage> widget);
    // Each icon is told didDisappear, then deleted.
    void clearEntries();
    // The header loses its group (told it disappears and appears again), then clearEntries.
    void clear();
    void willAppear();
    void didDisappear();
    // The header and every icon, with the frame step.
    void update(double dtMs);

    std::vector<Entry>& entries() { return m_entries; }
    const std::vector<Entry>& entries() const { return m_entries; }

private:
    GroupImage m_header;
    std::vector<Entry> m_entries;
};

// Strict containment: a point on an edge is outside.
bool strictlyInside(const ofRectangle& rect, const ofPoint& point);
