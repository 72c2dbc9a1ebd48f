/*
 * Turns particle draw requests into textured quads, collected per picture and sent to the graphics
 * backend as triangles. loadImage wraps a picture of the image manager, the draw calls pass
 * through addQuad, which works out corners, texture coordinates and colour, and flushParticles
 * draws the batches and empties the list. beginParticles starts a pass and drops quads that were
 * not flushed. A batch keeps a plain pointer to its image, so an image must live until the flush
 * that draws it.
 */
#include "render/ParticleBatchedAPI.h"

#include <cmath>
#include <cstring>
#include <memory>

#include "core/Installed.h"
#include "kit/GraphicsBackend.h"
#include "kit/ofGraphics.h"
#include "render/ImageManager.h"
#include "render/ScalingImage.h"
#include "render/ScreenScaler.h"

namespace {

// Two triangles a quad make 6 vertices, so 500 quads need 3000.
constexpr int kVertices = ParticleBatchedAPI::kQuadsPerDraw * 6;
// Shared by every flush, never reallocated.
float gPositions[kVertices * 2];
float gTexCoords[kVertices * 2];
unsigned char gColours[kVertices * 4];

ParticleBatchedAPI* gShared = nullptr;
int gHolders = 0;

// Clamps before rounding: 0.5 gives 128, 1.7 gives 255, and a NaN gives 0 because fmax returns its
// other operand.
int toByte(float c) { return static_cast<int>(std::lround(std::fmin(std::fmax(c, 0.0f), 1.0f) * 255.0f)); }

}  // namespace

ParticleOFAPI::OFImage::~OFImage() {
    // Gives back the one hold taken by getImage in loadImage. Without a picture there is none to
    // give back. The manager must still exist at this point.
    if (m_picture && m_manager) m_manager->releaseImage(m_name);
}

int ParticleOFAPI::OFImage::getWidth() { return m_picture ? static_cast<int>(m_picture->getWidth()) : 1; }
int ParticleOFAPI::OFImage::getHeight() { return m_picture ? static_cast<int>(m_picture->getHeight()) : 1; }
int ParticleOFAPI::OFImage::getBitsPerPixel() { return m_picture ? m_picture->bpp() : 0; }

// The caller owns the returned array and frees it with delete[]. Null means no picture, no kept
// pixels or a size of zero.
unsigned char* ParticleOFAPI::OFImage::copyPixels() {
    if (!m_picture || !m_picture->getPixels()) return nullptr;
    const std::size_t size = static_cast<std::size_t>(getWidth()) * static_cast<std::size_t>(getHeight()) *
                             static_cast<std::size_t>(getBitsPerPixel() / 8);
    if (size == 0) return nullptr;
    // The array is zeroed because the stored pixels may be fewer than the computed size; the rest
    // then stays 0, and the smaller of the two sizes bounds the copy.
    auto* copy = new unsigned char[size]();
    std::memcpy(copy, m_picture->getPixels(), std::min(size, m_picture->pixels().size()));
    return copy;
}

std::string ParticleOFAPI::pictureName(const std::string& name) {
    const std::string prefix = "data/particles/";
    return "particles/" + (name.compare(0, prefix.size(), prefix) == 0 ? name.substr(prefix.size()) : name);
}

ParticleBatchedAPI* ParticleBatchedAPI::acquire() {
    if (gHolders++ == 0) gShared = new ParticleBatchedAPI;
    return gShared;
}

void ParticleBatchedAPI::release() {
    // A release without a matching acquire is ignored, so the count cannot drop below zero.
    if (gHolders == 0) return;
    if (--gHolders == 0) {
        delete gShared;
        gShared = nullptr;
    }
}

int ParticleBatchedAPI::holders() { return gHolders; }

ParticleSystemAPI::Image* ParticleBatchedAPI::loadImage(const std::string& name, bool keepPixels) {
    const std::string key = pictureName(name);
    ImageManager* manager = Installed<ImageManager>::get();
    ScalingImage* picture = (manager && !name.empty()) ? manager->getImage(key, keepPixels) : nullptr;
    // The result is never null, even when nothing was loaded; isImageLoaded tells the two cases
    // apart. The caller owns it.
    return new OFImage(key, manager, picture);
}

