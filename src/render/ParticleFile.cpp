// Emitter files: reading, the cache of parsed files, copies and destruction.

#include <tinyxml.h>

#include <cfloat>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "core/DataNumber.h"
#include "core/Device.h"
#include "kit/ofLog.h"
#include "kit/ofxXmlSettings.h"
#include "render/ParticleSystem.h"
#include "render/ScreenScaler.h"

namespace {

// Particles an emitter may keep alive at once, and make at one time.
constexpr double kMaxParticles = 10000;

// The key is the path exactly as passed, so two spellings of one file are parsed and kept
// separately.
std::map<std::string, std::unique_ptr<ParticleSystem>>& cache() {
    static auto* templates = new std::map<std::string, std::unique_ptr<ParticleSystem>>;  // kept to the end
    return *templates;
}

// Paths whose file could not be read since the cache was last cleared.
std::set<std::string>& unreadable() {
    static auto* paths = new std::set<std::string>;  // kept to the end
    return *paths;
}

// An absent or non-numeric attribute reads as 0.
int readInt(const TiXmlElement* e, const char* name) {
    const char* v = e->Attribute(name);
    if (!v) return 0;
    // Reading stops at the first character that is not a digit, so "3.9" gives 3. The wide type
    // lets a value such as 3000000000 be cut to the largest int instead of wrapping.
    const long long n = std::strtoll(v, nullptr, 10);
    if (n > INT32_MAX) return INT32_MAX;
    if (n < INT32_MIN) return INT32_MIN;
    return static_cast<int>(n);
}

float readFloat(const TiXmlElement* e, const char* name) {
    const char* v = e->Attribute(name);
    if (!v) return 0;
    const double d = std::strtod(v, nullptr);
    // strtod accepts "nan" and "inf". The first becomes 0 and the second the largest float, so the
    // result is always finite.
    if (std::isnan(d)) return 0;
    if (d > FLT_MAX) return FLT_MAX;
    if (d < -FLT_MAX) return -FLT_MAX;
    return static_cast<float>(d);
}

std::string readText(const TiXmlElement* e, const char* name) {
    const char* v = e->Attribute(name);
    return v ? v : "";
}

// A value outside 0..last keeps the current one.
void readChoice(const TiXmlElement* e, const char* name, int last, int& value) {
    // An absent attribute reads as 0, which lies within the range, so it sets the value to 0 and
    // does not keep the current one.
    const int v = readInt(e, name);
    if (v >= 0 && v <= last) value = v;
}

void readColour(const TiXmlElement* e, const char* prefix, ParticleColour& c) {
    const std::string p = prefix;
    // The channel letter is appended to the prefix: "color1" reads color1R, color1G, color1B and
    // color1A.
    c.r = readFloat(e, (p + "R").c_str());
    c.g = readFloat(e, (p + "G").c_str());
    c.b = readFloat(e, (p + "B").c_str());
    c.a = readFloat(e, (p + "A").c_str());
}

void readShapes(const TiXmlElement* physics, ParticleEmitter& emitter, const ParticleSystem& system) {
    const TiXmlElement* list = physics->FirstChildElement("collisionList");
    if (!list) return;
    const int shapes = readInt(list, "size");
    int i = 0;
    // The list ends at its stated size or at its last child, whichever comes first: a size of 3
    // with two children gives two shapes, and an absent size gives none. A comment or text between
    // the shapes also ends it. The points below follow the same rule.
    for (const TiXmlNode* node = list->FirstChild(); node && i < shapes; node = node->NextSibling(), ++i) {
        const TiXmlElement* shapeElement = node->ToElement();
        if (!shapeElement) break;
        CollisionShape shape;
        const int points = readInt(shapeElement, "size");
        int j = 0;
        for (const TiXmlNode* p = shapeElement->FirstChild(); p && j < points; p = p->NextSibling(), ++j) {
            const TiXmlElement* pe = p->ToElement();
            if (!pe) break;
            CollisionPoint point;
            point.fileX = readFloat(pe, "x");
            point.fileY = readFloat(pe, "y");
            // The file position is kept beside the placed one, so that moveCollisionShapes can
            // place the point afresh later.
            point.x = point.fileX + system.x;
            point.y = point.fileY + system.y;
            shape.points.push_back(point);
        }
        emitter.collisionShapes.push_back(std::move(shape));
    }
}

// Null when a section is missing.
std::unique_ptr<ParticleEmitter> readEmitter(const TiXmlElement* element, ParticleSystem& system,
                                             ParticleSystemAPI* renderer) {
    // The section names are matched letter by letter against the data files, odd spellings
    // included. Changing one here makes readEmitter return null, and the emitter is left out.
    const TiXmlElement* general = element->FirstChildElement("GeneralSettings");
    const TiXmlElement* visual = element->FirstChildElement("VisualParams");
    const TiXmlElement* moving = element->FirstChildElement("MovingAandDynamic");
    const TiXmlElement* physics = element->FirstChildElement("GravityAndPhisic");
    if (!general || !visual || !moving || !physics) return nullptr;

    auto e = std::make_unique<ParticleEmitter>();
    // A plain pointer back to the owner. It stays valid when the unique_ptr of the system is
    // moved, because the system itself does not move.
    e->system = &system;
    e->name = readText(general, "name");
    // The counts size the emitter's pool: brought within bounds a screen can show, logged.
    const std::string where = "particle emitter \"" + e->name + "\" ";
    e->maxParticles = static_cast<int>(
        clampedNumber(general->Attribute("maxParticles"), {0, kMaxParticles}, 0, where + "maxParticles"));
    e->timeForGenerate = static_cast<float>(
        clampedNumber(general->Attribute("timeForGenerate"), {0, 3600}, 0, where + "timeForGenerate"));
    e->numGenerateParticle = static_cast<int>(
        clampedNumber(general->Attribute("numGenerateParticle"), {0, kMaxParticles}, 0, where + "numGenerateParticle"));
    e->minLifeTime = readFloat(general, "minLifeTime");
    e->maxLifeTime = readFloat(general, "maxLifeTime");

    // Must be read before setSprite, which sets partType to 0 when it gets no usable sprite; the
    // other order would undo that.
    readChoice(visual, "partType", 2, e->partType);
    e->posX = readFloat(visual, "posX");
    e->posY = readFloat(visual, "posY");
    e->startSize0 = readFloat(visual, "startSize0");
    e->startSize1 = readFloat(visual, "startSize1");
    e->endSize = readFloat(visual, "endSize");
    readChoice(visual, "typeResp", 2, e->typeResp);
    e->quadRespSizeX = readFloat(visual, "quadRespSizeX");
    e->quadRespSizeY = readFloat(visual, "quadRespSizeY");
    e->sphereRespRad = readFloat(visual, "sphereRespRad");
    e->setMask(renderer, readText(visual, "respMaskName"));
    e->setSprite(renderer, readText(visual, "spriteName"));
    // Read after setSprite, so the number in the file replaces the one derived from the shape of
    // the sprite.
    e->numAnimFrame = readInt(visual, "numAnimFrame");
    e->animSpeed = readFloat(visual, "animSpeed");
    e->bRndStartFrame = readInt(visual, "bRndStartFrame") != 0;
    readChoice(visual, "blendType", 2, e->blendType);
    readColour(visual, "color1", e->colour1);
    readColour(visual, "color2", e->colour2);
    readColour(visual, "color3", e->colour3);
    e->dtColor = readFloat(visual, "dtColor");
    e->dtAlpha = readFloat(visual, "dtAlpha");

    e->startAngleMove0 = readFloat(moving, "startAngleMove0");
    e->startAngleMove1 = readFloat(moving, "startAngleMove1");
    e->startSpeed0 = readFloat(moving, "startSpeed0");
    e->startSpeed1 = readFloat(moving, "startSpeed1");
    e->acceleration0 = readFloat(moving, "acceleration0");
    e->acceleration1 = readFloat(moving, "acceleration1");
    readChoice(moving, "posType", 1, e->posType);
    e->speedRotation = readFloat(moving, "speedRotation");
    e->bRotateMoveVector = readInt(moving, "bRotateMoveVector") != 0;

    e->gravityForce = readFloat(physics, "gravityForce");
    e->windDirX = readFloat(physics, "windDirX");
    e->windDirY = readFloat(physics, "windDirY");
    e->windForce = readFloat(physics, "windForce");
    readShapes(physics, *e, system);
    e->bDestroyForCollision = readInt(physics, "bDestroyForCollision") != 0;
    return e;
}

// Returns an empty string when the file cannot be read, so a missing file and an empty one look
// the same to the caller. The device does the reading when there is one; otherwise the path is
// opened directly.
std::string readWholeFile(const std::string& path) {
    std::string text;
    if (Device* device = getDevice()) {
        if (!device->readDataFile(path, text)) text.clear();
        return text;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

}  // namespace

ParticleEmitter::~ParticleEmitter() = default;

void ParticleEmitter::setSprite(ParticleSystemAPI* renderer, const std::string& spriteFile) {
    // The old sprite is let go before the new one is asked for, and stays gone if the load fails.
    sprite.reset();
    spriteName = spriteFile;
    if (renderer) sprite.reset(renderer->loadImage(spriteFile, false));
    if (sprite && sprite->getHeight() != 0) {
        // Frames are taken as squares side by side in one row: a sprite of 256 x 64 has 4. The
        // height was checked above because it is the divisor.
        numAnimFrame = sprite->getWidth() / sprite->getHeight();
    } else {
        partType = 0;
    }
}

// Turns a mask picture into a list of offsets from its centre, one for each pixel that is not
// blank. The old points go first, so every early return leaves the list empty. The picture is
// needed only during the call and is destroyed at its end.
void ParticleEmitter::setMask(ParticleSystemAPI* renderer, const std::string& maskName) {
    maskPoints.clear();
    if (maskName.empty()) return;
    respMaskName = maskName;
    if (!renderer) return;
    // The pixels must be kept after loading, since copyPixels reads them.
    std::unique_ptr<ParticleSystemAPI::Image> picture(renderer->loadImage(maskName, true));
    if (!picture) return;
    std::unique_ptr<unsigned char[]> pixels(picture->copyPixels());
    if (!pixels) return;
    const float s = ScreenScaler::instance().scaleFactor;
    const int width = picture->getWidth(), height = picture->getHeight();
    const int bytes = picture->getBitsPerPixel() / 8;
    const int W = static_cast<int>(static_cast<float>(width) * s);
    const int H = static_cast<int>(static_cast<float>(height) * s);
    // Fewer than 8 bits a pixel give 0 bytes, and the scale is a divisor below; either one at zero
    // leaves no points.
    if (bytes <= 0 || s <= 0) return;
    // the copy holds width x height pixels: scan only those
    const int columns = std::min(W, width), rows = std::min(H, height);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            const unsigned char* p = &pixels[(static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
                                              static_cast<std::size_t>(column)) *
                                             static_cast<std::size_t>(bytes)];
            bool filled = false;
            // One non-zero byte is enough, whichever channel it belongs to, so an opaque black
            // pixel with an alpha byte counts as filled.
            for (int b = 0; b < bytes; ++b) filled = filled || p[b] != 0;
            if (filled)
                maskPoints.push_back({static_cast<int>(static_cast<float>(column - W / 2) / s),
                                      static_cast<int>(static_cast<float>(row - H / 2) / s)});
        }
}

// Places each point from its file position, not from its last one, so repeated calls do not add
// up: a point at 10 moved by 5 and then by 7 ends at 17.
void ParticleEmitter::moveCollisionShapes(float dx, float dy) {
    for (CollisionShape& shape : collisionShapes)
        for (CollisionPoint& p : shape.points) {
            p.x = p.fileX + dx;
            p.y = p.fileY + dy;
        }
}

std::unique_ptr<ParticleSystem> parseParticleSystem(const std::string& text, ParticleSystemAPI* renderer) {
    TiXmlDocument document;
    ofxParseXmlText(document, text);
    // Null is returned only for text that does not parse. A document that parses but has no
    // emitters gives a system with an empty list.
    if (document.Error()) return nullptr;
    auto system = std::make_unique<ParticleSystem>();
    const TiXmlNode* first = document.FirstChild();
    const TiXmlElement* root = first ? first->ToElement() : nullptr;
    // the document must begin with its root element: a declaration or comment first leaves no emitters
    if (!root) return system;
    system->mandatory = readInt(root, "mandatory") != 0;
    for (const TiXmlNode* node = root->FirstChild(); node; node = node->NextSibling()) {
        const TiXmlElement* element = node->ToElement();
        if (!element) break;  // a comment or text ends the list
        // Elements of other names are skipped and reading goes on, unlike the comment or text
        // above, which stops it.
        if (element->ValueStr() != "ParticleEmitter") continue;
        // An emitter with a missing section is dropped alone; those before and after it are kept.
        if (auto emitter = readEmitter(element, *system, renderer)) {
            emitter->moveCollisionShapes(system->x, system->y);
            system->emitters.push_back(std::move(emitter));
        }
    }
    return system;
}

// Parses a file on its first request and keeps the result as a template that is never handed out.
// Each call returns a fresh clone, which the caller owns and ends with destroyParticleSystem. Null
// means the file could not be read or parsed.
ParticleSystem* loadParticleSystem(const std::string& path, ParticleSystemAPI* renderer) {
    auto& templates = cache();
    auto it = templates.find(path);
    if (it == templates.end()) {
        // A path that failed once is not tried again until clearParticleCache, even if the file
        // has appeared since.
        if (unreadable().count(path) != 0) return nullptr;
        const std::string text = readWholeFile(path);
        // Mask points are computed here with the renderer of the first load, and later clones copy
        // them whatever renderer they are given.
        std::unique_ptr<ParticleSystem> parsed = parseParticleSystem(text, renderer);
        if (!parsed) {
            // Logged once: every load of the effect would ask again.
            ofLogError("ParticleSystem") << "cannot read particle file " << path << " ("
                                         << (text.empty() ? "empty or missing" : "not XML") << "); no effect shown";
            unreadable().insert(path);
            return nullptr;
        }
        it = templates.emplace(path, std::move(parsed)).first;
    }
    return cloneParticleSystem(*it->second, renderer);
}

// Makes the next load read its file again. Systems already handed out are separate copies and stay
// valid. The templates hold sprites of their renderer, so call this while whatever those sprites
// are released to still exists.
void clearParticleCache() {
    cache().clear();
    unreadable().clear();
}

ParticleSystem* cloneParticleSystem(const ParticleSystem& source, ParticleSystemAPI* renderer) {
    auto* copy = new ParticleSystem;
    copy->x = source.x;
    copy->y = source.y;
    copy->mandatory = source.mandatory;
    for (const auto& from : source.emitters) {
        auto e = std::make_unique<ParticleEmitter>();
        const ParticleEmitter& f = *from;
        // Copies everything declared in ParticleEmitterSettings at once. A field declared in
        // ParticleEmitter itself must be copied by hand as below, or the clone starts with its
        // default.
        static_cast<ParticleEmitterSettings&>(*e) = f;
        e->spawnTimer = f.spawnTimer;
        e->maskPoints = f.maskPoints;
        // Each clone loads its own sprite, because an image has a single owner. setSprite is not
        // used here, since it would replace the copied numAnimFrame with the derived one.
        if (renderer) e->sprite.reset(renderer->loadImage(f.spriteName, false));
        // The clone must point to its new system and not to the template, which clearParticleCache
        // may delete.
        e->system = copy;
        copy->emitters.push_back(std::move(e));
    }
    return copy;
}

// Deletes the emitters and their sprites along with the system; null is allowed.
void destroyParticleSystem(ParticleSystem* system) { delete system; }
