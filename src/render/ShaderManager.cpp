/*
 * Hands out shaders by path from a map and builds one on a miss. The manager looks up the key, a
 * subclass or the factory supplies an uncompiled object, and store loads, compiles and records it.
 * Creation by class name depends on the name being in the registry, which registerClasses fills
 * from the table here.
 */
#include "render/ShaderManager.h"

#include "core/Factory.h"
#include "kit/ofLog.h"
#include "render/Shader.h"

#include <array>

namespace {

std::unique_ptr<ShaderManager>& installedManager() {
    static std::unique_ptr<ShaderManager> manager;
    return manager;
}

const std::array<FactoryRow, 2> kShaderClasses{{
    FactoryRow("Shader", factoryCreate<ShaderOGL>),
    FactoryRow("ShaderMotionBlur", factoryCreate<ShaderMotionBlur>),
}};

}  // namespace

ShaderManager::ShaderManager(Factory* registry) : m_registry(registry) {}

ShaderManager::~ShaderManager() = default;

Factory& ShaderManager::registry() const {
    return m_registry ? *m_registry : Factory::instance();
}

std::string ShaderManager::keyOf(const std::string& path) {
    std::string key = path;
    // Only ASCII a to z change, so "fx/Blur1" gives "FX/BLUR1" and the bytes of a UTF-8 letter
    // stay as they are.
    for (char& c : key)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return key;
}

Shader* ShaderManager::getShader(const std::string& path) {
    const std::string key = keyOf(path);
    auto found = m_shaders.find(key);
    if (found != m_shaders.end()) return found->second.usable ? found->second.shader.get() : nullptr;
    return store(key, createDefaultShader(), path);
}

Shader* ShaderManager::getShader(const std::string& className, const std::string& path) {
    const std::string key = keyOf(path);
    auto found = m_shaders.find(key);
    if (found != m_shaders.end()) return found->second.usable ? found->second.shader.get() : nullptr;
    std::unique_ptr<Shader> shader = Factory::create<Shader>(className, registry());
    if (!shader) {
        ofLogError("Shader") << "no shader class \"" << className << "\" for " << path;
        return nullptr;
    }
    return store(key, std::move(shader), path);
}

Shader* ShaderManager::store(const std::string& key, std::unique_ptr<Shader> shader, const std::string& path) {
    if (!shader) return nullptr;
    Entry& entry = m_shaders[key];
    // The file is opened by the path as given, not by the upper-case key, which matters where file
    // names are case-sensitive. A failed load skips the compile.
    entry.usable = shader->loadSource(path + getFileSuffix()) && shader->compile();
    // Stored even after a failure, because forEachShader dereferences the shader of each entry.
    entry.shader = std::move(shader);
    return entry.usable ? entry.shader.get() : nullptr;
}

std::unique_ptr<Shader> ShaderManagerOGL::createDefaultShader() {
    return std::make_unique<ShaderOGL>();
}

void ShaderManagerOGL::registerClasses() {
    runFactoryRows(kShaderClasses, registry());
}

ShaderManager* getShaderManager() {
    return installedManager().get();
}

void setShaderManager(std::unique_ptr<ShaderManager> manager) {
    // Shader pointers obtained from the previous manager dangle after this.
    installedManager() = std::move(manager);
}
