#include "render/RenderHooks.h"

#include "kit/ofImage.h"
#include "platform/win/WinDeviceHooks.h"
#include "render/OGLVertexBuffer.h"
#include "render/PostProcess.h"

void installVertexBufferHook(WinDeviceHooks& hooks) {
    hooks.createVertexBuffer = [](int capacity) -> VertexBuffer* {
        return capacity > 0 ? new OGLVertexBuffer(capacity) : nullptr;
    };
}

void installImageLoadHook(WinDeviceHooks& hooks) {
    hooks.loadImage = [](ofImage* image, const std::string& path, bool freePixels) {
        return !image || image->loadImage(path, freePixels) != ofImage::kLoaded;
    };
}

void installPostProcessHook(WinDeviceHooks& hooks) {
    hooks.installPostProcess = [] {
        auto post = std::make_unique<PostProcessOGL>();
        post->setDisabled(false);
        setPostProcess(std::move(post));
    };
}

void installRenderHooks(WinDeviceHooks& hooks) {
    installVertexBufferHook(hooks);
    installImageLoadHook(hooks);
    installPostProcessHook(hooks);
}
