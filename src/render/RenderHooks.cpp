/*
 * Fills the slots of a DesktopDeviceHooks with lambdas that capture nothing and make or load the
 * rendering objects when they are called, not when they are installed.
 */
#include "render/RenderHooks.h"

#include "kit/ofImage.h"
#include "platform/win/DesktopDeviceHooks.h"
#include "render/OGLVertexBuffer.h"
#include "render/PostProcess.h"

void installVertexBufferHook(DesktopDeviceHooks& hooks) {
    hooks.createVertexBuffer = [](int capacity) -> VertexBuffer* {
        return capacity > 0 ? new OGLVertexBuffer(capacity) : nullptr;
    };
}

void installImageLoadHook(DesktopDeviceHooks& hooks) {
    hooks.loadImage = [](ofImage* image, const std::string& path, bool freePixels) {
        // Turns the loader's status into a failure flag; a null image counts as failed.
        return !image || image->loadImage(path, freePixels) != ofImage::kLoaded;
    };
}

void installPostProcessHook(DesktopDeviceHooks& hooks) {
    hooks.installPostProcess = [] {
        auto post = std::make_unique<PostProcessOGL>();
        // A PostProcess starts disabled, and isActive would stay false without this.
        post->setDisabled(false);
        setPostProcess(std::move(post));
    };
}

void installRenderHooks(DesktopDeviceHooks& hooks) {
    installVertexBufferHook(hooks);
    installImageLoadHook(hooks);
    installPostProcessHook(hooks);
}
