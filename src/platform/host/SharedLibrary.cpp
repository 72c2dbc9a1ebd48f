/*
 * Loads a library on first need: symbol() goes through open(), so callers need not open it first,
 * and a failed load leaves its reason in m_error.
 */
#include "platform/host/SharedLibrary.h"

#include <dlfcn.h>

namespace host {

SharedLibrary::SharedLibrary(std::initializer_list<const char*> files) : m_files(files.begin(), files.end()) {}

// The library stays loaded to the end: its functions may sit in tables and callbacks of others.
SharedLibrary::~SharedLibrary() = default;

bool SharedLibrary::open() {
    // A failed attempt counts as the one run too: later calls do not try again.
    std::call_once(m_once, [this] {
        std::string errors;
        for (const std::string& file : m_files) {
            m_handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
            // Leaves only the lambda; failures of earlier names are then dropped and m_error stays
            // untouched.
            if (m_handle) return;
            const char* error = dlerror();
            errors += (errors.empty() ? "" : "; ") + (error ? std::string(error) : file + ": cannot be loaded");
        }
        m_error = errors.empty() ? std::string("no library named") : errors;
    });
    return m_handle != nullptr;
}

void* SharedLibrary::symbol(const char* name) {
    if (!open()) return nullptr;
    dlerror();
    void* address = dlsym(m_handle, name);
    if (!address) m_error = std::string(name) + " missing from " + m_files.front();
    return address;
}

}  // namespace host
