#pragma once
// The services the features offer each other and the widget trees, by type: a feature offers an
// object (or a function that answers it, for one made later in the load) under the interface or
// class it is known by; a reader asks for that type and gets null when nobody offers it. The type
// may be declared only: the key is the address of a per-type tag, not its type information.
// Main thread only.

#include <functional>
#include <type_traits>
#include <unordered_map>
#include <utility>

class ServiceRegistry {
public:
    template <class T>
    using Provider = std::function<T*()>;

    // Offers the object under T (replacing what was offered under T); null withdraws it.
    template <class T>
    void offer(T* object) {
        if (!object) {
            withdraw<T>();
            return;
        }
        using Plain = std::remove_cv_t<T>;
        Plain* plain = const_cast<Plain*>(object);
        m_providers[key<T>()] = [plain]() -> void* { return plain; };
    }
    // Offers what the function answers at each lookup (null while there is none).
    template <class T>
    void offer(Provider<T> provider) {
        if (!provider) {
            withdraw<T>();
            return;
        }
        m_providers[key<T>()] = [provider = std::move(provider)]() -> void* {
            return const_cast<std::remove_cv_t<T>*>(provider());
        };
    }
    template <class T>
    void withdraw() {
        m_providers.erase(key<T>());
    }
    // The object offered under T; null when none is.
    template <class T>
    T* find() const {
        const auto found = m_providers.find(key<T>());
        return found == m_providers.end() ? nullptr : static_cast<T*>(found->second());
    }
    bool empty() const { return m_providers.empty(); }

private:
    using Key = const void*;
    template <class Plain>
    static Key tag() {
        static const char t = 0;
        return &t;
    }
    template <class T>
    static Key key() {
        return tag<std::remove_cv_t<T>>();
    }

    std::unordered_map<Key, std::function<void*()>> m_providers;
};
