/*
 * Shows the splash pictures in turn, runs the application's load on a worker thread, then hides
 * the layout. The constructor reads the slides, willAppear picks the first state, and update moves
 * m_state from the slides through the start of the load to the check that ends the splash. The
 * loader thread writes kLoaded itself, which is why m_state is atomic. The destructor waits for
 * that thread before the members go.
 */
#include "platform/win/window/WinSplash.h"

#include <tinyxml.h>

#include <algorithm>

#include "app/Application.h"
#include "core/DataNumber.h"
#include "core/Factory.h"
#include "core/XmlUtils.h"
#include "kit/ofGraphics.h"
#include "kit/ofLog.h"
#include "render/ScreenScaler.h"
#include "ui/KImage.h"

namespace {

constexpr char kSplashFile[] = "data/splash.xml";
constexpr DataRange kSlideSeconds{0.0, 3600.0};
constexpr char kRootName[] = "root";
constexpr int kRootZ = 65535;
std::atomic<int> g_showing{0};

}  // namespace

bool isSplashShowing() { return g_showing.load() > 0; }

void registerSplashClass() { Factory::instance().registerClass(WinSplash::kLayoutName, factoryCreate<WinSplash>); }

WinSplash::WinSplash() { readSlides(); }

WinSplash::~WinSplash() {
    // The load touches the application: it must be over before anything goes.
    waitForLoad();
    // Covers a splash destroyed without willDisappear; otherwise the count would stay above zero
    // and isSplashShowing would answer true for good.
    if (m_showing) --g_showing;
}

void WinSplash::willDisappear() {
    Layout::willDisappear();
    if (m_showing) --g_showing;
    m_showing = false;
}

Application* WinSplash::application() const { return m_application ? m_application : Application::instance(); }

void WinSplash::readSlides() {
    // The constructor calls this while m_application is still null, so the pictures come from the
    // installed application even if setApplication names another later.
    Application* app = application();
    if (!app) return;
    const std::string path = app->getDataPath(kSplashFile);
    TiXmlDocument document;
    if (!xmlLoadFile(&document, path)) {
        ofLogWarning("WinSplash") << path << ": no splash pictures";
        return;
    }
    const TiXmlElement* root = document.RootElement();
    if (!root) return;
    for (const TiXmlElement* e = root->FirstChildElement("Splash"); e; e = e->NextSiblingElement("Splash")) {
        const std::string picture = xmlAttrString(e, "path", "");
        if (picture.empty()) continue;
        SplashSlide slide;
        slide.image = std::make_unique<KImage>("splash");
        slide.image->setImagePath(picture);
        // Seconds: a negative time counts 0 (the elapsed time's comparison would never reach it);
        // one beyond an hour is an hour; nan or inf (a slide that would never end) is refused.
        slide.timeMs = clampedNumber(e->Attribute("time"), kSlideSeconds, 1.0,
                                     path + " line " + std::to_string(e->Row()) + " time") * 1000.0;
        m_slides.push_back(std::move(slide));
    }
}

void WinSplash::loadFromXml(const std::string& filePath, const TiXmlElement* element) {
    if (element)
        m_timeoutMs = clampedNumber(element->Attribute("timeout"), kSlideSeconds, m_timeoutMs / 1000.0,
                                    filePath + " timeout") * 1000.0;
    Layout::loadFromXml(filePath, element);
}

KImage* WinSplash::slideImage(std::size_t index) const {
    return index < m_slides.size() ? m_slides[index].image.get() : nullptr;
}

double WinSplash::slideTimeMs(std::size_t index) const { return index < m_slides.size() ? m_slides[index].timeMs : 0.0; }

