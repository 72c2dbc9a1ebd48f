#pragma once
// The vertex buffer over the graphics backend's client arrays (one draw call per flush).

#include <vector>

#include "render/VertexBuffer.h"

class OGLVertexBuffer : public VertexBuffer {
public:
    // Room for capacity vertices (a quad takes 6).
    explicit OGLVertexBuffer(int capacity);

    // A record larger than the whole buffer is refused (logged once per buffer).
    void addTriangle(const BatchTriangle& triangle) override;
    void addQuad(const BatchQuad& quad) override;
    void flush() override;

    int capacity() const { return static_cast<int>(m_vertices.size()); }
    int pending() const { return m_count; }
    const BatchVertex* vertices() const { return m_vertices.data(); }

private:
    // Flushes as the record needs and makes its texture and key current; false when it cannot fit.
    bool makeRoom(ofImage* texture, std::uint32_t stateKey, int vertexCount);
    // Image pixels to texture coordinates for the vertices added last.
    void convertTextureCoordinates(int first, int count);

    std::vector<BatchVertex> m_vertices;
    // The batch split into the backend's arrays at each flush.
    std::vector<float> m_positions, m_texCoords;
    std::vector<unsigned char> m_colors;
    int m_count = 0;
    ofImage* m_texture = nullptr;  // not owned
    std::uint32_t m_stateKey = 0;
    bool m_refusalLogged = false;
};
