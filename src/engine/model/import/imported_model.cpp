/*
 * Cuts the source name to 127 characters and finds texture records by exact name, skipping the
 * unlisted ones.
 */
#include "engine/model/import/imported_model.h"

void VImportedModel::SetSourceName(std::string_view text)
{
    m_sourceName = text.substr(0, kMaxSourceName);
}

VImportTexture* VImportedModel::FindTexture(std::string_view name)
{
    for (VImportTexture& texture : m_textures)
        if (texture.listed && texture.name == name)
            return &texture;
    return nullptr;
}
