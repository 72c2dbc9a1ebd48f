#include "render/RenderHooks.h"

#include "kit/ofImage.h"
#include "platform/win/WinDevice.h"
#include "render/OGLVertexBuffer.h"

void installVertexBufferHook() {
    WinDevice::hooks().createVertexBuffer = [](int capacity) -> VertexBuffer* {
        return capacity > 0 ? new OGLVertexBuffer(capacity) : nullptr;
    };
}

void installImageLoadHook() {
    WinDevice::hooks().loadImage = [](ofImage* image, const std::string& path, bool freePixels) {
        return !image || image->loadImage(path, freePixels) != ofImage::kLoaded;
    };
}

void installRenderHooks() {
    installVertexBufferHook();
    installImageLoadHook();
}

void removeRenderHooks() {
    WinDevice::hooks().createVertexBuffer = nullptr;
    WinDevice::hooks().loadImage = nullptr;
}
