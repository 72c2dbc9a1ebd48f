/*
 * Runs the game's help as named steps, each a series of frames shown one after another. A build
 * from JSON anchors or from the default positions has to come first, since a step that is not in
 * the table counts as shown and cannot start. Starting a step makes it current, drawing shows its
 * current frame, and clicks move it on until the last frame is passed and the step is marked
 * shown. These marks go into the save as joined names and are set again from them on loading.
 */
#include "minigames/fallingblocks/VuvurIzedTut.h"

#include <utility>

#include "core/JsonDocument.h"
#include "core/JsonNode.h"
#include "core/Localization.h"
#include "kit/ofLog.h"
#include "render/ScreenScaler.h"

namespace {

constexpr const char* kModule = "VuvurIzedTut";

// key serves twice: as the localization key of the text and as the name of the anchor in the JSON
// given to setup.
struct FrameLook {
    const char* key;
    int kind;
    float placement;
};
// The startup step's frames: the queue, the bonus target (from its left, so that the bubble
// leaves the found elements' panel below it clear), the board.
constexpr FrameLook kStartupFrames[] = {
    {"MT_TUT_01", TutFrameRender::kUp, 0.08f},
    {"MT_TUT_02", TutFrameRender::kRight, 0.5f},
    {"MT_TUT_03", TutFrameRender::kDown, 0.8f},
};

}  // namespace

VuvurIzedTut::~VuvurIzedTut() = default;

// The shown marks live in the steps, so a clear or a rebuild forgets them.
void VuvurIzedTut::clear() {
    steps.clear();
    renderer.reset();
    currentStep.clear();
    frameIndex = 0;
    active = false;
}

void VuvurIzedTut::buildStartup(const std::vector<std::pair<float, float>>& points) {
    clear();
    renderer = std::make_unique<TutFrameRender>();
    auto step = std::make_unique<TutStep>();
    step->name = kStartup;
    for (std::size_t i = 0; i < std::size(kStartupFrames); ++i) {
        const FrameLook& look = kStartupFrames[i];
        const auto [x, y] = i < points.size() ? points[i] : std::pair{0.0f, 0.0f};
        TutFrame frame;
        frame.text = localizeOrKey(look.key);
        frame.hitRect[0] = x;
        frame.hitRect[1] = y;
        frame.hitRect[2] = frame.hitRect[3] = kAnchorSize;
        frame.box[0] = x;
        frame.box[1] = y;
        frame.box[2] = frame.box[3] = kAnchorSize;
        frame.kind = look.kind;
        frame.placement = look.placement;
        step->frames.push_back(std::move(frame));
    }
    steps[kStartup] = std::move(step);
}

void VuvurIzedTut::setup(const std::string& json) {
    JsonDocument document(json);
    if (document.failed())
        ofLogError(kModule) << "the anchors' text does not parse (" << document.errorDescription()
                            << "): the help frames point at (0, 0)";
    JsonNode root = document.rootNode();
    std::vector<std::pair<float, float>> points;
    for (const FrameLook& look : kStartupFrames) {
        JsonNode anchor = root.child(look.key);
        points.emplace_back(anchor.child("x").asFloat(0.0f), anchor.child("y").asFloat(0.0f));
    }
    buildStartup(points);
}

void VuvurIzedTut::setupDefault() {
    const ScreenScaler& scaler = ScreenScaler::instance();
    const float w = static_cast<float>(scaler.designWidth), h = static_cast<float>(scaler.designHeight);
    // With a design size of 1000 x 700 the anchors are (3,45), (970,45) and (920,615).
    buildStartup({{3.0f, 45.0f}, {w - 30, 45.0f}, {w - 80, h - 85}});
}

void VuvurIzedTut::reset() {
    active = false;
    for (auto& [name, step] : steps) step->shown = false;
}

const TutStep* VuvurIzedTut::findStep(const std::string& name) const {
    auto it = steps.find(name);
    return it == steps.end() ? nullptr : it->second.get();
}

bool VuvurIzedTut::isShown(const std::string& step) const {
    const TutStep* found = findStep(step);
    return !found || found->shown;
}

void VuvurIzedTut::start(const std::string& step) {
    const TutStep* found = findStep(step);
    if (!found || found->shown || active) return;
    currentStep = step;
    frameIndex = 0;
    active = true;
}

const TutFrame* VuvurIzedTut::currentFrame() const {
    if (!active) return nullptr;
    const TutStep* step = findStep(currentStep);
    if (!step || frameIndex < 0 || frameIndex >= static_cast<int>(step->frames.size())) return nullptr;
    // The pointer leads into the step's own frames, so it is valid until the table is cleared or
    // rebuilt.
    return &step->frames[static_cast<std::size_t>(frameIndex)];
}

// True means that the click was used by the tutorial. A kHitInsideOnly frame refuses clicks
// outside its rectangle, whose right and bottom edges do not belong to it: from x 10 with width
// 20, 29 is inside and 30 is not.
bool VuvurIzedTut::click(int x, int y) {
    if (!active) return false;
    if (const TutFrame* frame = currentFrame(); frame && (frame->flags & TutFrame::kHitInsideOnly)) {
        const double px = x, py = y;
        const double* r = frame->hitRect;
        if (px < r[0] || px >= r[0] + r[2] || py < r[1] || py >= r[1] + r[3]) return false;
    }
    next();
    return true;
}

void VuvurIzedTut::next() {
    auto it = steps.find(currentStep);
    if (it == steps.end()) {  // the table changed under the running step: nothing is left to show
        active = false;
        return;
    }
    ++frameIndex;
    // With three frames the third call brings the index to 3 and ends the step; a step left before
    // that is not marked as shown.
    if (frameIndex >= static_cast<int>(it->second->frames.size())) {
        it->second->shown = true;
        active = false;
    }
}

std::string VuvurIzedTut::shownStepsText(const std::string& separator) const {
    std::string out;
    for (const auto& [name, step] : steps) {
        if (!step->shown) continue;
        if (!out.empty()) out += separator;
        out += name;
    }
    return out;
}

void VuvurIzedTut::markShown(const std::string& step) {
    auto it = steps.find(step);
    // A name without a step is ignored, so a save may list steps that this table lacks.
    if (it != steps.end()) it->second->shown = true;
}

void VuvurIzedTut::draw() {
    const TutFrame* frame = currentFrame();
    if (!frame || !renderer) return;
    renderer->draw(frame->text, ofRectangle(frame->box[0], frame->box[1], frame->box[2], frame->box[3]), frame->kind,
                   frame->placement);
}
