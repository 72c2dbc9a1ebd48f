#pragma once
// The backend of the window: OpenGL 1.x fixed function with client arrays, in the compatibility
// context the GLUT window makes. Construct it once the context is current (it initialises GLEW).
//
// Draws are kept and batched by screen layer (BatchingGraphics.h) and go to GL at `flush` (before
// any GL call made outside this backend: shaders, frame copies, reading pixels, texture changes)
// and at the end of the frame. Between `beginFrame` and `endFrame` a frame that equals the last one
// shown, with no texture changed since, can be dropped instead of drawn again. Outside a frame every
// call goes to GL at once.
//
// A window frame is drawn into an offscreen target that keeps it, and copied to the window's back
// buffer when shown, so that the next frame may patch only the areas that changed (see
// BatchingGraphics.h). Without framebuffer objects, with the front buffer drawn into, and after a
// resize the frame is drawn whole.

#include "kit/BatchingGraphics.h"

#include <string>

class GlGraphics : public BatchingGraphics {
public:
    GlGraphics();

    // Whether GLEW found the context's entry points (shaders, frame copies) at construction.
    bool glewReady() const { return m_glewReady; }

    // Starts a window frame of width x height; `keep` draws it into the kept target.
    void beginWindowFrame(int width, int height, bool keep);
    // Ends it (BatchingGraphics::endFrame, patching over the kept target when it can) and copies a
    // frame shown to the window's back buffer; answers whether it is shown. With mayShowPart (the
    // window can show parts of its back buffer) a patch copies only its areas: the window then
    // shows `lastPatchAreas()` instead of swapping, the rest of its back buffer being stale.
    bool endWindowFrame(bool mayDrop, bool mayShowPart = false);
    // Whether the frame just ended was copied to the back buffer only in the patch's areas.
    bool shownInPart() const { return m_shownInPart; }
    // With checking on, every patched frame is drawn once more whole offscreen and compared with
    // the patch: the pixels that differed, over all the frames checked. A screen that seldom
    // patches still keeps its frames then.
    void setCheckPatches(bool on) { m_checkPatches = on; }
    long patchMismatches() const { return m_patchMismatches; }
    // The framebuffer the current frame draws into (0: the window's).
    unsigned frameTarget() const { return m_targetBound ? m_target : 0; }

    unsigned createTexture() override;
    void deleteTexture(unsigned texture) override;
    bool isTexture(unsigned texture) const override;
    int uploadTexture(unsigned texture, int width, int height, ofPixelFormat format,
                      const unsigned char* pixels, int pixelWidth, int pixelHeight) override;
    void setTextureFilter(unsigned texture, bool linearMin, bool linearMag) override;
    int maxTextureSize() const override;
    std::string extensions() const override;
    bool readPixels(int x, int y, int width, int height, unsigned char* rgba) const override;

protected:
    void sendCommands(const std::vector<Command>& commands, size_t from, size_t to,
                      const std::vector<Vertex>& vertices) override;

private:
    void send(const Command& command);
    // Makes the kept target width x height; false when it cannot be had.
    bool makeTarget(int width, int height);
    void dropTarget();
    void checkPatch();

    bool m_glewReady = false;
    bool m_targetFailed = false;
    unsigned m_target = 0, m_targetColor = 0, m_targetDepth = 0;
    int m_targetWidth = 0, m_targetHeight = 0;
    bool m_targetBound = false;  // this frame draws into it
    bool m_targetHolds = false;  // it holds the last frame shown
    bool m_shownInPart = false;
    // the scissor as sent, to put back after the copy to the window
    int m_keptShown = 0, m_keptPatched = 0;  // frames shown over the target since it was judged
    int m_restFrames = 0;                    // frames left drawn straight into the window
    bool m_checkPatches = false;
    long m_patchMismatches = 0;
    unsigned m_checkTarget = 0, m_checkColor = 0;
    bool m_scissorSent = false;
    int m_scissorBox[4] = {0, 0, 0, 0};
};
