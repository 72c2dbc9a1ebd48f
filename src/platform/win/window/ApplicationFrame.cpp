/*
 * Builds the application at set-up and drives it each frame, with the splash in front during the
 * load. setup() hands over the values stored by the setters, runs the application's own set-up and
 * then shows the splash, or loads at once if there is none. From then on m_splash decides what is
 * drawn and whether key presses get through, until update() clears it. At exit stopWorkers() ends
 * the load, the requests and the sound before the destructor runs.
 */
#include "platform/win/window/ApplicationFrame.h"

#include <filesystem>
#include <system_error>

#include "ZibbleSky/TitleClasses.h"
#include "app/Application.h"
#include "core/Device.h"
#include "platform/win/sound/SoundSystem.h"
#include "platform/win/sound/WinSoundFactory.h"
#include "platform/win/window/WinSplash.h"
#include "kit/ofLog.h"
#include "ui/LayoutManager.h"

namespace {

// The folder the program started in, which holds data/ (the data files are named "data/...").
std::string programFolder() {
    std::error_code error;
    // The error_code overload reports a failure without throwing; the empty result then names data
    // files relative to the working folder.
    std::filesystem::path folder = std::filesystem::current_path(error);
    return error ? std::string() : folder.generic_string();
}

}  // namespace

ApplicationFrame::ApplicationFrame(std::optional<std::string> dataFolder) : m_dataFolder(std::move(dataFolder)) {}

ApplicationFrame::~ApplicationFrame() {
    // The wait comes before the members are destroyed, because the application owns the splash
    // through its layout manager.
    if (m_splash) m_splash->waitForLoad();
}

void ApplicationFrame::setup() {
    // The title's classes come first: the Application's own tables may replace them.
    registerTitleClasses();
    registerSplashClass();
    // Installs itself as the game model's application while it lives.
    m_application = std::make_unique<Application>();
    m_application->startSaveWriter();
    // An explicit "" is passed on as given; only an unset folder falls back to programFolder().
    m_application->setDataFolder(m_dataFolder ? *m_dataFolder : programFolder());
    m_application->setSavePath(m_saveFolder);
    m_application->setRequestConfigOnLoad(m_remoteConfig);
    m_application->getMusicManager().setRequestLog(m_musicLog);
    // Opened from a push notification: handed over before the load makes its manager.
    if (!m_pushPayload.empty()) m_application->handlePushPayload(m_pushPayload);
    if (Device* device = getDevice()) device->createFolder(m_saveFolder);  // an existing folder is fine
    // Installed before the application's set-up, so that sounds created from there on find this
    // factory.
    installSoundFactory(std::make_unique<WinSoundFactory>());
    m_application->setup();
    LayoutManager* layouts = m_application->getLayoutManager();
    Layout* layout = layouts ? layouts->acquireLayout(WinSplash::kLayoutName) : nullptr;
    m_splash = dynamic_cast<WinSplash*>(layout);
    if (!m_splash) {
        ofLogError("ApplicationFrame") << "no \"" << WinSplash::kLayoutName << "\" layout: loading without a splash";
        // A layout of another class was acquired all the same, so it is given back. A non-null
        // layout also means that layouts is not null.
        if (layout) layouts->releaseLayout(WinSplash::kLayoutName);
        m_application->runLoadHere();
        return;
    }
    // Set before willAppear(), so the splash has its application by the time it is shown.
    m_splash->setApplication(m_application.get());
    m_splash->willAppear();
}

void ApplicationFrame::focusLost() {
    if (m_application) m_application->focusLost();
}

void ApplicationFrame::focusGained() {
    if (m_application) m_application->focusGained();
}

void ApplicationFrame::update(double dtMs) {
    if (m_splash) {
        m_splash->update(dtMs);
        // Placed after the splash's update, which may have started the load, so the wait happens
        // in the same frame.
        if (m_loadWithinFrame) m_splash->waitForLoad();
        if (m_splash->isFinished()) {
            m_splash->willDisappear();
            // The release may destroy the splash, so willDisappear() comes before it and the
            // pointer is cleared right after.
            if (LayoutManager* layouts = m_application->getLayoutManager()) layouts->releaseLayout(WinSplash::kLayoutName);
            m_splash = nullptr;
        }
    }
    // Runs during the splash as well; only the drawing is withheld until then.
    if (m_application) m_application->update(dtMs);
    updateSoundSystem();
}

void ApplicationFrame::touchBegan(const ofPoint& point) {
    if (m_application) m_application->touchBegan(point);
}

void ApplicationFrame::draw() {
    if (m_splash) {
        m_splash->draw();
    } else if (m_application) {
        m_application->draw();
    }
}

// The names shift here: a drag is the application's touchMoved(), while a move without a button
// goes to its mouseMoved().
void ApplicationFrame::touchDragged(const ofPoint& point) {
    if (m_application) m_application->touchMoved(point);
}

void ApplicationFrame::touchEnded(const ofPoint& point) {
    if (m_application) m_application->touchEnded(point);
}

void ApplicationFrame::touchMoved(const ofPoint& point) {
    if (m_application) m_application->mouseMoved(point);
}

void ApplicationFrame::touchesBegan(const std::map<int, ofPoint>& touches) {
    if (m_application) m_application->touchesBegan(touches);
}

void ApplicationFrame::scrolled(const ofPoint& point) {
    if (m_application) m_application->mouseScrolled(point);
}

void ApplicationFrame::back() {
    if (m_application) m_application->backPressed();
}

void ApplicationFrame::keyPressed(int key) {
    // Nothing of the application takes keys while the splash shows; releases still arrive.
    if (m_splash) return;
    if (m_application) m_application->keyPressed(key);
}

void ApplicationFrame::keyReleased(int key) {
    if (m_application) m_application->keyReleased(key);
}

// False during the splash, even if a field has the focus.
bool ApplicationFrame::typingInField() { return !m_splash && m_application && m_application->focusedTextField(); }

void ApplicationFrame::handleCommand(const std::string& name) {
    if (m_application) m_application->handleCommand(name, {});
}

// Also works before set-up: both pointers are null then and only the sound system is closed.
void ApplicationFrame::stopWorkers() {
    if (m_splash) m_splash->waitForLoad();
    if (m_application) m_application->stopRequests();
    closeSoundSystem();
}
