/*
 * Runs ready GLib events in a time-limited loop, owning the default context from first check to
 * last dispatch.
 */
#include "kit/GlibPump.h"

#include <glib.h>

#include <chrono>

namespace kit {

int pumpGlibMainContext(int maxMs) {
    if (maxMs <= 0) return 0;
    GMainContext* context = g_main_context_default();
    // Held across the whole loop, so each successful acquire needs the release below.
    if (!g_main_context_acquire(context)) return 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMs);
    int passes = 0;
    while (g_main_context_pending(context)) {
        g_main_context_iteration(context, FALSE);
        ++passes;
        if (std::chrono::steady_clock::now() >= deadline) break;
    }
    g_main_context_release(context);
    return passes;
}

}  // namespace kit
