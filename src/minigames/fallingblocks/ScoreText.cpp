/*
 * Draws a score line centred on the graphic's position, measuring the text again only after the
 * remeasure flag was set.
 */
#include "minigames/fallingblocks/ScoreText.h"

#include "kit/ofGraphics.h"
#include "render/ScalingFont.h"

void ScoreText::drawContent() {
    if (m_remeasure) {
        m_remeasure = false;
        m_cachedWidth = static_cast<float>(getWidth());
        m_cachedHeight = static_cast<float>(getHeight());
    }
    if (!m_font) return;
    const float x = -m_cachedWidth * 0.5f, y = -m_cachedHeight * 0.5f;
    // The outline takes 80 percent of the text's alpha and fades with it: alpha 200 gives 160.
    ofSetColor(60, 25, 5, static_cast<int>(colour.a * 0.8f));
    for (const float dx : {-1.5f, 1.5f})
        for (const float dy : {-1.5f, 1.5f}) m_font->drawString(m_text, x + dx, y + dy);
    ofSetColor(static_cast<int>(colour.r), static_cast<int>(colour.g), static_cast<int>(colour.b),
               static_cast<int>(colour.a));
    m_font->drawString(m_text, x, y);
}
