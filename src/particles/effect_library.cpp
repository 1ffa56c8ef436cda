/*
 * Answers each request by name from a cache of its kind; on a miss it runs a loader and keeps
 * whatever that gives, null and 0 included. Sheets are cut from the textures in the handle cache,
 * and parsing a definition may fill both of these. Definitions read with a caller's variables stay
 * out of the cache. The destructor hands the loaded textures back to the resource manager.
 */
#include "particles/effect_library.h"

#include "base/format.h"
#include "engine/core/render/effect.h"
#include "engine/core/resources/resource_manager.h"
#include "particles/emitter/emitter_definition.h"
#include "particles/script/effect_script.h"
#include "particles/script/script_text.h"

namespace {

/// A failure is remembered too, so that it is logged once and costs nothing afterwards.
template <class Value, class Load>
const Value& Cached(NameMap<Value>& cache, std::string_view key, Load load)
{
    const Value* known = FindValue(cache, key);
    return known ? *known : cache.emplace(key, load()).first->second;
}

std::optional<Bytes> ReadContent(std::string_view name)
{
    return HasResources() ? Resources().ReadFile(name) : std::nullopt;
}

} // namespace

EffectLibrary::EffectLibrary() = default;

EffectLibrary::~EffectLibrary()
{
    for (const auto& [name, texture] : m_textures) {
        // A 0 stands for a load that failed, so there is nothing to release.
        if (texture)
            Resources().ReleaseTexture(texture);
    }
}

std::shared_ptr<const EmitterDefinition> EffectLibrary::GetDefinition(std::string_view name,
                                                                      const ScriptVarTable* variables)
{
    const auto read = [&] { return ReadDefinition(name, variables); };
    // The variables can change what the file's lines mean, so a result made with them must not be
    // found later under the bare name.
    return variables ? read() : Cached(m_definitions, name, read);
}

std::shared_ptr<const EffectScript> EffectLibrary::GetScript(std::string_view name)
{
    return Cached(m_scripts, name, [name] {
        const std::optional<Bytes> file = ReadContent(name);
        return file ? std::make_shared<const EffectScript>(EffectScript::Parse(name, AsText(*file))) : nullptr;
    });
}

VEffect* EffectLibrary::GetTexture(std::string_view name, int cellWidth, int cellHeight)
{
    const int texture = GetTextureHandle(name);
    // Leaving here keeps a failed texture out of the sheet cache; the handle cache already
    // remembers it as 0.
    if (!texture)
        return nullptr;
    const auto cut = [&] {
        auto sheet = std::make_unique<VEffect>();
        sheet->SetOwner(&Resources());
        sheet->SetFrameGrid(texture, cellWidth, cellHeight);
        return sheet;
    };
    // The cell size is part of the key: "smoke" cut at 64 by 32 is kept as "smoke_64x32", apart
    // from the same texture cut at 32 by 32.
    return Cached(m_sheets, FormatText("%s_%dx%d", name, cellWidth, cellHeight), cut).get();
}

int EffectLibrary::GetTextureHandle(std::string_view name)
{
    return Cached(m_textures, name, [name] { return Resources().LoadTexture(name); });
}

std::shared_ptr<const EmitterDefinition> EffectLibrary::ReadDefinition(std::string_view name,
                                                                       const ScriptVarTable* variables)
{
    const std::optional<Bytes> file = ReadContent(name);
    if (!file)
        return nullptr;
    std::optional<EmitterDefinition> definition =
        EmitterDefinition::Parse(name, AsText(*file), ScriptVarTable::InitScriptVars(variables), *this);
    return definition ? std::make_shared<const EmitterDefinition>(std::move(*definition)) : nullptr;
}
