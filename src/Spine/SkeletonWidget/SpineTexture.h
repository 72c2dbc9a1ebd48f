#pragma once
// The picture of one atlas page, from the image manager. The page's path is the one the runtime
// gives (beside the atlas file); the image name is its part below the chosen resolution folder,
// so the image manager finds the page in that resolution or its fallbacks. A page outside the
// resolution folders is loaded as a file path. Owned by its atlas page. Main thread only.

#include <string>

#include "Spine/Atlas.h"

class ScalingImage;

class SpineTexture : public spine::PageTexture {
public:
    // resolutionFolder: the chosen resolution's folder as image paths begin with it, ending in
    // "/"; empty without an image manager.
    SpineTexture(const std::string& path, const std::string& resolutionFolder);
    ~SpineTexture() override;
    SpineTexture(const SpineTexture&) = delete;
    SpineTexture& operator=(const SpineTexture&) = delete;

    const std::string& path() const { return m_path; }
    // The name the image manager was asked for; a full path when isFullPath.
    const std::string& imageName() const { return m_name; }
    bool isFullPath() const { return m_fullPath; }
    // Null when the picture could not be found.
    ScalingImage* image() const { return m_image; }

    // The name below the resolution folder, or empty when path is not inside it.
    static std::string imageNameOf(const std::string& path, const std::string& resolutionFolder);

private:
    std::string m_path;
    std::string m_name;
    bool m_fullPath = false;
    ScalingImage* m_image = nullptr;  // one holder of the image manager's image
};
