#pragma once
// A TrueType (or any FreeType-readable) font file as a FontFace. Each face has its own FreeType
// library instance, made and freed with it.

#include <memory>
#include <string>

#include "render/FontFace.h"

// Null when FreeType cannot start or the file is not a readable face (both logged).
std::unique_ptr<FontFace> openFreeTypeFace(const std::string& path);
