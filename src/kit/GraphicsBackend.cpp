/*
 * Supplies the matrix arithmetic, a do-nothing device and the registry behind
 * GraphicsBackend::current(). Installed backends form a list whose last entry is the current one,
 * and the do-nothing device answers when there is none. The thread check runs in current(), so in
 * debug builds the first thread that asks for a backend becomes the main thread until
 * ofResetMainThread.
 */
#include "kit/GraphicsBackend.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

// The result applies o first, then this matrix: translation(10, 0, 0) * scaling(2, 2, 2) takes x =
// 3 to 16, not 26.
ofMatrix4 ofMatrix4::operator*(const ofMatrix4& o) const {
    ofMatrix4 r;
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += m[k * 4 + row] * o.m[col * 4 + k];
            r.m[col * 4 + row] = sum;
        }
    }
    return r;
}

// Takes w as 1 and ignores the bottom row, so it fits affine matrices such as the factories below
// build, not projections.
ofPoint ofMatrix4::transform(const ofPoint& p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

ofMatrix4 ofMatrix4::translation(float x, float y, float z) {
    ofMatrix4 r;
    r.m[12] = x;
    r.m[13] = y;
    r.m[14] = z;
    return r;
}

ofMatrix4 ofMatrix4::scaling(float x, float y, float z) {
    ofMatrix4 r;
    r.m[0] = x;
    r.m[5] = y;
    r.m[10] = z;
    return r;
}

ofMatrix4 ofMatrix4::rotation(float degrees, float x, float y, float z) {
    ofMatrix4 r;
    float len = std::sqrt(x * x + y * y + z * z);
    // A zero axis has no direction to normalise; the identity avoids dividing by zero.
    if (len == 0) return r;
    x /= len;
    y /= len;
    z /= len;
    double a = degrees * 3.14159265358979323846 / 180.0;
    // For 90 degrees about z, c is about 0 and s is 1, so m[1] = 1 and m[4] = -1: (1, 0) turns to
    // (0, 1).
    float c = static_cast<float>(std::cos(a)), s = static_cast<float>(std::sin(a)), t = 1 - c;
    // glRotate's matrix, column-major
    r.m[0] = x * x * t + c;
    r.m[1] = y * x * t + z * s;
    r.m[2] = x * z * t - y * s;
    r.m[4] = x * y * t - z * s;
    r.m[5] = y * y * t + c;
    r.m[6] = y * z * t + x * s;
    r.m[8] = x * z * t + y * s;
    r.m[9] = y * z * t - x * s;
    r.m[10] = z * z * t + c;
    return r;
}

bool ofMatrix4::operator==(const ofMatrix4& o) const { return std::equal(m, m + 16, o.m); }

namespace {

class NullGraphics : public GraphicsBackend {
public:
    void viewport(int, int, int, int) override {}
    void setupScreen(int, int) override {}
    void clear(const ofColor&) override {}
    int screenWidth() const override { return 0; }
    int screenHeight() const override { return 0; }
    void pushMatrix() override {}
    void popMatrix() override {}
    void multMatrix(const ofMatrix4&) override {}
    void loadIdentity() override {}
    void setColor(const ofColor&) override {}
    void setBlendMode(ofBlendMode) override {}
    void setLineWidth(float) override {}
    void setScissor(bool, const ofRectangle&) override {}
    void drawPolygon(const ofPoint*, int, bool) override {}
    void drawLines(const ofPoint*, int) override {}
    void drawArrays(ofPrimitiveMode, const ofVertexArrays&, unsigned) override {}
    void drawTexture(unsigned, const ofRectangle&, float, const float*) override {}
    unsigned createTexture() override { return 0; }
    void deleteTexture(unsigned) override {}
    bool isTexture(unsigned) const override { return false; }
    // Answers "invalid operation", so an upload made without a device is reported as failed.
    int uploadTexture(unsigned, int, int, ofPixelFormat, const unsigned char*, int, int) override { return 3; }
    void setTextureFilter(unsigned, bool, bool) override {}
    int maxTextureSize() const override { return 0; }
    std::string extensions() const override { return {}; }
    bool readPixels(int, int, int, int, unsigned char*) const override { return false; }
};

std::vector<GraphicsBackend*>& installed() {
    static std::vector<GraphicsBackend*> list;  // oldest first; main thread only
    return list;
}

std::atomic<std::thread::id> g_mainThread{};

}  // namespace

GraphicsBackend& GraphicsBackend::current() {
    ofAssertMainThread();
    static NullGraphics none;
    auto& list = installed();
    // A null entry on top also selects the do-nothing device, hiding the backends beneath it until
    // it is uninstalled.
    return list.empty() || !list.back() ? static_cast<GraphicsBackend&>(none) : *list.back();
}

void GraphicsBackend::install(GraphicsBackend* backend) { installed().push_back(backend); }

void GraphicsBackend::uninstall(GraphicsBackend* backend) {
    auto& list = installed();
    // Searches from the newest end, so a backend installed twice loses its latest entry first.
    auto it = std::find(list.rbegin(), list.rend(), backend);
    // base() of a reverse iterator points one element past it; stepping on first makes it name the
    // found element.
    if (it != list.rend()) list.erase(std::next(it).base());
}

void ofAssertMainThread() {
#ifndef NDEBUG
    std::thread::id none{};
    std::thread::id self = std::this_thread::get_id();
    // Succeeds only while no thread is recorded, and claims the role for this one. On failure it
    // writes the recorded id into none, which the next test compares with self.
    if (g_mainThread.compare_exchange_strong(none, self)) return;
    if (none != self) {
        std::fputs("ofGraphics: drawing call off the main thread\n", stderr);
        std::abort();
    }
#endif
}

void ofResetMainThread() { g_mainThread = std::thread::id{}; }
