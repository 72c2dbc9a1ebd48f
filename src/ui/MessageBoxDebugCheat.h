#pragma once
// A developer's box over the whole screen in black listing every settings key with its value, one
// per row ("key = value"), read anew each frame and scrolled by dragging with inertia. Secret
// values (PINs, tokens, keys, access texts) show masked. Made anew for each use, not pooled; owned
// by its maker (the application's cheat table), which must take it out of the dialog queue
// (DialogManager::forgetDialog) before deleting it while it is still queued or shown. Main thread only.

#include <string>
#include <vector>

#include "ui/KMessageBox.h"

class MessageBoxDebugCheat : public KMessageBox {
public:
    static constexpr const char* kLayout = "message_box/message_box_debug_cheat.xml";
    static constexpr float kRowHeight = 20;
    static constexpr const char* kMask = "****";

    explicit MessageBoxDebugCheat(const std::string& layoutPath = kLayout);
    ~MessageBoxDebugCheat() override;

    void willAppear() override;
    void didDisappear() override;
    void drawSelf() override;
    bool mousePressed(const ofPoint& point) override;
    void mouseDragged(const ofPoint& point) override;
    bool mouseReleased(const ofPoint& point) override;
    void update(double dtMs) override;

    // "key = value", the value masked for a secret key.
    static std::string rowText(const std::string& key, const std::string& value);
    static bool isSecretKey(const std::string& key);

    // True once it has disappeared (closed, also before it ever appeared): the queue is done with it.
    bool hasClosed() const { return m_closed; }

    const std::vector<std::string>& getKeys() const { return m_keys; }
    const ofPoint& getScrollOffset() const { return m_scrollOffset; }
    const ofPoint& getVelocity() const { return m_velocity; }

private:
    ofPoint m_pressPoint{0, 0, 0};
    ofPoint m_lastPoint{0, 0, 0};
    ofPoint m_velocity{0, 0, 0};
    float m_friction = 1.0f;
    ofPoint m_scrollOffset{0, 0, 0};
    ofPoint m_dragOffset{0, 0, 0};
    bool m_dragging = false;
    std::vector<std::string> m_keys;  // taken once, at construction
    bool m_closed = false;
};
