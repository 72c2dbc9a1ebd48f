#pragma once
// The light retained layer the arcade mini-games draw with: items that know their place, scale,
// turn, colour and a small property table, carry their own effectors, and draw themselves in
// design units. A GraphicsContainer owns a flat list of them. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "core/StringStringProperty.h"
#include "kit/ofTypes.h"

class ScalingImage;
class ScalingFont;
class TextImageSource;

namespace graphic {

class Effector;

// Key kRemoveWhenDone (any value): the container deletes the item once its effectors are done.
constexpr std::int32_t kRemoveWhenDone = 0;

class Graphic : public im::PropertyContainer<std::int32_t, std::string> {
public:
    Graphic() = default;
    // Clears the effectors first (owned ones are deleted).
    ~Graphic() override;
    Graphic(const Graphic&) = delete;
    Graphic& operator=(const Graphic&) = delete;

    // The table is not part of any file.
    bool save(TiXmlElement*) override { return false; }
    bool load(const TiXmlElement*) override { return false; }

    virtual void setAlpha(int alpha) { colour.a = static_cast<float>(alpha); }
    virtual void setColor(const ofColor& c) { colour = c; }
    virtual void setScale(float s);
    virtual void setScaleX(float s);
    virtual void setScaleY(float s);
    virtual void setPosition(const ofPoint& p);
    virtual void setCorner(const ofPoint& p);
    virtual void setOffset(const ofPoint& p) { offset = p; }
    virtual ofPoint getOffset() const { return offset; }
    // Radians, kept in [0, 2pi).
    virtual void setRotation(float radians);
    // Design units, from the subclass.
    virtual int getWidth() { return 0; }
    virtual int getHeight() { return 0; }
    // Translate by position + offset (times the scale factor), turn, scale, drawContent.
    virtual void draw();
    // Around the origin, so that place, turn and scale act about the centre.
    virtual void drawContent() {}
    // dt in seconds.
    virtual void update(float dt) { updateEffectors(dt); }

    // Takes the effector (deleted when finished, or when cleared if ownedByGraphic), and steps it
    // once so that one whose range holds its time applies at once.
    void addEffector(Effector* effector);
    void setEffector(Effector* effector);
    void clearEffectors();
    void updateEffectors(float dt);
    bool effectorsFinished() const;
    // Runs the effectors to their end in steps of 0.01 s. A looping effector never ends: it is
    // stopped where it stands and detached (deleted when owned), so this always returns.
    void finishEffectors();
    const std::vector<Effector*>& getEffectors() const { return effectors; }

    ofPoint position;
    ofPoint offset;
    float rotation = 0;
    float scaleX = 1, scaleY = 1;
    ofPoint corner;
    ofColor colour;

protected:
    void updateCorner();
    void updateCenter();

    std::vector<Effector*> effectors;  // owned as the flags say
};

// Hit test on the unturned box: corner <= p < corner + size x scale.
bool isPointInside(int x, int y, Graphic& item);

class BaseRenderedImage : public Graphic {};

class RenderedImage : public BaseRenderedImage {
public:
    explicit RenderedImage(ScalingImage* image) : m_image(image) {}
    virtual ScalingImage* getImage() { return m_image; }
    int getWidth() override;
    int getHeight() override;
    void drawContent() override;

protected:
    ScalingImage* m_image;  // not owned; may be null
};

class BaseRenderedText : public Graphic {
public:
    BaseRenderedText(ScalingFont* font, std::string text) : m_font(font), m_text(std::move(text)) {}
    virtual void setText(const std::string& text) {
        m_text = text;
        m_remeasure = true;
    }
    const std::string& getText() const { return m_text; }
    int getWidth() override;
    int getHeight() override;

protected:
    ScalingFont* m_font;  // not owned; may be null
    std::string m_text;
    float m_cachedWidth = 0, m_cachedHeight = 0;
    bool m_remeasure = true;
};

// One line, centred on the origin; measured again only on the first draw after setText.
class StupidText : public BaseRenderedText {
public:
    using BaseRenderedText::BaseRenderedText;
    void drawContent() override;
};

class RenderedText : public StupidText {
public:
    using StupidText::StupidText;
};

// Text wrapped into a box, centred on the origin; a 0 x 0 box draws it unwrapped.
class WrappedText : public StupidText {
public:
    WrappedText(ScalingFont* font, std::string text);
    // The box in design units; its top-left becomes the corner.
    void setBox(float x, float y, float width, float height);
    // The pictures the text may show; not owned, may be null (image tags show nothing).
    void setImages(TextImageSource* images) { m_images = images; }
    int getWidth() override { return static_cast<int>(m_cachedWidth); }
    int getHeight() override { return static_cast<int>(m_cachedHeight); }
    void drawContent() override;

    float lineHeight;  // design units; -1 without a font

private:
    TextImageSource* m_images = nullptr;
};

class GraphicsContainer {
public:
    GraphicsContainer() = default;
    virtual ~GraphicsContainer() { clear(); }
    GraphicsContainer(const GraphicsContainer&) = delete;
    GraphicsContainer& operator=(const GraphicsContainer&) = delete;

    // Takes the item.
    void add(Graphic* item) { m_items.push_back(item); }
    // Deletes the item when it is in the list.
    void removeGraphic(Graphic* item);
    void clear();
    void findByProperty(std::vector<Graphic*>& result, std::int32_t key, const std::string& value) const;
    // Updates in list order; deletes items marked kRemoveWhenDone whose effectors are done.
    void update(float dt);
    // In list order: later items over earlier ones.
    void draw();
    const std::vector<Graphic*>& items() const { return m_items; }

private:
    std::vector<Graphic*> m_items;  // owned
};

}  // namespace graphic
