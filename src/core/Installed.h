#pragma once
// The one holder of a process-wide object that a higher layer provides to a lower one: the
// device, the application, the game flow, the localization, the symbol resolver ...
//
// Several objects of one type may be installed at a time; the current one is the most recently
// installed that is still installed. An object leaves the holder wherever it stands, so removing
// objects in any order never brings back one that is already gone. Safe from any thread; the
// object itself is not made thread-safe by this.
//
//   Installed<Device>::Scope device(&memoryDevice);   // current until the scope ends
//   Device* d = Installed<Device>::get();              // null when none is installed

#include <algorithm>
#include <mutex>
#include <vector>

template <class T>
class Installed {
public:
    // The current object; null when none is installed. Not owned by the caller.
    static T* get() {
        State& s = state();
        std::lock_guard<std::mutex> lock(s.mutex);
        return s.objects.empty() ? nullptr : s.objects.back();
    }

    // Calls f(object) with the current object, which stays installed until f returns (a worker
    // thread's reach to an object that may be uninstalled meanwhile). False when none is
    // installed or the current one is null. f must not install or uninstall a T.
    template <class F>
    static bool withCurrent(F&& f) {
        State& s = state();
        std::lock_guard<std::mutex> lock(s.mutex);
        if (s.objects.empty() || !s.objects.back()) return false;
        f(*s.objects.back());
        return true;
    }

    // Makes object current. Null hides the objects installed before it until it is removed
    // (a test's "no device here"). Installing an object twice needs two removals.
    static void install(T* object) {
        State& s = state();
        std::lock_guard<std::mutex> lock(s.mutex);
        s.objects.push_back(object);
    }

    // Removes the latest installation of object; the current one is then the most recent left.
    static void uninstall(T* object) {
        State& s = state();
        std::lock_guard<std::mutex> lock(s.mutex);
        auto it = std::find(s.objects.rbegin(), s.objects.rend(), object);
        if (it != s.objects.rend()) s.objects.erase(std::next(it).base());
    }

    // Installs the object for the scope's lifetime; an owner keeps one as a member so that its
    // destruction uninstalls it.
    class Scope {
    public:
        explicit Scope(T* object) : m_object(object) { install(object); }
        ~Scope() { uninstall(m_object); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        T* m_object;  // not owned
    };

private:
    struct State {
        std::mutex mutex;
        std::vector<T*> objects;  // oldest first; guarded by mutex
    };
    static State& state() {
        static State s;  // never destroyed before the objects it lists: they leave first or the process ends
        return s;
    }
};
