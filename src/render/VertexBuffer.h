#pragma once
// Batches of textured, coloured triangles drawn in as few OpenGL calls as possible. Made through
// Device::createVertexBuffer; the caller owns the buffer. Main thread only.

#include <cstdint>

class ofImage;

// One interleaved array element (24 bytes): position, an unused depth, colour, texture position.
// u and v are handed in as pixels of the texture's image and turned into texture coordinates
// when the vertex is added.
struct BatchVertex {
    float x = 0, y = 0, z = 0;
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    float u = 0, v = 0;
};
static_assert(sizeof(BatchVertex) == 24, "the arrays are read with a stride of 24 bytes");

struct BatchTriangle {
    BatchVertex vertices[3];
    ofImage* texture = nullptr;  // not owned; null draws without a texture
    std::uint32_t stateKey = 0;  // records of different keys are not drawn together
};

// Four vertices in cyclic order around the quad.
struct BatchQuad {
    BatchVertex vertices[4];
    ofImage* texture = nullptr;  // not owned
    std::uint32_t stateKey = 0;
};

class VertexBuffer {
public:
    virtual ~VertexBuffer() = default;
    // Append to the batch; what was gathered with another texture or key, or what leaves no room,
    // is drawn first.
    virtual void addTriangle(const BatchTriangle& triangle) = 0;
    virtual void addQuad(const BatchQuad& quad) = 0;
    // Draws and empties the batch: at the end of a draw and before any OpenGL state change the
    // batch must not share (blend mode ...).
    virtual void flush() = 0;

protected:
    VertexBuffer() = default;
};
