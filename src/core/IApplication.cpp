/*
 * Looks up the installed application anew at each settings request.
 */
#include "core/IApplication.h"

IApplication::~IApplication() = default;

Config* appConfig() {
    IApplication* app = IApplication::instance();
    return app ? app->getConfig() : nullptr;
}