bool ParticleBatchedAPI::isImageLoaded(Image* picture) {
    auto* image = dynamic_cast<OFImage*>(picture);
    return image && image->picture();
}

void ParticleBatchedAPI::setBlendMode(int mode) {
    // The blend mode applies at the draw call, so quads collected under the old mode must be drawn
    // before it changes.
    flushParticles();
    ofEnableBlendMode(mode == 1 ? OF_BLENDMODE_ADD : OF_BLENDMODE_ALPHA);
}

void ParticleBatchedAPI::setColor(float r, float g, float b, float a) {
    const int R = toByte(r), G = toByte(g), B = toByte(b), A = toByte(a);
    ofSetColor(R, G, B, A);
    // Red 1, green 0.5, blue 0 and alpha 1 pack to 0xFF0080FF. Each quad stores this value when it
    // is added, so a later colour change leaves collected quads alone; ofSetColor serves drawRect.
    m_colour = static_cast<std::uint32_t>(R) | static_cast<std::uint32_t>(G) << 8 | static_cast<std::uint32_t>(B) << 16 |
               static_cast<std::uint32_t>(A) << 24;
}

void ParticleBatchedAPI::drawRect(int x, int y, int w, int h) {
    // scaled as the textured quads are, so that both land at the same place
    const float s = ScreenScaler::instance().scaleFactor;
    ofFill();
    ofRect(static_cast<float>(x) * s, static_cast<float>(y) * s, static_cast<float>(w) * s, static_cast<float>(h) * s);
}

void ParticleBatchedAPI::drawImage(Image* picture, int x, int y, int w, int h, const ParticleRect& source) {
    addQuad(picture, x, y, static_cast<float>(w), static_cast<float>(h), 0, &source);
}
void ParticleBatchedAPI::drawImage(Image* picture, int x, int y, int w, int h) {
    addQuad(picture, x, y, static_cast<float>(w), static_cast<float>(h), 0, nullptr);
}
void ParticleBatchedAPI::drawImageRotated(Image* picture, int x, int y, float angle, float scale,
                                          const ParticleRect& source) {
    // The size on screen follows the source rectangle, not the whole picture.
    addQuad(picture, x, y, static_cast<float>(source.w) * scale, static_cast<float>(source.h) * scale, angle, &source);
}
void ParticleBatchedAPI::drawImageRotated(Image* picture, int x, int y, float angle, float scale) {
    auto* image = dynamic_cast<OFImage*>(picture);
    if (!image || !image->picture()) return;
    addQuad(picture, x, y, static_cast<float>(image->getWidth()) * scale, static_cast<float>(image->getHeight()) * scale,
            angle, nullptr);
}

