#pragma once
// The pool of message boxes: a box is kept after it has disappeared and handed out again, clean,
// for the next request with the same layout path (compared exactly: "" and the default layout's
// own path are two pools). The pool owns every box it made. Main thread only.

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "ui/MessageBoxPool.h"

class KMessageBox;
class WidgetHost;

class KMessageBoxManager : public MessageBoxPool {
public:
    // host: the application the boxes reach through their tree (null: the defaults of
    // ui/WidgetHost.h). Not owned; it outlives the pool.
    explicit KMessageBoxManager(WidgetHost* host = nullptr);
    // Deletes every box, in use or free.
    ~KMessageBoxManager() override;
    KMessageBoxManager(const KMessageBoxManager&) = delete;
    KMessageBoxManager& operator=(const KMessageBoxManager&) = delete;

    // Never null: a free box of the path (lowest address first) with no texts, price or tag, or a
    // new one; now in use. The caller fills and queues it.
    KMessageBox* getBox(const std::string& layoutPath);
    // The same for boxes of their own kind, pooled under a key of their own (never a layout path
    // that plain boxes use): a free box of the key, else the one make builds, which the pool owns
    // from then on.
    KMessageBox* getBox(const std::string& poolKey, const std::function<std::unique_ptr<KMessageBox>()>& make);
    // A box in use becomes free; any other box is ignored. The box calls it when it has disappeared.
    void release(KMessageBox* box) override;
    // Deletes every free box; boxes in use stay.
    void purgeFree();

    std::size_t freeCount(const std::string& layoutPath) const;
    std::size_t usedCount(const std::string& layoutPath) const;

private:
    using BoxSet = std::set<KMessageBox*>;
    std::map<std::string, BoxSet> m_freeBoxes;
    std::map<std::string, BoxSet> m_usedBoxes;
    WidgetHost* m_host = nullptr;
};
