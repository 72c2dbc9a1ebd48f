#pragma once
// The pictures of marked-up text taken from the image manager: each lookup holds the image only
// for the call and releases it right after. The owner of the manager keeps one and hands it to
// the text layout's callers. Main thread only.

#include "render/TextLayout.h"

class ImageManager;

class ManagedTextImages : public TextImageSource {
public:
    explicit ManagedTextImages(ImageManager& images) : m_images(images) {}
    bool imageSize(const std::string& name, float& width, float& height) override;
    void drawImage(const std::string& name, float x, float y) override;

private:
    ImageManager& m_images;  // not owned; outlives this
};