// x and y are the centre of the quad, w and h its size in design units, and angle is in radians. A
// picture that is not loaded adds nothing.
void ParticleBatchedAPI::addQuad(Image* picture, int x, int y, float w, float h, float angle, const ParticleRect* source) {
    auto* image = dynamic_cast<OFImage*>(picture);
    if (!image || !image->picture()) return;
    const float s = ScreenScaler::instance().scaleFactor;
    const float ox[4] = {-w / 2, w / 2, w / 2, -w / 2};
    const float oy[4] = {-h / 2, -h / 2, h / 2, h / 2};
    const float c = std::cos(angle), sn = std::sin(angle);
    Quad q{};
    for (int i = 0; i < 4; ++i) {
        const float rx = angle != 0 ? ox[i] * c + oy[i] * sn : ox[i];
        const float ry = angle != 0 ? -ox[i] * sn + oy[i] * c : oy[i];
        // Rotation is done around the centre before scaling. An unrotated 20 x 10 quad at (100,
        // 50) with scale factor 2 has its top-left corner at (90, 45), drawn at (180, 90).
        q.x[i] = (static_cast<float>(x) + rx) * s;
        q.y[i] = (static_cast<float>(y) + ry) * s;
    }
    ofTexture& texture = image->picture()->getTextureReference();
    // The picture may fill only part of its texture storage: 100 pixels in a storage of 128 end at
    // 0.78125, so a quad of the whole picture must stop there and not at 1.
    const float extentU = texture.getStorageWidth() > 0 ? texture.getWidth() / static_cast<float>(texture.getStorageWidth()) : 1;
    const float extentV =
        texture.getStorageHeight() > 0 ? texture.getHeight() / static_cast<float>(texture.getStorageHeight()) : 1;
    float left = 0, top = 0, right = extentU, bottom = extentV;
    const float pw = static_cast<float>(image->getWidth()), ph = static_cast<float>(image->getHeight());
    if (source && pw > 0 && ph > 0) {
        // The source rectangle becomes a fraction of the picture, then of the storage: x 25 in a
        // picture 100 wide with extent 0.78125 gives 0.1953.
        left = static_cast<float>(source->x) / pw * extentU;
        right = static_cast<float>(source->x + source->w) / pw * extentU;
        top = static_cast<float>(source->y) / ph * extentV;
        bottom = static_cast<float>(source->y + source->h) / ph * extentV;
    }
    const float u[4] = {left, right, right, left}, v[4] = {top, top, bottom, bottom};
    std::memcpy(q.u, u, sizeof u);
    std::memcpy(q.v, v, sizeof v);
    q.colour = m_colour;
    // Quads join the batch of their picture wherever it stands in the list. Pictures drawn in the
    // order A, B, A therefore come out as both A quads, then B.
    for (Batch& b : m_batches)
        if (b.picture == image) {
            b.quads.push_back(q);
            return;
        }
    m_batches.push_back({image, {q}});
}

void ParticleBatchedAPI::beginParticles() {
    ofEnableAlphaBlending();
    m_batches.clear();
}

std::size_t ParticleBatchedAPI::pendingQuads() const {
    std::size_t n = 0;
    for (const Batch& b : m_batches) n += b.quads.size();
    return n;
}

void ParticleBatchedAPI::flushParticles() {
    static const int corners[6] = {0, 1, 3, 3, 1, 2};  // (tl, tr, bl), (bl, tr, br)
    for (Batch& batch : m_batches) {
        if (batch.quads.empty()) continue;
        ScalingImage* picture = batch.picture->picture();
        if (!picture) continue;
        // The texture id is read only after a possible reload, since a reload may make a new
        // texture.
        if (!picture->getTextureReference().isValid()) picture->reload();
        const unsigned texture = picture->getTextureReference().getTextureId();
        // every quad is drawn, a call per 500
        for (std::size_t first = 0; first < batch.quads.size(); first += kQuadsPerDraw) {
            // 1200 quads go out as calls of 500, 500 and 200.
            const std::size_t count = std::min<std::size_t>(kQuadsPerDraw, batch.quads.size() - first);
            int n = 0;
            for (std::size_t i = 0; i < count; ++i) {
                const Quad& q = batch.quads[first + i];
                for (int corner : corners) {
                    gPositions[n * 2] = q.x[corner];
                    gPositions[n * 2 + 1] = q.y[corner];
                    gTexCoords[n * 2] = q.u[corner];
                    gTexCoords[n * 2 + 1] = q.v[corner];
                    // Takes the lowest byte first, which yields red, green, blue, alpha as
                    // setColor packed them.
                    for (int k = 0; k < 4; ++k) gColours[n * 4 + k] = static_cast<unsigned char>(q.colour >> (8 * k));
                    ++n;
                }
            }
            ofVertexArrays arrays;
            arrays.positions = gPositions;
            arrays.dimensions = 2;
            arrays.texCoords = gTexCoords;
            arrays.colors = gColours;
            arrays.count = n;
            // The next round overwrites the same global arrays, so the backend must be done with
            // them when this returns.
            GraphicsBackend::current().drawArrays(OF_PRIMITIVE_TRIANGLES, arrays, texture);
        }
    }
    m_batches.clear();
}
