/*
 * Feeds quads and triangles to an OGLVertexBuffer and reads the resulting array draws back from a
 * RecordingGraphics. Records gather until the state key or texture changes, the next record would
 * not fit, or flush is called. The x values of the vertices serve as labels, so one comparison
 * shows which records were drawn and in what order.
 */
#include "render/OGLVertexBuffer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/Installed.h"
#include "LogCapture.h"
#include "kit/RecordingGraphics.h"
#include "kit/ofImage.h"
#include "platform/win/WinDevice.h"
#include "render/RenderHooks.h"

namespace {

class OGLVertexBufferTest : public ::testing::Test {
protected:
    OGLVertexBufferTest() : m_scoped(&graphics) {}
    std::vector<GraphicsCall> draws() const { return graphics.callsOf(GraphicsCall::Arrays); }

    RecordingGraphics graphics;

private:
    ScopedGraphics m_scoped;
};

// Vertex i of a record sits at x = base + i, so the drawn order can be read back.
BatchQuad quad(float base, std::uint32_t key = 0, ofImage* texture = nullptr) {
    BatchQuad q;
    for (int i = 0; i < 4; ++i) {
        q.vertices[i].x = base + static_cast<float>(i);
        // Texture positions are given in pixels, 0, 8, 16 and 24 across, and the buffer has to
        // turn them into fractions of the stored texture.
        q.vertices[i].u = 8.0f * static_cast<float>(i);
        q.vertices[i].v = 3.0f;
    }
    q.stateKey = key;
    q.texture = texture;
    return q;
}

std::vector<float> xs(const GraphicsCall& draw) {
    std::vector<float> out;
    for (const auto& p : draw.points) out.push_back(p.x);
    return out;
}

TEST_F(OGLVertexBufferTest, QuadsOfOneStateAreDrawnInOneCallAsTwoTriangles) {
    OGLVertexBuffer buffer(60);
    buffer.addQuad(quad(0));
    buffer.addQuad(quad(10));
    EXPECT_TRUE(draws().empty());
    buffer.flush();
    ASSERT_EQ(draws().size(), 1u);
    EXPECT_EQ(draws()[0].mode, OF_PRIMITIVE_TRIANGLES);
    EXPECT_EQ(draws()[0].texture, 0u);
    // The four corners become the triangles 0, 1, 3 and 3, 2, 1, which share the edge from 1 to 3.
    // That makes six vertices for each quad.
    EXPECT_EQ(xs(draws()[0]), (std::vector<float>{0, 1, 3, 3, 2, 1, 10, 11, 13, 13, 12, 11}));
    EXPECT_EQ(buffer.pending(), 0);
}

TEST_F(OGLVertexBufferTest, AnotherStateOrAFullBufferDrawsWhatWasGatheredFirst) {
    OGLVertexBuffer keyed(60);
    keyed.addQuad(quad(0, 1));
    BatchTriangle t;
    t.stateKey = 2;
    for (int i = 0; i < 3; ++i) t.vertices[i].x = 20.0f + static_cast<float>(i);
    // The triangle has another key, so the quad is drawn before it is stored. One draw exists
    // afterwards, and the triangle itself is still waiting.
    keyed.addTriangle(t);
    ASSERT_EQ(draws().size(), 1u);
    EXPECT_EQ(xs(draws()[0]), (std::vector<float>{0, 1, 3, 3, 2, 1}));
    keyed.addTriangle(t);  // the key stays current after the flush
    keyed.flush();
    ASSERT_EQ(draws().size(), 2u);
    EXPECT_EQ(xs(draws()[1]), (std::vector<float>{20, 21, 22, 20, 21, 22}));

    graphics.clearCalls();
    // The capacity counts vertices, so 12 holds two quads of 6. The third would make 18, so the
    // first two are drawn and the 6 new vertices stay pending.
    OGLVertexBuffer small(12);
    small.addQuad(quad(0));
    small.addQuad(quad(10));
    EXPECT_TRUE(draws().empty());  // exactly full is not over
    small.addQuad(quad(20));
    ASSERT_EQ(draws().size(), 1u);
    EXPECT_EQ(draws()[0].points.size(), 12u);
    EXPECT_EQ(small.pending(), 6);
}

TEST_F(OGLVertexBufferTest, TexturedRecordsDrawWithTheirTextureInTextureCoordinates) {
    ofImage first, second;
    const std::vector<unsigned char> pixels(static_cast<std::size_t>(24 * 6 * 4), 255);
    first.setFromPixels(pixels.data(), 24, 6, OF_IMAGE_COLOR_ALPHA);  // stored as 32 x 8
    second.setFromPixels(pixels.data(), 24, 6, OF_IMAGE_COLOR_ALPHA);
    ASSERT_EQ(first.update(), 0);
    ASSERT_EQ(second.update(), 0);
    const int storageW = first.getTextureReference().getStorageWidth();
    const int storageH = first.getTextureReference().getStorageHeight();

    OGLVertexBuffer buffer(60);
    // All three quads have the key 0, so it is the change of texture alone that separates the
    // draws.
    buffer.addQuad(quad(0, 0, &first));
    buffer.addQuad(quad(10, 0, &first));
    buffer.addQuad(quad(20, 0, &second));  // another texture draws the first two
    ASSERT_EQ(draws().size(), 1u);
    EXPECT_EQ(draws()[0].texture, first.getTextureReference().getTextureId());
    // Two quads are 12 vertices with two coordinates each.
    ASSERT_EQ(draws()[0].texCoords.size(), 24u);
    // vertex 1 of the quad: 8 pixels across, 3 down
    EXPECT_FLOAT_EQ(draws()[0].texCoords[2], 8.0f / static_cast<float>(storageW));
    EXPECT_FLOAT_EQ(draws()[0].texCoords[3], 3.0f / static_cast<float>(storageH));
    buffer.flush();
    ASSERT_EQ(draws().size(), 2u);
    EXPECT_EQ(draws()[1].texture, second.getTextureReference().getTextureId());
    EXPECT_EQ(xs(draws()[1]), (std::vector<float>{20, 21, 23, 23, 22, 21}));
}

TEST_F(OGLVertexBufferTest, FlushingAnEmptyBufferDrawsNothing) {
    OGLVertexBuffer buffer(6);
    buffer.flush();
    buffer.addQuad(quad(0));
    buffer.flush();
    buffer.flush();
    // Counts calls of every kind, so the two flushes without content must not leave any trace in
    // the recorder.
    EXPECT_EQ(graphics.calls().size(), 1u);
}

TEST_F(OGLVertexBufferTest, ARecordLargerThanTheBufferIsRefusedAndLoggedOnce) {
    zs::test::LogCapture log;
    OGLVertexBuffer buffer(4);
    BatchTriangle t;
    t.stateKey = 9;
    buffer.addTriangle(t);
    buffer.addQuad(quad(0, 9));  // 6 > 4: never written past the storage
    // Its key differs from the gathered triangle's, which would normally cause a draw. The size is
    // checked before that, so the triangle stays pending, and this second refusal adds no log
    // line.
    buffer.addQuad(quad(0, 7));
    EXPECT_EQ(buffer.pending(), 3);
    EXPECT_TRUE(draws().empty());  // the refused record did not flush the gathered one
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("does not fit a buffer of 4"));
    buffer.flush();
    ASSERT_EQ(draws().size(), 1u);
    EXPECT_EQ(draws()[0].points.size(), 3u);
}

TEST_F(OGLVertexBufferTest, TheDeviceHandsOutBuffersOnceRenderingIsInstalled) {
    DesktopDeviceHooks hooks;
    installVertexBufferHook(hooks);
    // The hook returns a plain pointer, and the test takes ownership of it here.
    std::unique_ptr<VertexBuffer> buffer(hooks.createVertexBuffer(361));
    auto* ogl = dynamic_cast<OGLVertexBuffer*>(buffer.get());
    ASSERT_NE(ogl, nullptr);
    EXPECT_EQ(ogl->capacity(), 361);
    // A capacity of 0 gives no buffer at all, so a caller has to be ready for null.
    EXPECT_EQ(hooks.createVertexBuffer(0), nullptr);
}

}  // namespace
