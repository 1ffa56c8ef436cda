#include "avatar/resource_refs.h"

#include "engine/core/resources/resource_manager.h"
#include "engine/model/shared_models.h"

// Either may outlive the manager, which has then taken its contents along.

void ModelReleaser::operator()(VModel* model) const
{
    if (HasResources())
        ReleaseModel(Resources(), model);
}

TextureRef::TextureRef(std::string_view file, std::string_view alias)
    : m_handle(file.empty() ? 0 : Resources().LoadTexture(file, 0, ScaleClass::Never, alias))
{
}

TextureRef::~TextureRef()
{
    if (m_handle != 0 && HasResources())
        Resources().ReleaseTexture(m_handle);
}
