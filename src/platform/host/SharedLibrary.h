#pragma once
// A shared library opened on its first use instead of at the program's start, for a feature that a
// default run seldom reaches: the program links none of it, so neither it nor what it pulls in is
// loaded until asked. Its functions are taken by name into a typed table of the caller's
// (`bind(table.load, "FreeImage_Load")`, the pointer's type from the library's own header). Nothing
// here logs: error() says why the library or a function could not be had, for the caller's log.

#include <initializer_list>
#include <mutex>
#include <string>
#include <vector>

namespace host {

class SharedLibrary {
public:
    // files: the names tried in turn (sonames, so a distribution's runtime package is enough).
    SharedLibrary(std::initializer_list<const char*> files);
    ~SharedLibrary();
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // Opens the first file that loads, once (thread-safe); later calls answer the same.
    bool open();
    // The function's address into out (null when missing: false, and error() names it).
    template <class F>
    bool bind(F*& out, const char* name) {
        out = reinterpret_cast<F*>(symbol(name));
        return out != nullptr;
    }
    const std::string& error() const { return m_error; }

private:
    void* symbol(const char* name);

    std::vector<std::string> m_files;
    std::once_flag m_once;
    void* m_handle = nullptr;
    std::string m_error;
};

}  // namespace host
