#pragma once
// Cross-promotion of the maker's other games. The application holds one, which the load stage
// loads and whose pictures it then asks for. Main thread only.
//
// So far it knows no other game: loading and downloading find nothing to do; both are counted.

class UniverseManager {
public:
    UniverseManager() = default;
    virtual ~UniverseManager() = default;
    UniverseManager(const UniverseManager&) = delete;
    UniverseManager& operator=(const UniverseManager&) = delete;

    virtual void load() { ++m_loads; }
    virtual void downloadImages() { ++m_downloads; }

    int loadCount() const { return m_loads; }
    int downloadCount() const { return m_downloads; }

private:
    int m_loads = 0;
    int m_downloads = 0;
};
