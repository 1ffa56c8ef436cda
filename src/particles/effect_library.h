// What a particle manager has read: emitter definitions, effect scripts and their textures, each loaded once.
#pragma once

#include "base/name_map.h"

#include <memory>

class ScriptVarTable;
class VEffect;
struct EffectScript;
struct EmitterDefinition;

/// It must go before the resource manager does.
class EffectLibrary {
public:
    EffectLibrary();
    ~EffectLibrary();

    /// Null if the file is missing or bad. With variables of the caller's it is read afresh every time.
    std::shared_ptr<const EmitterDefinition> GetDefinition(std::string_view name, const ScriptVarTable* variables);
    /// Null if the file is missing.
    std::shared_ptr<const EffectScript> GetScript(std::string_view name);

    /// A texture cut into frames of that size, or null.
    VEffect* GetTexture(std::string_view name, int cellWidth, int cellHeight);
    /// 0 if it cannot be loaded.
    int GetTextureHandle(std::string_view name);

private:
    std::shared_ptr<const EmitterDefinition> ReadDefinition(std::string_view name, const ScriptVarTable* variables);

    NameMap<int> m_textures;
    NameMap<std::unique_ptr<VEffect>> m_sheets;
    NameMap<std::shared_ptr<const EmitterDefinition>> m_definitions;
    NameMap<std::shared_ptr<const EffectScript>> m_scripts;
};
