#include "render/OGLVertexBuffer.h"

#include <GL/gl.h>

#include <cstddef>

#include "kit/ofLog.h"
#include "platform/win/WinDevice.h"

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
    drawTriangles(m_texture, m_vertices.data(), m_count);
    m_count = 0;
}

void OGLVertexBuffer::convertTextureCoordinates(int first, int count) {
    if (!m_texture) return;
    (void)first;
    (void)count;
}

void OGLVertexBuffer::drawTriangles(const ofImage* texture, const BatchVertex* vertices, int count) {
    (void)texture;
    const auto* base = reinterpret_cast<const unsigned char*>(vertices);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glTexCoordPointer(2, GL_FLOAT, sizeof(BatchVertex), base + offsetof(BatchVertex, u));
    glVertexPointer(2, GL_FLOAT, sizeof(BatchVertex), base + offsetof(BatchVertex, x));
    glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(BatchVertex), base + offsetof(BatchVertex, r));
    glDrawArrays(GL_TRIANGLES, 0, count);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
}

void installVertexBufferHook() {
    WinDevice::hooks().createVertexBuffer = [](int capacity) -> VertexBuffer* {
        return capacity > 0 ? new OGLVertexBuffer(capacity) : nullptr;
    };
}
