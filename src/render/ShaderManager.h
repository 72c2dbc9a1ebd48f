#pragma once
// The cache of post-processing shaders by path. Keys ignore letter case; a shader is made, read
// and compiled on its first request and kept, broken or not, until the manager goes, so a broken
// file is read and logged once. Main thread only.

#include <map>
#include <memory>
#include <string>

#include "render/Shader.h"

class Factory;

class ShaderManager {
public:
    explicit ShaderManager(Factory* registry = nullptr);  // null: the process-wide registry
    virtual ~ShaderManager();
    ShaderManager(const ShaderManager&) = delete;
    ShaderManager& operator=(const ShaderManager&) = delete;

    // Null when this manager has no default class.
    virtual std::unique_ptr<Shader> createDefaultShader() { return nullptr; }
    // Appended to a shader's path to name its file.
    virtual std::string getFileSuffix() { return {}; }
    virtual void registerClasses() {}

    // The shader of the path (already resolved against the data folder, without the suffix), made
    // of the default class; null when it cannot be read or compiled (its effect is skipped).
    Shader* getShader(const std::string& path);
    // As above, made by the class factory under className on the first request; a later request
    // gets the first shader whatever class it names. An unknown class caches nothing.
    Shader* getShader(const std::string& className, const std::string& path);

    // Every cached shader, usable or not, in key order.
    template <class F>
    void forEachShader(F&& f) const {
        for (const auto& [key, entry] : m_shaders) f(*entry.shader);
    }
    size_t size() const { return m_shaders.size(); }

    // The key of a path: its letters in upper case.
    static std::string keyOf(const std::string& path);

protected:
    Factory& registry() const;

private:
    struct Entry {
        std::unique_ptr<Shader> shader;  // owned
        bool usable = false;             // read and compiled
    };
    Shader* store(const std::string& key, std::unique_ptr<Shader> shader, const std::string& path);

    Factory* m_registry;  // not owned; null means Factory::instance()
    std::map<std::string, Entry> m_shaders;
};

// Makes ShaderOGL shaders from ".glsl" files; registers "Shader" and "ShaderMotionBlur".
class ShaderManagerOGL : public ShaderManager {
public:
    using ShaderManager::ShaderManager;
    std::unique_ptr<Shader> createDefaultShader() override;
    std::string getFileSuffix() override { return ".glsl"; }
    // Each name once per registry.
    void registerClasses() override;
};

// The one process-wide manager; null until the post-processor installs one.
ShaderManager* getShaderManager();
// Deletes the manager installed before and installs this one (null: none).
void setShaderManager(std::unique_ptr<ShaderManager> manager);
