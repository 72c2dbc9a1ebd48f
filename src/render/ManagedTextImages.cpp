/*
 * Measures and draws a named picture by asking the image manager for it, using it and giving it
 * back; a null lookup ends the call with nothing to release.
 */
#include "render/ManagedTextImages.h"

#include "render/ImageManager.h"

bool ManagedTextImages::imageSize(const std::string& name, float& width, float& height) {
    ScalingImage* image = m_images.getImage(name);
    if (!image) return false;
    width = image->getWidth();
    height = image->getHeight();
    m_images.releaseImage(name);
    return true;
}

void ManagedTextImages::drawImage(const std::string& name, float x, float y) {
    ScalingImage* image = m_images.getImage(name);
    if (!image) return;
    image->draw(x, y);
    m_images.releaseImage(name);
}
