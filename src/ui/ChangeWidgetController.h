#pragma once
// Switches a display area from one named widget tree to another: queues switch requests, runs a
// switch animation between the outgoing and the incoming tree, calls their appear and disappear
// operations in a fixed order, keeps a history for going back and loads trees ahead of time in
// slices of 5 ms per frame. It knows trees only by name; its delegate finds, acquires and
// releases them. Every name it acquired is released again: when it is left, when a request for
// it is dropped, and on reset. Main thread only, except that the request queue has a lock.

#include <deque>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "anim/base/EffectorGroup.h"
#include "core/CriticalSection.h"
#include "core/IUpdatable.h"
#include "ui/LayoutManager.h"
#include "ui/Widget.h"

class ChangeWidgetController;

class ChangeWidgetControllerDelegate {
public:
    virtual ~ChangeWidgetControllerDelegate() = default;
    // A switch to the name has started (the incoming tree had its will-appear).
    virtual void widgetWillChange(ChangeWidgetController* controller, const std::string& name) = 0;
    // The switch to the name has completed.
    virtual void widgetDidChange(ChangeWidgetController* controller, const std::string& name) = 0;
    // The tree of the name when it exists and is in use; null otherwise. Never creates one.
    virtual Widget* findWidget(ChangeWidgetController* controller, const std::string& name) = 0;
    // The tree of the name, made when needed; counted as one more use. Null when there is none.
    virtual Widget* acquireWidget(ChangeWidgetController* controller, const std::string& name) = 0;
    virtual void releaseWidget(ChangeWidgetController* controller, const std::string& name) = 0;

protected:
    ChangeWidgetControllerDelegate() = default;
    ChangeWidgetControllerDelegate(const ChangeWidgetControllerDelegate&) = default;
    ChangeWidgetControllerDelegate& operator=(const ChangeWidgetControllerDelegate&) = default;
};

class ChangeWidgetController : public IUpdatable, public LayoutPurgeListener {
public:
    static constexpr const char* kBack = "CWC_BACK";
    static constexpr double kPreloadBudgetMs = 5;

    enum State : int {
        kIdle = 0,
        kRequested = 1,
        kLeaving = 2,
        kSwitching = 3,
        kEntering = 4,
        kAnimating = 5,
        kArrived = 6,
        kFinishing = 7,
    };

    ChangeWidgetController() = default;
    // Releases nothing: the owner tears down its layouts itself.
    ~ChangeWidgetController() override = default;
    ChangeWidgetController(const ChangeWidgetController&) = delete;
    ChangeWidgetController& operator=(const ChangeWidgetController&) = delete;

    // Not owned; may be null (every delegate call is skipped then).
    void setDelegate(ChangeWidgetControllerDelegate* delegate) { m_delegate = delegate; }
    ChangeWidgetControllerDelegate* getDelegate() const { return m_delegate; }
    // Whose events and message board the switches use; null for the host-less defaults (WidgetHost.h).
    void setHost(WidgetHost* host) { m_host = host; }
    WidgetHost* host() const { return m_host; }

    // Requests a switch; kBack goes to the previous layout of the history. A name that cannot be
    // acquired, or the current name, requests nothing.
    void changeLayout(const std::string& name, const std::string& animation);
    // Switches at once: no animation, history or delegate call. A running switch is abandoned,
    // its outgoing layout told did-disappear and released; pending requests are dropped.
    void setLayoutNow(const std::string& name);
    // Acquires the name and queues it for loading ahead; it stays acquired.
    Widget* preloadLayout(const std::string& name);
    // Goes back to the most recent history entry among the names (the oldest when none matches).
    void backToLayout(const std::vector<std::string>& names, const std::string& animation);
    // Trims the history to its last entry among the names (empty when none matches); no switch.
    void popHistoryTo(const std::vector<std::string>& names);
    // History edits of the application's commands; no switch.
    void appendHistory(const std::string& name) { m_history.push_back(name); }
    void dropLastHistory() {
        if (!m_history.empty()) m_history.pop_back();
    }
    void clearHistory() { m_history.clear(); }
    // dtMs: ms since the previous frame.
    void update(double dtMs) override;
    // The outgoing layout, then the current one.
    void draw();
    // Abandons everything and releases every name it holds; the current layout is not told (the
    // owner hides it first), an outgoing one gets its did-disappear.
    void reset();
    void clearPreloadQueue() { m_preloadQueue.clear(); }
    Widget* getOrAcquire(const std::string& name);
    void releaseAcquired(const std::string& name);
    // Works the preload queue off, newest first, for up to budgetMs of the host clock (0: no
    // limit, resources in the foreground). True when the queue ended empty.
    bool workPreloadQueue(double budgetMs);

    // Layouts about to be deleted: the preload queue is emptied and a switch that involves one
    // of them is abandoned, so nothing here points at them afterwards.
    void layoutsWillBePurged(const std::vector<Widget*>& layouts) override;

    int state() const { return m_state; }
    bool isSwitching() const { return m_state != kIdle; }
    bool hasPendingRequest() const;
    const std::string& getCurrentName() const { return m_currentName; }
    const std::string& getOutgoingName() const { return m_outgoingName; }
    const std::deque<std::string>& history() const { return m_history; }
    const std::set<std::string>& acquiredNames() const { return m_acquired; }
    std::size_t preloadQueueSize() const { return m_preloadQueue.size(); }
    bool isHistoryEnabled() const { return m_historyEnabled; }
    void setHistoryEnabled(bool enabled) { m_historyEnabled = enabled; }
    void setSendsDidChangeEvent(bool send) { m_didChangeEvent = send; }

private:
    struct Request {
        std::string name;
        std::string animation;
    };
    // One state handler; true to run the next state in the same frame.
    bool runState(double dtMs);
    bool startSwitch();
    Widget* find(const std::string& name);
    bool isIntermediateCurrent(Widget* layout);
    bool isIntermediateIncoming(Widget* layout);
    // Drops every pending request, releasing the names nothing else holds.
    void dropRequests();
    // Abandons a running switch: the animation goes, the outgoing layout is finished and released.
    void abandonSwitch();

    int m_state = kIdle;
    bool m_historyEnabled = true;
    bool m_didChangeEvent = true;
    std::string m_outgoingName;
    std::string m_currentName;
    std::deque<std::string> m_history;
    Widget::PreloadQueue m_preloadQueue;  // not owned; worked from the back
    mutable CriticalSection m_requestLock;  // guards m_requests
    std::deque<Request> m_requests;
    std::set<std::string> m_acquired;
    EffectorGroup m_animations;
    ChangeWidgetControllerDelegate* m_delegate = nullptr;  // not owned
    WidgetHost* m_host = nullptr;                          // not owned
};
