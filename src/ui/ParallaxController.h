#pragma once
// A widget that draws nothing and moves other widgets of its layout in step with a scrolling
// source ("ParallaxController"): each item names a widget by path and a position at offset 0 and
// at offset 1, and is placed between them by the source's offset on the axes its mode names.
// The moved widgets and the source are found by path on every frame, never kept, so a widget
// destroyed meanwhile is simply not found. Main thread only.

#include <string>
#include <vector>

#include "ui/Widget.h"

// A widget that reports how far its content has scrolled: 0 is the start, 1 the end, per axis.
class IParallaxSource {
public:
    virtual ~IParallaxSource() = default;
    virtual ofPoint getParallaxOffset() = 0;

protected:
    IParallaxSource() = default;
};

struct ParallaxItem {
    std::string path;  // widget path from the controller
    ofPoint from{0, 0, 0};
    ofPoint to{0, 0, 0};
    std::string mode = "xy";  // the axes driven: contains "x", contains "y"
};

class ParallaxController : public Widget {
public:
    ParallaxController() = default;
    explicit ParallaxController(const std::string& name) : Widget(name) {}
    void loadFromXml(const std::string& filePath, const TiXmlElement* element) override;
    void update(double dtMs) override;

    // The source now, or null when the path finds no widget that reports an offset.
    IParallaxSource* findSource();
    const std::vector<ParallaxItem>& items() const { return m_items; }
    const std::string& getSourcePath() const { return m_sourcePath; }

private:
    std::string m_sourcePath;
    std::vector<ParallaxItem> m_items;
};
