/*
 * Gathers triangles and quads into one fixed array of vertices and sends them to the graphics
 * backend as a single triangle list. Each add first calls makeRoom, which flushes the pending
 * batch if the new record cannot join it, then appends the vertices and converts their texture
 * coordinates. The state key is only compared here, never applied to the backend. The owner must
 * flush after the last record, since nothing else draws the rest.
 */
#include "render/OGLVertexBuffer.h"

#include <cstddef>

#include "kit/GraphicsBackend.h"
#include "kit/ofImage.h"
#include "kit/ofLog.h"

// A capacity of zero or less gives an empty buffer, which refuses every record.
OGLVertexBuffer::OGLVertexBuffer(int capacity) : m_vertices(capacity > 0 ? static_cast<std::size_t>(capacity) : 0) {}

bool OGLVertexBuffer::makeRoom(ofImage* texture, std::uint32_t stateKey, int vertexCount) {
    if (vertexCount > capacity()) {
        if (!m_refusalLogged) {
            ofLogError("VertexBuffer") << "a record of " << vertexCount << " vertices does not fit a buffer of "
                                       << capacity() << "; refused";
            m_refusalLogged = true;
        }
        return false;
    }
    // With capacity 12 and 9 vertices pending, a quad makes 15 and flushes first. This must
    // precede the two assignments, because flush draws with the old texture.
    if (texture != m_texture || stateKey != m_stateKey || m_count + vertexCount > capacity()) flush();
    m_texture = texture;
    m_stateKey = stateKey;
    return true;
}

void OGLVertexBuffer::addTriangle(const BatchTriangle& triangle) {
    if (!makeRoom(triangle.texture, triangle.stateKey, 3)) return;
    for (const BatchVertex& v : triangle.vertices) m_vertices[static_cast<std::size_t>(m_count++)] = v;
    convertTextureCoordinates(m_count - 3, 3);
}

void OGLVertexBuffer::addQuad(const BatchQuad& quad) {
    if (!makeRoom(quad.texture, quad.stateKey, 6)) return;
    // two triangles sharing the diagonal from vertex 1 to vertex 3
    for (int i : {0, 1, 3, 3, 2, 1}) m_vertices[static_cast<std::size_t>(m_count++)] = quad.vertices[i];
    convertTextureCoordinates(m_count - 6, 6);
}

void OGLVertexBuffer::flush() {
    if (m_count == 0) return;
    const auto count = static_cast<std::size_t>(m_count);
    m_positions.resize(count * 2);
    m_texCoords.resize(count * 2);
    m_colors.resize(count * 4);
    for (std::size_t i = 0; i < count; ++i) {
        const BatchVertex& v = m_vertices[i];
        m_positions[i * 2] = v.x;
        m_positions[i * 2 + 1] = v.y;
        m_texCoords[i * 2] = v.u;
        m_texCoords[i * 2 + 1] = v.v;
        m_colors[i * 4] = v.r;
        m_colors[i * 4 + 1] = v.g;
        m_colors[i * 4 + 2] = v.b;
        m_colors[i * 4 + 3] = v.a;
    }
    unsigned texture = 0;
    // Without an allocated texture the batch is drawn in its vertex colours alone.
    if (m_texture && m_texture->getTextureReference().isAllocated()) texture = m_texture->getTextureReference().getTextureId();
    ofVertexArrays arrays;
    arrays.positions = m_positions.data();
    arrays.dimensions = 2;
    arrays.texCoords = texture ? m_texCoords.data() : nullptr;
    arrays.colors = m_colors.data();
    arrays.count = m_count;
    GraphicsBackend::current().drawArrays(OF_PRIMITIVE_TRIANGLES, arrays, texture);
    m_count = 0;
}

void OGLVertexBuffer::convertTextureCoordinates(int first, int count) {
    if (!m_texture) return;
    ofTexture& texture = m_texture->getTextureReference();
    if (!texture.isAllocated()) return;  // pixel positions stay as they are
    // pixels of the image over the (possibly power-of-two padded) storage
    const auto width = static_cast<float>(texture.getStorageWidth());
    const auto height = static_cast<float>(texture.getStorageHeight());
    for (int i = first; i < first + count; ++i) {
        BatchVertex& v = m_vertices[static_cast<std::size_t>(i)];
        // Pixel 64 of a storage 256 wide becomes 0.25.
        v.u /= width;
        v.v /= height;
    }
}
