/*
 * Keeps one unowned application pointer, which install swaps and appConfig reads through instance.
 */
#include "game/IApplication.h"

namespace {
IApplication* g_application = nullptr;  // not owned
}

IApplication::~IApplication() {
    // Destroying an application that was already replaced leaves its successor installed.
    if (g_application == this) g_application = nullptr;
}

IApplication* IApplication::instance() { return g_application; }

IApplication* IApplication::install(IApplication* application) {
    IApplication* previous = g_application;
    g_application = application;
    return previous;
}

Config* appConfig() {
    IApplication* app = IApplication::instance();
    return app ? app->getConfig() : nullptr;
}
