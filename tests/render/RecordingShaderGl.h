/*
 * Takes the place of the ShaderGl interface for as long as the object lives and turns calls into
 * short text lines that a test can compare in order. Shaders, programs and textures draw their
 * names from one counter, so a number in the log depends on everything created before it. A test
 * may fill in uniform locations beforehand, and reads the recorded calls and sources afterwards.
 * Shader sources are kept by name so that linking can look for its failure marker.
 */
#pragma once
// Records the shader and frame-texture calls instead of reaching OpenGL; a source holding "#error" does not
// compile and a fragment holding "#nolink" does not link, each with a log naming the fault.

#include <map>
#include <string>
#include <vector>

#include "core/Installed.h"
#include "render/ShaderGl.h"

namespace zs::test {

class RecordingShaderGl : public ShaderGl {
public:
    RecordingShaderGl() : m_scope(this) {}

    std::vector<std::string> calls;                // "use 3", "uniform1f 7 0.5" ...
    std::vector<std::string> compiledSources;      // every source given to compileShader
    std::map<std::string, int> locations;          // uniform name to location; others answer -1

    unsigned createShader(ShaderStage stage) override {
        calls.push_back(stage == ShaderStage::Vertex ? "create vertex" : "create fragment");
        // The counter is raised before use, so names start at 1 and 0 stays free to mean no
        // object, as in OpenGL.
        m_sources[++m_lastName] = {};
        return m_lastName;
    }
    bool compileShader(unsigned shader, const std::string& source, std::string& log) override {
        // Compiling leaves its trace here and not in calls. A failed source is recorded too, which
        // lets a test count attempts.
        compiledSources.push_back(source);
        m_sources[shader] = source;
        if (source.find("#error") == std::string::npos) return true;
        log = "0:1(1): error: #error directive";
        return false;
    }
    unsigned linkProgram(unsigned vertexShader, unsigned fragmentShader, std::string& log) override {
        calls.push_back("link " + std::to_string(vertexShader) + " " + std::to_string(fragmentShader));
        // Just the fragment source is searched. A name that was not created gets an empty source
        // through operator[] and therefore links.
        if (m_sources[fragmentShader].find("#nolink") != std::string::npos) {
            log = "error: main() not defined";
            return 0;
        }
        // With shaders 1 and 2 the log reads "link 1 2" and the program becomes 3. A failed link
        // answers 0 and uses up no name.
        return ++m_lastName;
    }
    void deleteShader(unsigned shader) override {
        // OpenGL ignores the deletion of name 0, so it is left out of the log; the program and
        // texture deletions below do the same.
        if (shader) calls.push_back("delete shader " + std::to_string(shader));
    }
    void deleteProgram(unsigned program) override {
        if (program) calls.push_back("delete program " + std::to_string(program));
    }
    void useProgram(unsigned program) override { calls.push_back("use " + std::to_string(program)); }
    int uniformLocation(unsigned program, const std::string& name) override {
        // Logged before the search, so failed lookups show as well. The -1 for an unknown name is
        // what OpenGL itself answers.
        calls.push_back("locate " + std::to_string(program) + " " + name);
        auto it = locations.find(name);
        return it == locations.end() ? -1 : it->second;
    }
    void uniform1f(int location, float value) override {
        calls.push_back("uniform1f " + std::to_string(location) + " " + std::to_string(value));
    }
    void uniform1i(int location, int value) override {
        calls.push_back("uniform1i " + std::to_string(location) + " " + std::to_string(value));
    }
    unsigned createFrameTexture(int width, int height) override {
        calls.push_back("texture " + std::to_string(++m_lastName) + " " + std::to_string(width) + "x" +
                        std::to_string(height));
        return m_lastName;
    }
    void deleteTexture(unsigned texture) override {
        if (texture) calls.push_back("delete texture " + std::to_string(texture));
    }
    void bindTexture(int unit, unsigned texture) override {
        calls.push_back("bind unit " + std::to_string(unit) + " " + std::to_string(texture));
    }
    void copyFrame(unsigned texture, int width, int height) override {
        calls.push_back("copy " + std::to_string(texture) + " " + std::to_string(width) + "x" +
                        std::to_string(height));
    }
    void bindWindowFramebuffer() override { calls.push_back("window framebuffer"); }
    void drawFullScreenQuad(unsigned texture) override { calls.push_back("quad " + std::to_string(texture)); }

private:
    // Installs this object on construction and ends with it, so whatever deletes GL objects
    // through ShaderGl must be destroyed earlier.
    Installed<ShaderGl>::Scope m_scope;
    unsigned m_lastName = 0;
    std::map<unsigned, std::string> m_sources;
};

}  // namespace zs::test