void WinSplash::willAppear() {
    Layout::willAppear();
    if (!m_showing) ++g_showing;
    m_showing = true;
    EventManager::instance().addListener(kBeginLoadingEvent, this);
    // m_root is made once: a splash that appears again finds it and goes to kStartLoading without
    // replaying the pictures.
    if (!findChild(kRootName, false) && !m_slides.empty() && !m_root) {
        m_root = std::make_unique<Widget>(kRootName);
        for (SplashSlide& slide : m_slides) {
            m_root->addChild(slide.image.get(), 0, true);
            slide.image->setVisible(false);
        }
        m_root->willAppear();
        m_root->didAppear();
        addChild(m_root.get(), kRootZ, true);
        m_state = kSlides;
        m_currentSlide = 0;
        m_slides.front().image->setVisible(true);
        return;
    }
    // Nothing to show first: the load starts at the next update (it must run, and only then can
    // the splash end).
    m_state = kStartLoading;
}

bool WinSplash::onEvent(Event* event) {
    // During the pictures this cuts them short: advanceSlides no longer runs, so the current
    // picture stays visible while the load goes on.
    if (event && event->name == kBeginLoadingEvent) m_state = kStartLoading;
    return false;
}

void WinSplash::update(double dtMs) {
    Layout::update(dtMs);
    // Runs on in every state and returns to zero only when a picture ends, so loading time counts
    // towards the timeout: with 5000 ms and a load of 3000 ms, the splash stays about 2000 ms
    // more.
    m_elapsedMs += dtMs;
    switch (m_state.load()) {
        case kSlides:
            advanceSlides();
            break;
        case kStartLoading:
            startLoading();
            break;
        case kLoaded:
            checkFinished();
            break;
        default:
            break;
    }
}

void WinSplash::advanceSlides() {
    if (m_currentSlide >= static_cast<int>(m_slides.size())) {
        m_state = kStartLoading;
        return;
    }
    SplashSlide& slide = m_slides[static_cast<std::size_t>(m_currentSlide)];
    if (slide.timeMs > m_elapsedMs) return;
    // The excess is dropped, not carried over: at 16 ms a frame, a 1000 ms picture ends at 1008 ms
    // and the next starts from 0.
    m_elapsedMs = 0.0;
    slide.image->setVisible(false);
    ++m_currentSlide;
    if (m_currentSlide < static_cast<int>(m_slides.size()))
        m_slides[static_cast<std::size_t>(m_currentSlide)].image->setVisible(true);
}

void WinSplash::startLoading() {
    // Set before the thread starts: set afterwards, it could overwrite the kLoaded of a quick
    // load, and the splash would not hide.
    m_state = kLoading;
    // The load runs once, whatever starts it again.
    if (m_loaderStarted) {
        m_state = kLoaded;
        return;
    }
    m_loaderStarted = true;
    if (!application()) {
        ofLogError("WinSplash") << "no application to load";
        m_state = kLoaded;
        return;
    }
    startThread(true, false);
}

void WinSplash::checkFinished() {
    Application* app = application();
    if (m_timeoutMs <= m_elapsedMs && (!app || app->isEmpty())) setVisible(false);
}

void WinSplash::threadedFunction() {
    Application* app = application();
    app->setRunImmediately(false);
    app->load();
    app->setRunImmediately(true);
    // From here the main thread may hide the splash while this thread is still in onLoadFinished;
    // the destructor's waitForLoad keeps the object alive until it returns.
    m_state = kLoaded;
    onLoadFinished();
}

void WinSplash::onLoadFinished() {
    if (Application* app = application()) app->setRunImmediately(false);
    stopThread();
}

void WinSplash::waitForLoad() {
    if (m_loaderStarted) waitForThread();
}

void WinSplash::draw() {
    ofSetColor(255, 255, 255, 255);
    ofPushMatrix();
    const ScreenScaler& scaler = ScreenScaler::instance();
    // The margins are not scaled, so they go before ofScale: with offset 40 and scale 0.5, design
    // x 200 lands at 40 + 200 * 0.5 = 140.
    ofTranslate(static_cast<float>(scaler.offsetX), static_cast<float>(scaler.offsetY));
    ofScale(scaler.fitScale, scaler.fitScale);
    Widget::draw();
    ofPopMatrix();
}
