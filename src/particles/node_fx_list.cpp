/*
 * Starts the effects that a model's boxes name and keeps their handles under one owner id per
 * model. RemoveOwner stops everything under an id, and Clear does so owner by owner until the map
 * is empty.
 */
#include "particles/node_fx_list.h"

#include "engine/model/frame/frame.h"
#include "engine/model/model.h"
#include "particles/fx_manager.h"

namespace {

constexpr size_t kLongestFileName = 63;

std::vector<std::string_view> EffectFilesIn(std::string_view text)
{
    std::vector<std::string_view> files;
    // Each pass drops the text up to the marker's end, so the search moves on even when the word
    // is no effect file.
    while (const std::optional<size_t> afterMarker = FindAfter(text, text.size(), "*fx")) {
        text.remove_prefix(*afterMarker);
        if (const std::string_view word = ReadWord(text).value_or(""); IsEffectFileName(word))
            files.push_back(word);
    }
    return files;
}

} // namespace

bool IsEffectFileName(std::string_view word)
{
    return word.size() <= kLongestFileName && (EndsWithNoCase(word, ".seq") || EndsWithNoCase(word, ".spr"));
}

CNodeFxList& CNodeFxList::Instance()
{
    static CNodeFxList list;
    return list;
}

int CNodeFxList::AttachFromModel(const VModel& model)
{
    CFxManager* scene = CFxManager::Find();
    for (const VCollisionItem& item : model.CollisionItems()) {
        if (!item.frame || item.frame->HasFlag(FrameFlag::kExcluded))
            continue;
        const FxAnchor anchor = FxAnchor::OnFrame(*item.frame, item.box.centre);
        // Not transient, so a clearing of transient effects leaves it. Without a manager an empty
        // handle is stored, and the model still gets an id.
        for (const std::string_view file : EffectFilesIn(item.box.extraText))
            m_effects.emplace(m_nextOwner, scene ? scene->CreateEffect(anchor, file, false) : FxHandle());
    }
    // The id moves on only if something was stored under it.
    return m_effects.contains(m_nextOwner) ? m_nextOwner++ : kNoOwner;
}

void CNodeFxList::RemoveOwner(int owner)
{
    // Each entry leaves the map before its effect is stopped.
    while (const auto entry = m_effects.extract(owner)) {
        if (CFxManager* scene = CFxManager::Find())
            scene->Particles().Stop(entry.mapped());
    }
}

void CNodeFxList::Clear()
{
    while (!m_effects.empty())
        RemoveOwner(m_effects.begin()->first);
}
