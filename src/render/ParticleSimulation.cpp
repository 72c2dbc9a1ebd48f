// Running a particle system: spawning, moving, colouring, collisions and drawing.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/host/CrtRand.h"
#include "render/ParticleSystem.h"

namespace {

// One draw of the 15-bit generator, 0 to 1.
float r() { return static_cast<float>(host::decorationRand()) / 32767.0f; }

// A rate over no time is no rate: that phase never runs.
float rate(float change, float time) { return time != 0 ? change / time : 0.0f; }

// A zero-length vector stays as it is instead of being divided by zero, so callers may pass the
// path of a particle that has not moved.
void normalise(float& x, float& y) {
    const float length = std::sqrt(x * x + y * y);
    if (length > 0) {
        x /= length;
        y /= length;
    }
}

// Adds step, never passing limit in the direction of travel.
void approach(float& value, float step, float limit, bool towardsLimit) {
    value += step;
    if (!towardsLimit) return;
    // The sign of step tells the direction, so 0.9 plus 0.2 towards 1 stops at 1, and a falling
    // value stops from above. A zero step never clamps.
    if ((step > 0 && value > limit) || (step < 0 && value < limit)) value = limit;
}

// The rates come from spawnParticle. The first phase stops at middle and the second at last, so an
// uneven frame time cannot carry a channel past its target colour.
void advanceChannel(float& value, float rate1, float rate2, float middle, float last, bool firstPhase, float dt) {
    if (firstPhase)
        approach(value, rate1 * dt, middle, true);
    else
        approach(value, rate2 * dt, last, true);
}

int roundHalfAway(float v) {
    // far off any screen: kept where integer sums cannot overflow
    const float rounded = std::round(v);
    // The test is negated so that NaN fails it too and ends at -1000000000; casting such values to
    // int would be undefined.
    if (!(rounded > -1e9f && rounded < 1e9f)) return rounded > 0 ? 1000000000 : -1000000000;
    return static_cast<int>(rounded);
}

}  // namespace

void ParticleEmitter::origin(float& ox, float& oy) const {
    // With posType 1 spawnParticle has already added the system and emitter position to each
    // particle, so adding it here would count it twice.
    if (posType == 1) {
        ox = oy = 0;
        return;
    }
    ox = posX + (system ? system->x : 0);
    oy = posY + (system ? system->y : 0);
}

// Spawning comes before moving, so new particles already travel for this dt. Dead ones are erased
// in the same pass and never reach draw.
void ParticleEmitter::update(float dt) {
    float ox, oy;
    origin(ox, oy);
    spawnTimer += dt;
    if (spawnTimer >= timeForGenerate && active) {
        // The timer restarts from zero and the excess is dropped: with an interval of 0.01 and a
        // dt of 0.05 one batch appears, not five.
        spawnTimer = 0;
        // A batch is spawned whole or not at all: with 998 of 1000 alive and 3 per batch, nothing
        // is added. The sum is 64-bit so it cannot overflow.
        if (numGenerateParticle > 0 &&
            static_cast<std::int64_t>(particles.size()) + numGenerateParticle <= maxParticles) {
            for (int i = 0; i < numGenerateParticle; ++i) {
                Particle p;
                p.emitter = this;
                spawnParticle(*this, p);
                particles.push_back(p);
            }
        }
    }
    for (auto it = particles.begin(); it != particles.end();) {
        updateParticle(*it, dt, ox, oy);
        if (it->alive)
            ++it;
        else
            it = particles.erase(it);
    }
}

