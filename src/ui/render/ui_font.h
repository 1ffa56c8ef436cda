// The one font of the UI. The renderer draws with it and the edit buffer measures with it.
#pragma once

#include "engine/core/fonts/glyph_font.h"
#include "engine/core/resources/resource_manager.h"

/// Null when the file is missing; else it is given back with VResourceManager::ReleaseFont.
inline VGlyphFont* CreateUiFont()
{
    VGlyphFont* font = Resources().CreateGlyphFont("fnt_Arial_14.wft");
    if (font)
        font->SetStyle(FontStyle::Keyed);
    return font;
}
