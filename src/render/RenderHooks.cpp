#include "render/RenderHooks.h"

#include "kit/ofImage.h"
#include "platform/win/WinDeviceHooks.h"
#include "render/OGLVertexBuffer.h"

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

void installRenderHooks(WinDeviceHooks& hooks) {
    installVertexBufferHook(hooks);
    installImageLoadHook(hooks);
}
