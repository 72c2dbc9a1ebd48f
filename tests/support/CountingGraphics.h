#pragma once
// The window's batching backend without GL, for tests: it keeps, batches and drops frames as the
// window's does, hands out fake textures, and records what would have gone to GL.

#include <set>
#include <vector>

#include "kit/BatchingGraphics.h"

namespace zs::test {

class CountingGraphics : public BatchingGraphics {
public:
    // The commands sent since the last clearSent, with the vertices of each draw.
    struct Sent {
        Command command;
        std::vector<Vertex> vertices;
    };
    std::vector<Sent> sent;

    void clearSent() { sent.clear(); }
    // Draw calls (triangles and lines) sent since the last clearSent.
    int drawCalls() const {
        int n = 0;
        for (const Sent& s : sent)
            if (s.command.kind == Command::Triangles || s.command.kind == Command::Lines) ++n;
        return n;
    }

    // Ids from 1,000,000 on, so they do not meet those of a backend installed before; a texture that
    // backend made counts as alive until deleted here.
    unsigned createTexture() override { return ++m_nextTexture; }
    void deleteTexture(unsigned texture) override {
        textureChanging();
        m_deleted.insert(texture);
    }
    bool isTexture(unsigned texture) const override { return texture != 0 && m_deleted.count(texture) == 0; }
    int uploadTexture(unsigned, int, int, ofPixelFormat, const unsigned char*, int, int) override {
        textureChanging();
        return 0;
    }
    void setTextureFilter(unsigned, bool, bool) override { textureChanging(); }
    int maxTextureSize() const override { return 4096; }
    std::string extensions() const override { return ""; }
    bool readPixels(int, int, int, int, unsigned char*) const override { return false; }

protected:
    void sendCommands(const std::vector<Command>& commands, size_t from, size_t to,
                      const std::vector<Vertex>& vertices) override {
        for (size_t i = from; i < to; ++i) {
            Sent s{commands[i], {}};
            if (s.command.kind == Command::Triangles || s.command.kind == Command::Lines)
                s.vertices.assign(vertices.begin() + s.command.first,
                                  vertices.begin() + s.command.first + s.command.count);
            sent.push_back(std::move(s));
        }
    }

private:
    std::set<unsigned> m_deleted;
    unsigned m_nextTexture = 1000000;
};

}  // namespace zs::test
