#pragma once
// A full-screen effect's GPU program: a fragment source read from the data folder, compiled with
// the one common vertex shader. Main thread only, inside drawing, with the GL context current.

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "core/Factory.h"

class Shader : public im::FactoryObject {
public:
    ~Shader() override = default;

    // Sets one float uniform of the bound program.
    virtual void setUniform(const std::string& name, float value) = 0;
    // Builds the program from the sources; false (logged) when it cannot be used.
    virtual bool compile() = 0;
    virtual void bind() = 0;
    virtual void unbind() = 0;
    virtual void onResize() {}
    // The constants an effect read, closed by a pair with an empty name.
    virtual void setConstList(const std::vector<std::pair<std::string, float>>& /*constants*/) {}
    // Reads the whole data file into the source text; false (logged) when it cannot be read.
    virtual bool loadSource(const std::string& path);

    const std::string& getSource() const { return m_source; }
    const std::string& getSourcePath() const { return m_sourcePath; }

protected:
    std::string m_source;      // the fragment program
    std::string m_sourcePath;  // the file it was read from
};

// The data file every post-processing shader shares as its vertex stage.
inline constexpr const char* kPostProcessVertexShader = "data/shaders/PostProcessVS.glsl";

class ShaderOGL : public Shader {
public:
    ~ShaderOGL() override;

    void setUniform(const std::string& name, float value) override;
    bool compile() override;
    void bind() override;
    void unbind() override;

    // The linked program; 0 until compile succeeds.
    unsigned getProgram() const { return m_program; }

protected:
    unsigned m_vertexShader = 0;
    unsigned m_fragmentShader = 0;
    unsigned m_program = 0;
};

// Motion blur: besides the frame being drawn (Texture0, unit 0) its program samples the six frames
// captured before, newest first, as Texture1 to Texture6 on units 1 to 6. Each bind captures the
// window into the oldest of its six textures, which becomes the newest, when the steady clock has
// moved on since the last capture of any motion-blur shader; so at most one capture per bind.
class ShaderMotionBlur : public ShaderOGL {
public:
    static constexpr std::size_t kHistorySize = 6;

    ~ShaderMotionBlur() override;

    // The program, then the six history textures of the window's size and the seven sampler
    // locations (looked up once).
    bool compile() override;
    void bind() override;
    void unbind() override;

    // Texture names, newest first.
    const std::vector<unsigned>& getHistory() const { return m_history; }
    // Locations of Texture0 to Texture6; -1 for a sampler the program does not use.
    const std::vector<int>& getSamplerLocations() const { return m_samplers; }

    // Forgets the process-wide capture time, so the next bind starts the clock again (tests).
    static void resetCaptureClock();

private:
    std::vector<unsigned> m_history;  // owned GL textures, newest first
    std::vector<int> m_samplers;
};
