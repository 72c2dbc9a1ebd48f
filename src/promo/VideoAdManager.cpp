#include "promo/VideoAdManager.h"

#include "core/Device.h"

bool VideoAdManager::load(const std::string& path) {
    m_list.clear();
    Device* device = getDevice();
    return device && device->readDataFile(path, m_list);
}