// Fills every starting value from the emitter's settings. The order and number of random draws are
// part of the result: adding or moving one changes every later particle of a seeded run.
void spawnParticle(ParticleEmitter& e, Particle& p) {
    p.emitter = &e;
    p.alive = true;
    p.life = e.minLifeTime + r() * (e.maxLifeTime - e.minLifeTime);
    p.age = 0;
    p.x = p.y = 0;
    if (e.typeResp == 0) {
        // The draw minus 16383, over 32767, spans about -0.5 to 0.5, so the setting is the full
        // width: 5 gives offsets from about -2.5 to 2.5.
        p.x = static_cast<float>(host::decorationRand() - 16383) / 32767.0f * 0.5f * 2.0f * e.quadRespSizeX;
        p.y = static_cast<float>(host::decorationRand() - 16383) / 32767.0f * 0.5f * 2.0f * e.quadRespSizeY;
    } else if (e.typeResp == 1) {
        const float angle = r() * 3.14f * 2.0f;
        const float radius = r() * e.sphereRespRad;
        p.x = std::cos(angle) * radius;
        p.y = std::sin(angle) * radius;
    } else if (e.typeResp == 2) {
        const std::size_t n = e.maskPoints.size();
        // Drawn before the empty check, so an emitter without mask points uses up the same number
        // of draws.
        const float draw = r();
        if (n > 0) {
            std::size_t i = static_cast<std::size_t>(draw * static_cast<float>(n));
            // r() can return exactly 1, which with 4 points would give index 4; the clamp makes it
            // 3.
            i = std::min(i, n - 1);
            p.x = static_cast<float>(e.maskPoints[i].x);
            p.y = static_cast<float>(e.maskPoints[i].y);
        }
    }
    if (e.posType == 1) {
        const float sx = e.system ? e.system->x : 0, sy = e.system ? e.system->y : 0;
        p.x += sx + e.posX;
        p.y += sy + e.posY;
    }
    p.size = e.startSize0 + r() * (e.startSize1 - e.startSize0);
    p.sizeRate = rate(e.endSize - p.size, p.life);
    p.frame = e.bRndStartFrame ? r() * static_cast<float>(e.numAnimFrame) : 0.0f;
    p.colour = e.colour1;
    // The fractions split the life in two. With dtAlpha 0.3 and a life of 2, alpha takes 0.6
    // seconds to reach colour2 and 1.4 to reach colour3.
    const float first = e.dtColor * p.life, second = (1 - e.dtColor) * p.life;
    const float firstAlpha = e.dtAlpha * p.life, secondAlpha = (1 - e.dtAlpha) * p.life;
    p.rate1 = {rate(e.colour2.r - e.colour1.r, first), rate(e.colour2.g - e.colour1.g, first),
               rate(e.colour2.b - e.colour1.b, first), rate(e.colour2.a - e.colour1.a, firstAlpha)};
    p.rate2 = {rate(e.colour3.r - e.colour2.r, second), rate(e.colour3.g - e.colour2.g, second),
               rate(e.colour3.b - e.colour2.b, second), rate(e.colour3.a - e.colour2.a, secondAlpha)};
    // The second value is a spread added to the first, not an upper end as with size; speed and
    // acceleration work alike, so 10 and 20 give speeds of 10 to 30.
    const float angle = e.startAngleMove0 + r() * e.startAngleMove1;
    p.dirX = std::cos(angle);
    // Screen y grows downwards, so the sine is negated to make a quarter turn point up.
    p.dirY = -std::sin(angle);
    normalise(p.dirX, p.dirY);
    p.speed = e.startSpeed0 + r() * e.startSpeed1;
    p.acceleration = e.acceleration0 + r() * e.acceleration1;
    p.spin = e.speedRotation;
    p.rotation = p.fall = p.bounceX = p.bounceY = 0;
}

// Solves p0 + t * d = q0 + u * e with cross products; the segments meet when t and u both lie in 0
// to 1, ends included. For (0,0)-(2,2) and (0,2)-(2,0) cross is -8 and both come out as 0.5.
bool segmentsIntersect(float p0x, float p0y, float p1x, float p1y, float q0x, float q0y, float q1x, float q1y) {
    const float dx = p1x - p0x, dy = p1y - p0y;
    const float ex = q1x - q0x, ey = q1y - q0y;
    const float cross = dx * ey - dy * ex;
    // Parallel segments count as a miss, even when they overlap, and so does a segment of zero
    // length.
    if (cross == 0) return false;
    const float wx = q0x - p0x, wy = q0y - p0y;
    const float t = (wx * ey - wy * ex) / cross;
    const float u = (wx * dy - wy * dx) / cross;
    return t >= 0 && t <= 1 && u >= 0 && u <= 1;
}

