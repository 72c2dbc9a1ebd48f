#include "platform/win/window/ApplicationFrame.h"

#include <filesystem>
#include <system_error>

#include "ZibbleSky/TitleClasses.h"
#include "app/Application.h"
#include "core/Device.h"
#include "platform/win/sound/SoundSystem.h"
#include "platform/win/sound/WinSoundFactory.h"

namespace {

// The folder the program started in, which holds data/ (the data files are named "data/...").
std::string programFolder() {
    std::error_code error;
    std::filesystem::path folder = std::filesystem::current_path(error);
    return error ? std::string() : folder.generic_string();
}

}  // namespace

ApplicationFrame::ApplicationFrame(std::optional<std::string> dataFolder) : m_dataFolder(std::move(dataFolder)) {}

ApplicationFrame::~ApplicationFrame() = default;

void ApplicationFrame::setup() {
    // The title's classes come first: the Application's own tables may replace them.
    registerTitleClasses();
    // Installs itself as the game model's application while it lives.
    m_application = std::make_unique<Application>();
    m_application->setDataFolder(m_dataFolder ? *m_dataFolder : programFolder());
    m_application->setSavePath(kSaveFolder);
    m_application->setRequestConfigOnLoad(m_remoteConfig);
    if (Device* device = getDevice()) device->createFolder(kSaveFolder);  // an existing folder is fine
    installSoundFactory(std::make_unique<WinSoundFactory>());
    m_application->setup();
    // Without a splash screen to run it on its loader thread, the load runs here, before the
    // first frame.
    m_application->load();
}

void ApplicationFrame::focusLost() {
    if (m_application) m_application->focusLost();
}

void ApplicationFrame::update(double dtMs) {
    if (m_application) m_application->update(dtMs);
    updateSoundSystem();
}

void ApplicationFrame::touchBegan(const ofPoint& point) {
    if (m_application) m_application->touchBegan(point);
}

void ApplicationFrame::draw() {
    if (m_application) m_application->draw();
}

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

void ApplicationFrame::stopWorkers() { closeSoundSystem(); }
