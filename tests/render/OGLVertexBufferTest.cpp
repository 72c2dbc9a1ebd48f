#include "render/OGLVertexBuffer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "LogCapture.h"
#include "core/Device.h"
#include "platform/win/WinDevice.h"

namespace {

// Records each draw instead of calling OpenGL.
class RecordingVertexBuffer : public OGLVertexBuffer {
public:
    using OGLVertexBuffer::OGLVertexBuffer;
    struct Draw {
        const ofImage* texture;
        std::vector<BatchVertex> vertices;
    };
    std::vector<Draw> draws;

protected:
    void drawTriangles(const ofImage* texture, const BatchVertex* v, int count) override {
        draws.push_back({texture, std::vector<BatchVertex>(v, v + count)});
    }
};

// Vertex i of a record sits at x = base + i, so the drawn order can be read back.
BatchQuad quad(float base, std::uint32_t key = 0) {
    BatchQuad q;
    for (int i = 0; i < 4; ++i) q.vertices[i].x = base + static_cast<float>(i);
    q.stateKey = key;
    return q;
}

std::vector<float> xs(const RecordingVertexBuffer::Draw& draw) {
    std::vector<float> out;
    for (const auto& v : draw.vertices) out.push_back(v.x);
    return out;
}

TEST(OGLVertexBuffer, QuadsOfOneStateAreDrawnInOneCallAsTwoTriangles) {
    RecordingVertexBuffer buffer(60);
    buffer.addQuad(quad(0));
    buffer.addQuad(quad(10));
    EXPECT_TRUE(buffer.draws.empty());
    buffer.flush();
    ASSERT_EQ(buffer.draws.size(), 1u);
    EXPECT_EQ(xs(buffer.draws[0]), (std::vector<float>{0, 1, 3, 3, 2, 1, 10, 11, 13, 13, 12, 11}));
    EXPECT_EQ(buffer.pending(), 0);
}

TEST(OGLVertexBuffer, AnotherStateOrAFullBufferDrawsWhatWasGatheredFirst) {
    RecordingVertexBuffer keyed(60);
    keyed.addQuad(quad(0, 1));
    BatchTriangle t;
    t.stateKey = 2;
    for (int i = 0; i < 3; ++i) t.vertices[i].x = 20.0f + static_cast<float>(i);
    keyed.addTriangle(t);
    ASSERT_EQ(keyed.draws.size(), 1u);
    EXPECT_EQ(xs(keyed.draws[0]), (std::vector<float>{0, 1, 3, 3, 2, 1}));
    keyed.addTriangle(t);  // the key stays current after the flush
    keyed.flush();
    ASSERT_EQ(keyed.draws.size(), 2u);
    EXPECT_EQ(xs(keyed.draws[1]), (std::vector<float>{20, 21, 22, 20, 21, 22}));

    RecordingVertexBuffer small(12);
    small.addQuad(quad(0));
    small.addQuad(quad(10));
    EXPECT_TRUE(small.draws.empty());  // exactly full is not over
    small.addQuad(quad(20));
    ASSERT_EQ(small.draws.size(), 1u);
    EXPECT_EQ(small.draws[0].vertices.size(), 12u);
    EXPECT_EQ(small.pending(), 6);
}

TEST(OGLVertexBuffer, FlushingAnEmptyBufferDrawsNothing) {
    RecordingVertexBuffer buffer(6);
    buffer.flush();
    buffer.addQuad(quad(0));
    buffer.flush();
    buffer.flush();
    EXPECT_EQ(buffer.draws.size(), 1u);
}

TEST(OGLVertexBuffer, ARecordLargerThanTheBufferIsRefusedAndLoggedOnce) {
    zs::test::LogCapture log;
    RecordingVertexBuffer buffer(4);
    BatchTriangle t;
    t.stateKey = 9;
    buffer.addTriangle(t);
    buffer.addQuad(quad(0, 9));  // 6 > 4: never written past the storage
    buffer.addQuad(quad(0, 7));
    EXPECT_EQ(buffer.pending(), 3);
    EXPECT_TRUE(buffer.draws.empty());  // the refused record did not flush the gathered one
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("does not fit a buffer of 4"));
    buffer.flush();
    ASSERT_EQ(buffer.draws.size(), 1u);
    EXPECT_EQ(buffer.draws[0].vertices.size(), 3u);
}

TEST(OGLVertexBuffer, TheDeviceHandsOutBuffersOnceRenderingIsInstalled) {
    auto saved = WinDevice::hooks().createVertexBuffer;
    installVertexBufferHook();
    std::unique_ptr<VertexBuffer> buffer(WinDevice::hooks().createVertexBuffer(361));
    auto* ogl = dynamic_cast<OGLVertexBuffer*>(buffer.get());
    ASSERT_NE(ogl, nullptr);
    EXPECT_EQ(ogl->capacity(), 361);
    EXPECT_EQ(WinDevice::hooks().createVertexBuffer(0), nullptr);
    WinDevice::hooks().createVertexBuffer = saved;
}

}  // namespace
