#pragma once
// Knows every screen by name through the layout index (layouts.xml: name, class, layout file) and
// keeps the screens in use alive: layouts are made on first demand, counted by their users and
// deleted only by a purge. Before a purge deletes a layout, the listeners that may still point
// into it let go. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class Layout;
class Widget;
class WidgetHost;

// Told before layouts are deleted, with every layout about to go.
class LayoutPurgeListener {
public:
    virtual ~LayoutPurgeListener() = default;
    virtual void layoutsWillBePurged(const std::vector<Widget*>& layouts) = 0;

protected:
    LayoutPurgeListener() = default;
    LayoutPurgeListener(const LayoutPurgeListener&) = default;
    LayoutPurgeListener& operator=(const LayoutPurgeListener&) = default;
};

class LayoutManager {
public:
    struct Descriptor {
        std::string className;
        std::string xmlPath;
        // The screen that shows this one as a page of its own ("shown_in"), "" for a screen of its own.
        std::string shownIn;
    };

    // host: the application the layouts reach through their tree (null: the defaults of
    // ui/WidgetHost.h). Not owned; it outlives the manager.
    explicit LayoutManager(WidgetHost* host = nullptr);
    // For layouts made from now on.
    void setHost(WidgetHost* host) { m_host = host; }
    // Deletes every live layout.
    ~LayoutManager();
    LayoutManager(const LayoutManager&) = delete;
    LayoutManager& operator=(const LayoutManager&) = delete;

    // Reads the index through the device at the host's layout path of the file name. A missing
    // or broken file leaves the index as it was (logged); no "Layouts" root leaves the aspect flag.
    void loadIndex(const std::string& fileName);
    // The index from its text; false when the text is not XML. path names it in messages.
    bool loadIndexText(const std::string& text, const std::string& path);
    // The first descriptor of a name stays; an empty name is ignored.
    void addDescriptor(const std::string& name, const std::string& className, const std::string& xmlPath);
    const Descriptor* findDescriptor(const std::string& name) const;
    // Every name of the index, sorted.
    std::vector<std::string> names() const;

    // The live layout of the name, made first when needed; one more use. Null for a name the
    // index does not hold.
    Layout* acquireLayout(const std::string& name);
    // The live layout of the name while it is in use; null otherwise. Never makes one.
    Layout* findLayout(const std::string& name) const;
    // One use less; an absent name or a count of 0 is left alone. Nothing is deleted.
    void releaseLayout(const std::string& name);
    // Deletes the layouts nobody uses; the host's current layout stays.
    void purgeIdleLayouts();
    // The next acquire of the layout's name builds a new one; this one lives on unnamed, used by
    // nobody, until a purge finds it no longer current. Nothing for a layout the manager lacks.
    void forgetLayout(const Layout* layout);
    // Deletes every other live layout, whatever its count (a language change rebuilds them all).
    void purgeAllExcept(const Layout* keep);

    // Not owned; each must outlive the manager or be removed first.
    void addPurgeListener(LayoutPurgeListener* listener);
    void removePurgeListener(LayoutPurgeListener* listener);

    // -1 when the name has no live layout.
    std::int64_t useCount(const std::string& name) const;
    std::size_t liveCount() const { return m_live.size(); }

    // True when the index declared the landscape aspect; set from the chosen aspect folder before
    // any index is read (the index may then say otherwise).
    bool landscape = true;

private:
    struct Live {
        std::unique_ptr<Layout> layout;
        std::uint32_t useCount = 0;
    };
    Layout* createLayout(const std::string& name);
    // Tells the listeners, then deletes the entries of the names.
    void purge(const std::vector<std::string>& names);

    std::map<std::string, Descriptor> m_descriptors;
    std::map<std::string, Live> m_live;
    std::vector<LayoutPurgeListener*> m_purgeListeners;  // not owned
    WidgetHost* m_host = nullptr;
    unsigned m_forgotten = 0;  // numbers the keys of forgotten layouts
};
