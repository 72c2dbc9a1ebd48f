#include "Spine/SkeletonWidget/SpineTexture.h"

#include "core/Installed.h"
#include "render/ImageManager.h"

SpineTexture::SpineTexture(const std::string& path, const std::string& resolutionFolder) : m_path(path) {
    ImageManager* images = Installed<ImageManager>::get();
    if (!images || path.empty()) return;
    m_name = imageNameOf(path, resolutionFolder);
    if (m_name.empty()) {
        m_name = path;
        m_fullPath = true;
    }
    m_image = images->getImage(m_name, false, m_fullPath);
}

SpineTexture::~SpineTexture() {
    ImageManager* images = Installed<ImageManager>::get();
    if (m_image && images) images->releaseImage(m_name, m_fullPath);
}

std::string SpineTexture::imageNameOf(const std::string& path, const std::string& resolutionFolder) {
    // only the chosen folder's own prefix counts: a "resolution" elsewhere in the install path
    // says nothing about where the image names begin
    if (resolutionFolder.empty() || path.size() <= resolutionFolder.size() ||
        path.compare(0, resolutionFolder.size(), resolutionFolder) != 0) {
        return {};
    }
    return path.substr(resolutionFolder.size());
}
