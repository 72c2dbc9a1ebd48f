#pragma once
// The Application as the frame the platform application object drives: it registers the title's
// classes and makes the Application at set-up, gives it its folders and the remote-configuration flag, prepares the save folder and
// the sound factory, runs the Application's set-up and load, then hands it the frames and the
// input. Owns the Application. Main thread only.

#include <memory>
#include <optional>
#include <string>

#include "app/sound/MusicManager.h"
#include "platform/win/window/AppFrame.h"

class Application;
class WinSplash;

class ApplicationFrame : public AppFrame {
public:
    // The save folder unless setSaveFolder names another: temp/ of the working folder.
    static constexpr const char* kSaveFolder = "temp";

    // dataFolder: the folder that holds data/; unset: the working folder (absolute). "" names data
    // files relative to the working folder.
    explicit ApplicationFrame(std::optional<std::string> dataFolder = std::nullopt);
    ~ApplicationFrame() override;
    ApplicationFrame(const ApplicationFrame&) = delete;
    ApplicationFrame& operator=(const ApplicationFrame&) = delete;

    void setRemoteConfig(bool on) override { m_remoteConfig = on; }
    // Headless runs: a load the splash starts is waited for within the frame that started it, so
    // the frame it ends at does not depend on the machine's speed.
    void setLoadWithinFrame(bool on) { m_loadWithinFrame = on; }
    // Before set-up: the push notification (JSON) the program was opened from; "" for none.
    void setPushPayload(std::string text) { m_pushPayload = std::move(text); }
    // Before set-up; made at set-up when missing. The program gives the player's own
    // (WinDevice::playerSaveFolder).
    void setSaveFolder(std::string folder) { m_saveFolder = std::move(folder); }
    const std::string& saveFolder() const { return m_saveFolder; }
    // Before set-up: where the application's music tells its requests (the test hook).
    void setMusicRequestLog(MusicRequestLog log) { m_musicLog = std::move(log); }
    // After the platform made and installed the device. Ends by showing the splash layout
    // "WinSplash", which runs the load; without one the load runs here, before the first frame.
    void setup() override;
    // While the splash shows, it is updated first and let go once it hid itself; then the
    // application's update, then the sound system's.
    void update(double dtMs) override;
    // The splash while it shows, else the application.
    void draw() override;
    void touchBegan(const ofPoint& point) override;
    void touchDragged(const ofPoint& point) override;
    void touchEnded(const ofPoint& point) override;
    // A move without a button.
    void touchMoved(const ofPoint& point) override;
    void touchesBegan(const std::map<int, ofPoint>& touches) override;
    void scrolled(const ofPoint& point) override;
    void back() override;
    void keyPressed(int key) override;
    void keyReleased(int key) override;
    bool typingInField() override;
    // A command of the platform's own keys ("invite"), to the application.
    void handleCommand(const std::string& name) override;
    void focusLost() override;
    void focusGained() override;
    // A running load returns, then the sound system closes (its loaders end first), before the
    // application goes.
    void stopWorkers() override;

    // Null before set-up.
    Application* application() { return m_application.get(); }
    // The splash while it shows; null before set-up and after it ended.
    WinSplash* splash() { return m_splash; }

private:
    std::optional<std::string> m_dataFolder;
    std::string m_saveFolder = kSaveFolder;
    bool m_remoteConfig = false;
    bool m_loadWithinFrame = false;
    std::string m_pushPayload;
    MusicRequestLog m_musicLog;
    std::unique_ptr<Application> m_application;
    WinSplash* m_splash = nullptr;  // owned by the application's layout manager
};
