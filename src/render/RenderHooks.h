#pragma once
// What rendering hands the desktop device at start-up (WinDevice::hooks()), on the main thread
// before the device is made.

// Device::createVertexBuffer makes OGLVertexBuffers.
void installVertexBufferHook();
// Device::loadPlatformImage loads through the image's own loader (answering true on failure).
void installImageLoadHook();
// Both.
void installRenderHooks();
// Unsets both (at exit, after the application went).
void removeRenderHooks();
