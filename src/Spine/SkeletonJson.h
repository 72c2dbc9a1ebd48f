#pragma once
// Reads skeleton data from its JSON form:
//
//   { "skeleton": {"width": 200, "height": 300},
//     "bones": [ {"name": "root"}, {"name": "arm", "parent": "root", "x": 10, "rotation": 90} ],
//     "slots": [ {"name": "arm", "bone": "arm", "attachment": "arm", "color": "ffffffff",
//                 "blend": "additive"} ],
//     "skins": { "default": { "arm": { "arm": {"x": 0, "width": 40, "height": 10} } } },
//     "events": { "step": {"int": 1, "float": 0.5, "string": "left"} },
//     "animations": { "wave": {
//        "bones": { "arm": { "rotate": [ {"time": 0, "angle": 0, "curve": [0.25, 0, 0.75, 1]},
//                                        {"time": 1, "angle": 45} ],
//                            "translate": [...], "scale": [...] } },
//        "slots": { "arm": { "color": [ {"time": 0, "color": "ff0000ff", "curve": "stepped"} ],
//                            "attachment": [ {"time": 0.5, "name": null} ] } },
//        "events": [ {"time": 0.5, "name": "step", "string": "right"} ] } } }
//
// A parent or slot bone must name a bone listed earlier. Skins other than "default", and
// attachments other than regions, are skipped. Main thread only.

#include <memory>
#include <string>

#include "Spine/SkeletonData.h"

namespace spine {

class Atlas;
class Platform;

class SkeletonJson {
public:
    // Attachments take their regions from the atlas (not owned; may be null: untextured).
    explicit SkeletonJson(const Atlas* atlas) : m_atlas(atlas) {}

    // Null, logged with where, when the text is not skeleton data.
    std::unique_ptr<SkeletonData> readSkeletonData(const std::string& text, const std::string& where);
    // Reads the file through the platform first; null when it is missing or empty.
    std::unique_ptr<SkeletonData> readSkeletonDataFile(const std::string& path, Platform& platform);

private:
    const Atlas* m_atlas;
};

}  // namespace spine
