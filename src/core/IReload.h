#pragma once
// Objects holding data read from the player's save folder derive from IReload: they enter one
// process-wide registry when constructed, leave it when destroyed, and IReload::reloadAll asks
// every one of them, in construction order, to read its data again (after the active profile
// changed, or a cloud save replaced the local files). Main thread only.

#include <vector>

class IReload {
public:
    virtual ~IReload();
    virtual void reload() = 0;

    // Calls reload() on every registered object in registration order. An object destroyed by an
    // earlier reload of the same walk is skipped; one constructed during the walk waits for the next.
    // first (may be null), when registered, is reloaded before all others: the settings store,
    // which the others read as they reload.
    static void reloadAll(IReload* first = nullptr);
    // The registered objects in registration order (not owned).
    static std::vector<IReload*> registered();

protected:
    IReload();
    // A copy is an object of its own and registers itself.
    IReload(const IReload&);
    IReload& operator=(const IReload&) { return *this; }

private:
    static void add(IReload* object);
    static void remove(IReload* object);
};
