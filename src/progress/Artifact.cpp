/*
 * Turns an "Artifact" XML element into a record and keeps the player's flags on it.
 * updateAvailability derives Available from the opened elements, matches compares a crafting
 * attempt with the recipe, and Opened and Available together choose the picture. Opened wins over
 * Available wherever both are tested.
 */
#include "progress/Artifact.h"

#include <tinyxml.h>

#include <algorithm>

#include "core/Installed.h"
#include "core/StringUtils.h"
#include "core/XmlUtils.h"
#include "progress/ArtefactPromoWidget.h"
#include "render/ImageManager.h"

namespace {

// A null element, a missing child and a child without text all give "", so callers need no checks.
std::string childText(const TiXmlElement* element, const char* name) {
    const TiXmlElement* child = element ? element->FirstChildElement(name) : nullptr;
    const char* text = child ? child->GetText() : nullptr;
    return text ? text : "";
}

bool childFlag(const TiXmlElement* element, const char* name) {
    const TiXmlElement* child = element ? element->FirstChildElement(name) : nullptr;
    return xmlTextInt(child, 0) != 0;
}

void addFlag(TiXmlElement* element, const char* name, bool value) {
    xmlAddIntText(xmlAddElement(element, name), value ? 1 : 0);
}

}  // namespace

ArtifactInfo::ArtifactInfo(const TiXmlElement* element)
    : BaseInfo(element),
      ShareDataContainer(element),
      closeImg(childText(element, "CloseImg")),
      openImg(childText(element, "OpenImg")),
      comingSoonImage(childText(element, "ComingSoonImage")),
      enigma(childText(element, "Enigma")),
      sortIndex(xmlTextInt(element ? element->FirstChildElement("SortIndex") : nullptr, 0)) {
    split(elements, childText(element, "Elements"), ",", true);
    // Trimming comes before the erase because a piece of blanks becomes empty only then: the
    // pieces "fire", " water" and " " leave "fire" and "water".
    for (std::string& name : elements) name = trim(name);
    elements.erase(std::remove(elements.begin(), elements.end(), std::string()), elements.end());
}

void ArtifactInfo::save(TiXmlElement* element) const {
    if (element) element->SetAttribute("id", id.c_str());
}

Artifact::ResourceImg::~ResourceImg() { release(); }

// Must run while m_name is still the name the image was fetched under; get therefore calls it
// before storing a new name.
void Artifact::ResourceImg::release() {
    if (m_image)
        if (ImageManager* images = Installed<ImageManager>::get()) images->releaseImage(m_name);
    m_image = nullptr;
}

ScalingImage* Artifact::ResourceImg::get(const std::string& name) {
    if (name != m_name) {
        release();
        m_name = name;
    }
    // A failed lookup leaves m_image null, so the next call with the same name asks the image
    // manager again.
    if (!m_image && !m_name.empty())
        if (ImageManager* images = Installed<ImageManager>::get()) m_image = images->getImage(m_name);
    return m_image;
}

Artifact::Artifact(const TiXmlElement* element) : ArtifactInfo(element), isPromo(id == kPromoId) {}

Artifact::~Artifact() = default;

void Artifact::save(TiXmlElement* element) const {
    if (!element) return;
    ArtifactInfo::save(element);
    addFlag(element, "Opened", Opened);
    addFlag(element, "Available", Available);
    addFlag(element, "OldAvailable", OldAvailable);
    addFlag(element, "NotificationCompl", NotificationCompl);
}

// Overwrites all four flags. An element without "Available" therefore turns off a flag that starts
// as true, until updateAvailability works it out again.
void Artifact::load(const TiXmlElement* element) {
    Opened = childFlag(element, "Opened");
    Available = childFlag(element, "Available");
    OldAvailable = childFlag(element, "OldAvailable");
    NotificationCompl = childFlag(element, "NotificationCompl");
}

void Artifact::updateAvailability(const ElementTable& table) {
    // An opened artifact stays available even if the table lacks its elements, and so does one
    // with an empty recipe. A name listed twice needs just one key.
    Available = true;
    if (Opened) return;
    for (const std::string& name : elements) {
        if (!table.count(name)) {
            Available = false;
            return;
        }
    }
}

bool Artifact::matches(const std::vector<std::string>& names) const {
    if (elements.empty() || names.size() != elements.size()) return false;
    std::vector<std::string> left = elements;
    for (const std::string& name : names) {
        auto it = std::find(left.begin(), left.end(), name);
        if (it == left.end()) return false;
        // Using up one occurrence per match makes repeats count. With the recipe water, water,
        // fire, the attempt water, fire, fire fails at the second fire because none is left.
        left.erase(it);
    }
    return true;
}

std::string Artifact::imageName() const {
    if (isPromo) return {};
    if (Opened) return openImg;
    if (Available) return closeImg;
    return {};
}

// Tests the flags in the same order as imageName; keep the two in step. The holders are separate,
// so a closed picture already fetched stays held after the artifact is opened.
ScalingImage* Artifact::getImage() {
    if (isPromo) return nullptr;
    if (Opened) return m_openImage.get(openImg);
    if (Available) return m_closedImage.get(closeImg);
    return nullptr;
}