void updateParticle(Particle& p, float dt, float ox, float oy) {
    ParticleEmitter& e = *p.emitter;
    p.age += dt;
    if (p.age >= p.life) {
        p.alive = false;
        return;
    }
    // The start of this step's path, taken before anything moves; the collision test below needs
    // it.
    const float p0x = p.x + ox, p0y = p.y + oy;

    const bool colourFirst = p.age < e.dtColor * p.life;
    advanceChannel(p.colour.r, p.rate1.r, p.rate2.r, e.colour2.r, e.colour3.r, colourFirst, dt);
    advanceChannel(p.colour.g, p.rate1.g, p.rate2.g, e.colour2.g, e.colour3.g, colourFirst, dt);
    advanceChannel(p.colour.b, p.rate1.b, p.rate2.b, e.colour2.b, e.colour3.b, colourFirst, dt);
    advanceChannel(p.colour.a, p.rate1.a, p.rate2.a, e.colour2.a, e.colour3.a, p.age < e.dtAlpha * p.life, dt);

    p.frame += e.animSpeed * dt;
    approach(p.size, p.sizeRate * dt, e.endSize, true);
    p.x += p.dirX * p.speed * dt;
    p.y += p.dirY * p.speed * dt;
    p.x += e.windDirX * e.windForce * dt;
    p.y += e.windDirY * e.windForce * dt;
    p.y += p.fall * dt;
    // Fall and speed change after the position, so gravity and acceleration are first felt in the
    // next step.
    p.fall += dt * 10 * e.gravityForce;
    p.speed += dt * 100 * p.acceleration;

    p.rotation -= p.spin * dt;
    if (e.bRotateMoveVector) {
        // With y downwards this turns the direction the same way on screen as the falling rotation
        // angle turns the picture.
        const float c = std::cos(p.spin * dt), s = std::sin(p.spin * dt);
        const float x = c * p.dirX - s * p.dirY, y = s * p.dirX + c * p.dirY;
        p.dirX = x;
        p.dirY = y;
        normalise(p.dirX, p.dirY);
    }
    if (!e.bDestroyForCollision) {
        p.x += p.bounceX * dt;
        p.y += p.bounceY * dt;
        // The decay is per call, not per second: about half the bounce is left after 14 updates.
        p.bounceX *= 0.95f;
        p.bounceY *= 0.95f;
    }
    if (e.collisionShapes.empty()) return;
    const float p1x = p.x + ox, p1y = p.y + oy;
    for (const CollisionShape& shape : e.collisionShapes) {
        if (shape.points.size() < 2) continue;
        for (std::size_t j = 0; j + 1 < shape.points.size(); ++j) {
            const CollisionPoint& a = shape.points[j];
            const CollisionPoint& b = shape.points[j + 1];
            if (!segmentsIntersect(p0x, p0y, p1x, p1y, a.x, a.y, b.x, b.y)) continue;
            // Back to the start of the step, so the particle does not end up beyond the edge. The
            // path itself is unchanged, so later edges are still tested against it and the last
            // one hit sets the bounce.
            p.x = p0x - ox;
            p.y = p0y - oy;
            if (e.bDestroyForCollision) {
                p.alive = false;
                continue;
            }
            float ex = a.x - b.x, ey = a.y - b.y;
            normalise(ex, ey);
            const float mx0 = p1x - p0x, my0 = p1y - p0y;
            float mx = mx0, my = my0;
            normalise(mx, my);
            const float dot = mx * ex + my * ey;
            // Mirrors the motion about the edge, keeping the part along it and flipping the part
            // across it: (0.6, 0.8) on a horizontal edge becomes (0.6, -0.8). The edge's direction
            // does not matter.
            float rx = 2 * dot * ex - mx, ry = 2 * dot * ey - my;
            normalise(rx, ry);
            // Three quarters of the real speed of this step, wind and fall included: 2 units in
            // 0.1 seconds give 15 per second.
            const float bounce = dt != 0 ? std::fabs(0.75f * std::sqrt(mx0 * mx0 + my0 * my0) / dt) : 0.0f;
            p.bounceX = rx * bounce;
            p.bounceY = ry * bounce;
            p.speed = 0;
            p.fall = 0;
        }
    }
}

