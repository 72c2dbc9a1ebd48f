#pragma once
// What rendering puts into the desktop device's hooks (WinDeviceHooks) that the start-up fills, on
// the main thread before the device is made.

struct WinDeviceHooks;

// Device::createVertexBuffer makes OGLVertexBuffers.
void installVertexBufferHook(WinDeviceHooks& hooks);
// Device::loadPlatformImage loads through the image's own loader (answering true on failure).
void installImageLoadHook(WinDeviceHooks& hooks);
// Device construction installs a new post-processor, enabled for the whole run.
void installPostProcessHook(WinDeviceHooks& hooks);
// All of them.
void installRenderHooks(WinDeviceHooks& hooks);
