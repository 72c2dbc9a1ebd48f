#pragma once
// The class factory: data files name the classes of the objects they describe, and code asks
// the registry for a new object of a given base type made from such a name. Names match
// with the ASCII letters A-Z folded to a-z and nothing else folded. The registry only grows.
// Filled and read on the main thread; no lock.

#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>

namespace im {

// Root of every class that can be made by name.
class FactoryObject {
public:
    virtual ~FactoryObject() = default;
};

}  // namespace im

// Makes one new default-constructed object; null when it cannot.
using FactoryCreator = im::FactoryObject* (*)();

// The creator of class T: new T, handed out as its im::FactoryObject part.
template <class T>
im::FactoryObject* factoryCreate() {
    return new T;
}

class FactoryRow;

class Factory {
public:
    // The installed registry (Installed<Factory>; the application installs its own), else the
    // process's, made empty on first use and never destroyed.
    static Factory& instance();

    // Tests may fill a registry of their own.
    Factory() = default;
    Factory(const Factory&) = delete;
    Factory& operator=(const Factory&) = delete;
    // A registry starting from what another holds now (the application's starts from the classes
    // the title registered on the process's before it was made); the two grow apart from then on.
    static std::unique_ptr<Factory> copyOf(const Factory& other);

    // Inserts the name or replaces its creator; objects made before keep their class.
    void registerClass(std::string_view name, FactoryCreator creator);
    // The creator registered under the name, or null.
    FactoryCreator find(std::string_view name) const;

    // A new T made by name; null when the name is not registered, or when the object it makes
    // is not a T (that object is deleted at once). Logs nothing.
    template <class T>
    static std::unique_ptr<T> create(std::string_view name, const Factory& registry = instance());

    // As create, but a new default-constructed T when the name does not yield a T; never null.
    template <class T>
    static std::unique_ptr<T> createOrDefault(std::string_view name, const Factory& registry = instance());

    // Letters A-Z lowered, every other byte as it is.
    static std::string foldName(std::string_view name);

    // Registers the row's name unless this registry ran the row before (see FactoryRow).
    void runRow(const FactoryRow& row);
    bool hasRun(const FactoryRow& row) const { return m_rowsRun.count(&row) != 0; }

private:
    std::map<std::string, FactoryCreator> m_creators;  // by folded name
    std::set<const FactoryRow*> m_rowsRun;             // rows of static tables, never freed
};

// One row of a static registration table. Each registry registers a row's name the first time it
// runs the row; running it again there does nothing, so it never undoes a later replacement.
// Another registry runs it afresh.
class FactoryRow {
public:
    constexpr FactoryRow(const char* name, FactoryCreator creator) : m_name(name), m_creator(creator) {}
    void run(Factory& registry = Factory::instance()) const { registry.runRow(*this); }
    bool hasRun(const Factory& registry = Factory::instance()) const { return registry.hasRun(*this); }
    const char* name() const { return m_name; }
    FactoryCreator creator() const { return m_creator; }

private:
    const char* m_name;
    FactoryCreator m_creator;
};

// Runs every row of a table in order.
void runFactoryRows(std::span<const FactoryRow> rows, Factory& registry = Factory::instance());

template <class T>
std::unique_ptr<T> Factory::create(std::string_view name, const Factory& registry) {
    FactoryCreator creator = registry.find(name);
    if (!creator) return nullptr;
    std::unique_ptr<im::FactoryObject> object(creator());
    if (T* typed = dynamic_cast<T*>(object.get())) {
        object.release();
        return std::unique_ptr<T>(typed);
    }
    return nullptr;  // not a T: deleted through its virtual destructor
}

template <class T>
std::unique_ptr<T> Factory::createOrDefault(std::string_view name, const Factory& registry) {
    if (auto made = create<T>(name, registry)) return made;
    return std::make_unique<T>();
}
