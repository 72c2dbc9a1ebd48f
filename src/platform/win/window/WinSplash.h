#pragma once
// The first layout on screen: the full-screen pictures of data/splash.xml one after the other,
// then the application's load on a thread of its own while it stays up; it hides itself once the
// load is done, its minimum time ("timeout" of its layout element, seconds; 5 by default) has
// passed since the last picture changed and the application has no set-up step left. The
// platform draws it in place of the application while it shows. Main thread, except the loader.

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "core/Event.h"
#include "kit/ofxThread.h"
#include "ui/Layout.h"

class Application;
class KImage;

class WinSplash : public Layout, public ofxThread, public EventListener {
public:
    enum State : int { kSlides = 0, kStartLoading = 1, kLoading = 2, kLoaded = 3 };
    static constexpr const char* kLayoutName = "WinSplash";
    static constexpr const char* kBeginLoadingEvent = "e_begin_loading";
    static constexpr double kDefaultTimeoutMs = 5000.0;

    // Reads data/splash.xml through the application that is installed (no slides without one).
    WinSplash();
    // Waits for the loader thread.
    ~WinSplash() override;

    // The layout element's "timeout" (seconds).
    void loadFromXml(const std::string& filePath, const TiXmlElement* element) override;
    // Shows the first picture. Without pictures, or with a "root" child of its own, the load
    // starts at the next update.
    void willAppear() override;
    void willDisappear() override;
    // "e_begin_loading" restarts the load's start; the event goes on.
    bool onEvent(Event* event) override;
    bool handleCommand(const std::string& /*name*/, const std::vector<std::string>& /*params*/) override {
        return false;
    }
    // ms since the previous frame: the pictures, the load's start, the end rule.
    void update(double dtMs) override;
    // In design units through the screen scaler's margins and fit, like the application.
    void draw() override;

    // The application whose load runs; null for the installed one. Not owned.
    void setApplication(Application* application) { m_application = application; }
    // Main thread: blocks until a running load has returned (before the application goes).
    void waitForLoad();

    int state() const { return m_state.load(); }
    std::size_t slideCount() const { return m_slides.size(); }
    int currentSlide() const { return m_currentSlide; }
    double timeoutMs() const { return m_timeoutMs; }
    double elapsedMs() const { return m_elapsedMs; }
    // The picture of a slide, in file order; null past the end.
    KImage* slideImage(std::size_t index) const;
    double slideTimeMs(std::size_t index) const;
    // True once hidden: the platform lets it go.
    bool isFinished() const { return !isVisible(); }

protected:
    // The loader thread.
    void threadedFunction() override;

private:
    struct SplashSlide {
        std::unique_ptr<KImage> image;  // added to the root widget, not owned by it
        double timeMs = 1000.0;
    };

    Application* application() const;
    void readSlides();
    void advanceSlides();
    void startLoading();
    void checkFinished();
    void onLoadFinished();

    Application* m_application = nullptr;  // not owned
    double m_timeoutMs = kDefaultTimeoutMs;
    double m_elapsedMs = 0.0;
    // Written by the loader thread (kLoaded) and the main thread; read once a frame.
    std::atomic<int> m_state{kStartLoading};
    std::vector<SplashSlide> m_slides;
    std::unique_ptr<Widget> m_root;  // the slides' parent, before the slides go
    int m_currentSlide = 0;
    bool m_loaderStarted = false;
    bool m_showing = false;  // counted in isSplashShowing
};

// The class factory's creator of "WinSplash".
void registerSplashClass();
// Whether a splash has appeared and not yet disappeared, in the whole process. Any thread.
bool isSplashShowing();
