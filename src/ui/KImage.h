#pragma once
// The widget that shows one image, or one rectangle of it, in its frame ("Image"), and the
// nine-slice frame drawn from it ("ImageScale9"). Images named by the layout come from the
// installed ImageManager, which the widget holds one reference of between its resource load and
// release; an image handed over in code is the giver's to keep alive. Main thread only.

#include <string>

#include "kit/ofTypes.h"
#include "render/SubImage.h"
#include "ui/Flip.h"
#include "ui/Widget.h"

class ScalingImage;

// The image with (0, 0, its width, its height); null with an empty rectangle for null.
SubImage wholeSubImage(ScalingImage* image);

class KImage : public Widget, public Flip {
public:
    enum ContentMode { kStretch = 0, kAspectFill = 1, kAspectFit = 2 };

    KImage() = default;
    explicit KImage(const std::string& name) : Widget(name) {}

    void loadFromXml(const std::string& filePath, const TiXmlElement* element) override;
    void drawSelf() override;
    // The children's fit, then the image's size; always true.
    bool fitSizeToChildren(bool visibleOnly) override;
    // Async only queues the file with the background loader; the next synchronous load shows it.
    void loadResources(bool async) override;
    // Drops the manager's reference; the texture rectangle stays for the next load.
    void releaseResources() override;

    virtual void setImage(ScalingImage* image);
    virtual ScalingImage* getImage() const { return m_image; }
    // No image and an empty texture rectangle; the frame stays.
    virtual void clearImage();
    // With autoSize or force, and an image: the frame takes the texture rectangle's size (or the
    // layout's rectangle, when the layout gave one and force is off).
    virtual void fitToImage(bool force);

    void setSubImage(const SubImage& sub);
    SubImage getSubImage() const { return {m_image, m_texRect}; }
    const ofRectangle& getTexRect() const { return m_texRect; }
    int getContentMode() const { return m_contentMode; }
    void setContentMode(int mode) { m_contentMode = mode; }
    const std::string& getImagePath() const { return m_imagePath; }
    void setImagePath(const std::string& path) { m_imagePath = path; }
    bool isAutoSize() const { return m_autoSize; }
    void setAutoSize(bool autoSize) { m_autoSize = autoSize; }

    // Where a source rectangle (possibly mirrored: negative sizes) lands in bounds under a
    // content mode. The fitted modes keep the aspect with a positive size, centred; a source
    // without area gives an empty rectangle.
    static ofRectangle contentRect(const ofRectangle& source, const ofRectangle& bounds, int mode);
    // Cell 0..8 (row order, top-left first) of a rectangle cut with corners cw by ch; other
    // cell numbers give the rectangle unchanged.
    static ofRectangle sliceRect(const ofRectangle& rect, int cell, float cw, float ch);

protected:
    // The image in its content mode, flipped, without setting the colour.
    void drawImage();

    std::string m_imagePath;  // resolved against the layout; empty for an image given in code
    bool m_autoSize = false;
    ScalingImage* m_image = nullptr;  // not owned
    ofRectangle m_texRect;
    int m_contentMode = kStretch;
};

class KImageScale9 : public KImage {
public:
    KImageScale9() = default;
    explicit KImageScale9(const std::string& name) : KImage(name) {}
    // Corners keep a third of the texture each way; a frame too small for two corners draws as
    // a plain image.
    void drawSelf() override;
};