void drawParticle(Particle& p, ParticleSystemAPI* renderer, float ox, float oy) {
    ParticleEmitter& e = *p.emitter;
    const int px = roundHalfAway(p.x + ox), py = roundHalfAway(p.y + oy), s = roundHalfAway(p.size);
    renderer->setColor(p.colour.r, p.colour.g, p.colour.b, p.colour.a);
    if (e.partType == 0 || !e.sprite) {
        // drawRect takes the top-left corner while the image calls take the centre, hence the half
        // size.
        renderer->drawRect(px - s / 2, py - s / 2, s, s);
        return;
    }
    const int h = e.sprite->getHeight();
    ParticleRect source{0, 0, h, h};
    if (e.partType == 2) {
        int f = 0;
        // Running past the last frame resets the stored frame to 0, which makes the strip loop.
        // Frames are squares as high as the picture, so frame 3 of a strip 32 high starts at x 96.
        if (p.frame >= 0 && p.frame < static_cast<float>(e.numAnimFrame))
            f = std::min(static_cast<int>(p.frame), e.numAnimFrame - 1);
        else
            p.frame = 0;
        source.x = static_cast<int>(std::clamp<long long>(static_cast<long long>(f) * h, INT32_MIN, INT32_MAX));
    } else if (e.partType != 1) {
        return;
    }
    if (p.rotation == 0)
        renderer->drawImage(e.sprite.get(), px, py, s, s, source);
    else
        renderer->drawImageRotated(e.sprite.get(), px, py, p.rotation, h != 0 ? p.size / static_cast<float>(h) : 0.0f,
                                   source);
}

void ParticleEmitter::draw(ParticleSystemAPI* renderer) {
    float ox, oy;
    origin(ox, oy);
    const auto drawAll = [&] {
        for (Particle& p : particles) drawParticle(p, renderer, ox, oy);
    };
    // Each case leaves alpha blending set for whatever is drawn next. An unknown type draws
    // nothing.
    switch (blendType) {
        case 0:
            renderer->setBlendMode(0);
            drawAll();
            break;
        case 1:
            renderer->setBlendMode(1);
            drawAll();
            renderer->setBlendMode(0);
            break;
        case 2:
            renderer->setBlendMode(0);
            drawAll();
            renderer->setBlendMode(1);
            drawAll();
            renderer->setBlendMode(0);
            break;
        default: break;
    }
}

void updateParticleSystem(ParticleSystem* system, float step) {
    if (!system) return;
    const float dt = step * 0.01f;
    for (auto& e : system->emitters) e->update(dt);
}

void drawParticleSystem(ParticleSystem* system, ParticleSystemAPI* renderer) {
    if (!system || !renderer) return;
    renderer->beginParticles();
    // Drawn from last to first, so the emitter listed first in the file ends up on top.
    for (auto it = system->emitters.rbegin(); it != system->emitters.rend(); ++it) (*it)->draw(renderer);
    renderer->flushParticles();
    renderer->beginParticles();
}

void clearParticleSystem(ParticleSystem* system) {
    if (!system) return;
    for (auto& e : system->emitters) e->clearParticles();
}

// Only spawning stops; living particles go on until they age out, and then
// isParticleSystemFinished turns true.
void stopParticleSystem(ParticleSystem* system) {
    if (!system) return;
    for (auto& e : system->emitters) e->active = false;
}

bool isParticleSystemFinished(const ParticleSystem* system) {
    if (!system) return true;
    return std::all_of(system->emitters.begin(), system->emitters.end(),
                       [](const auto& e) { return !e->active && e->particles.empty(); });
}
