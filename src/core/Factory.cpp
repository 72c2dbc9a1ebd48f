/*
 * Keeps creators in a map under folded names, folding on both registration and lookup so the two
 * agree. Table rows pass through a per-registry record of row addresses before they register.
 */
#include "core/Factory.h"

#include "core/Installed.h"

Factory& Factory::instance() {
    if (Factory* installed = Installed<Factory>::get()) return *installed;
    // Never destroyed: registrations may come from anywhere in the program's life.
    static auto* registry = new Factory;
    return *registry;
}

std::unique_ptr<Factory> Factory::copyOf(const Factory& other) {
    auto copy = std::make_unique<Factory>();
    copy->m_creators = other.m_creators;
    // Without the record of rows run, running a table on the copy could overwrite replacements it
    // inherited.
    copy->m_rowsRun = other.m_rowsRun;
    return copy;
}

std::string Factory::foldName(std::string_view name) {
    std::string folded(name);
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return folded;
}

void Factory::registerClass(std::string_view name, FactoryCreator creator) { m_creators[foldName(name)] = creator; }

FactoryCreator Factory::find(std::string_view name) const {
    auto it = m_creators.find(foldName(name));
    return it == m_creators.end() ? nullptr : it->second;
}

void Factory::runRow(const FactoryRow& row) {
    // Rows are told apart by address, so two rows with one name both register and the later wins.
    if (!m_rowsRun.insert(&row).second) return;
    registerClass(row.name(), row.creator());
}

void runFactoryRows(std::span<const FactoryRow> rows, Factory& registry) {
    for (const FactoryRow& row : rows) row.run(registry);
}
