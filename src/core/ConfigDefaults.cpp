#include "core/Config.h"

#include "core/Device.h"

void Config::setDefaults() {
    if (Device* device = getDevice()) setString("version", device->getVersion());
}
