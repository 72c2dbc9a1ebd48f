#pragma once
// DynamicImage ("DynamicImage"): an image whose file is chosen each time its resources load, from
// a property of the current game, the layout's own image being the default. BkgImage
// ("BkgImage"): such an image covering the whole window with its aspect kept, centred, refitted
// on every window resize while it is shown. Main thread only.

#include <string>

#include "core/Event.h"
#include "ui/KImage.h"

class DynamicImage : public KImage {
public:
    DynamicImage() = default;
    explicit DynamicImage(const std::string& name) : KImage(name) {}

    void loadFromXml(const std::string& filePath, const TiXmlElement* element) override;
    void loadResources(bool async) override;

    const std::string& getPropertyName() const { return m_propertyName; }
    const std::string& getDefaultImagePath() const { return m_defaultImagePath; }

protected:
    std::string m_propertyName;
    std::string m_defaultImagePath;
};

class BkgImage : public DynamicImage, public EventListener {
public:
    BkgImage() = default;
    explicit BkgImage(const std::string& name) : DynamicImage(name) {}

    void willAppear() override;
    void didDisappear() override;
    void setImage(ScalingImage* image) override;
    // "event_screen_resized" refits; never consumes.
    bool onEvent(Event* event) override;
    // Along each axis the layout gave no size for, the image's scaled size, centred on the
    // window; an image without size leaves the frame alone.
    void fitToScreen();
};
