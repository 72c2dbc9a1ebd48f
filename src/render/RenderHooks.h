#pragma once
// What rendering puts into the desktop device's hooks (DesktopDeviceHooks) that the start-up fills, on
// the main thread before the device is made.

struct DesktopDeviceHooks;

// Device::createVertexBuffer makes OGLVertexBuffers.
void installVertexBufferHook(DesktopDeviceHooks& hooks);
// Device::loadPlatformImage loads through the image's own loader (answering true on failure).
void installImageLoadHook(DesktopDeviceHooks& hooks);
// Device construction installs a new post-processor, enabled for the whole run.
void installPostProcessHook(DesktopDeviceHooks& hooks);
// All of them.
void installRenderHooks(DesktopDeviceHooks& hooks);
