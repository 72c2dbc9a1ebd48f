#pragma once
// Particle effects: the emitter files (XML, one or more emitters of four settings sections), a
// process-wide cache of parsed files handing out copies, and the simulation that spawns, moves,
// colours, bounces and draws the particles through a ParticleSystemAPI. Times are seconds unless
// said otherwise, positions design units. Random draws come from the process-wide 15-bit
// decoration generator (host::decorationRand), so a seeded run repeats and the game's own draws
// do not depend on how many particles flew. Main thread only.

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "render/ParticleSystemAPI.h"

class ParticleEmitter;
class ParticleSystem;

struct CollisionPoint {
    float fileX = 0, fileY = 0;  // as read
    float x = 0, y = 0;          // file coordinates plus the system position
};

// An open polyline; fewer than two points never collides.
struct CollisionShape {
    std::vector<CollisionPoint> points;
};

struct ParticleColour {
    float r = 0, g = 0, b = 0, a = 0;
};

struct Particle {
    bool alive = true;
    float life = 0, age = 0;
    float x = 0, y = 0;  // emitter-relative when posType is 0, system coordinates when 1
    float size = 0, sizeRate = 0;
    float frame = 0;
    ParticleColour colour, rate1, rate2;
    float dirX = 0, dirY = 0;
    float speed = 0, acceleration = 0;
    float spin = 0, rotation = 0;
    float fall = 0;
    float bounceX = 0, bounceY = 0;
    ParticleEmitter* emitter = nullptr;  // not owned
};

// What an emitter file sets, with the values an emitter has before a file is read.
struct ParticleEmitterSettings {
    std::string name = "Emitter";
    int maxParticles = 1000;
    float timeForGenerate = 0.01f;
    int numGenerateParticle = 3;
    float minLifeTime = 2, maxLifeTime = 3;
    int partType = 1;  // 0 plain square, 1 sprite, 2 sprite strip
    float posX = 0, posY = 0;
    float startSize0 = 8, startSize1 = 32, endSize = 4;
    int typeResp = 0;  // spawn area: 0 rectangle, 1 disc, 2 mask
    float quadRespSizeX = 5, quadRespSizeY = 5;
    float sphereRespRad = 100;
    std::string respMaskName;
    std::string spriteName = "data/particles/gfx_spot_01.png";
    int numAnimFrame = 0;
    float animSpeed = 8;
    bool bRndStartFrame = false;
    int blendType = 2;  // 0 alpha, 1 additive, 2 both passes
    ParticleColour colour1{1, 0.5f, 0.2f, 0}, colour2{0.5f, 0.35f, 0.35f, 1}, colour3{0, 0.2f, 0.5f, 0};
    float dtColor = 0.5f, dtAlpha = 0.3f;
    float startAngleMove0 = 1.3955556f, startAngleMove1 = 0.3488889f;
    float startSpeed0 = 10, startSpeed1 = 20;
    float acceleration0 = 0.2f, acceleration1 = 0.3f;
    int posType = 1;  // 0 particles move with the emitter, 1 they stay where born
    float speedRotation = 0;
    bool bRotateMoveVector = false;
    float gravityForce = 0;
    float windDirX = 1, windDirY = 0, windForce = 0;
    std::vector<CollisionShape> collisionShapes;
    bool bDestroyForCollision = false;
};

class ParticleEmitter : public ParticleEmitterSettings {
public:
    ParticleEmitter() = default;
    ~ParticleEmitter();
    ParticleEmitter(const ParticleEmitter&) = delete;
    ParticleEmitter& operator=(const ParticleEmitter&) = delete;

    // Replaces the sprite; its width / height is the frame count. No sprite, or one of height 0,
    // turns the emitter to plain squares.
    void setSprite(ParticleSystemAPI* renderer, const std::string& name);
    // The filled pixels of the picture become the spawn points, relative to the emitter.
    void setMask(ParticleSystemAPI* renderer, const std::string& name);
    void moveCollisionShapes(float dx, float dy);
    void update(float dt);
    void draw(ParticleSystemAPI* renderer);
    void clearParticles() { particles.clear(); }
    // (0, 0) when particles stay where they were born, else the emitter's place in the system.
    void origin(float& x, float& y) const;

    // State.
    float spawnTimer = 0;
    bool active = true;
    std::list<Particle> particles;  // birth order
    std::unique_ptr<ParticleSystemAPI::Image> sprite;
    struct Point {
        int x, y;
    };
    std::vector<Point> maskPoints;
    ParticleSystem* system = nullptr;  // not owned
};

class ParticleSystem {
public:
    float x = 0, y = 0;
    std::vector<std::unique_ptr<ParticleEmitter>> emitters;  // file order
    bool mandatory = false;
};

// A copy of the file's effect (parsed once into the cache), owned by the caller; null when the
// file does not parse (logged once; the path is not read again until the cache is cleared). The
// path is a full file path.
ParticleSystem* loadParticleSystem(const std::string& path, ParticleSystemAPI* renderer);
// Parses a document's text; null when it does not parse. No cache.
std::unique_ptr<ParticleSystem> parseParticleSystem(const std::string& text, ParticleSystemAPI* renderer);
ParticleSystem* cloneParticleSystem(const ParticleSystem& source, ParticleSystemAPI* renderer);
void destroyParticleSystem(ParticleSystem* system);
// Forgets every parsed file and every failure; the next request reads the file again.
void clearParticleCache();

// step: hundredths of a second.
void updateParticleSystem(ParticleSystem* system, float step);
void drawParticleSystem(ParticleSystem* system, ParticleSystemAPI* renderer);
void clearParticleSystem(ParticleSystem* system);
void stopParticleSystem(ParticleSystem* system);
bool isParticleSystemFinished(const ParticleSystem* system);

void spawnParticle(ParticleEmitter& emitter, Particle& particle);
void updateParticle(Particle& particle, float dt, float originX, float originY);
void drawParticle(Particle& particle, ParticleSystemAPI* renderer, float originX, float originY);
bool segmentsIntersect(float p0x, float p0y, float p1x, float p1y, float q0x, float q0y, float q1x, float q1y);
