// Effects that models carry: a named box whose text says "*fx spark.spr" gets that effect, which then follows it.
#pragma once

#include "particles/fx_object.h"

#include <map>
#include <string_view>

class VModel;

/// Whether a word of a model's text names a sprite or a sequence.
bool IsEffectFileName(std::string_view word);

class CNodeFxList {
public:
    static constexpr int kNoOwner = -1;

    static CNodeFxList& Instance();

    /// Starts the model's effects in the scene. Returns the id to remove them by, or `kNoOwner` if it names none.
    int AttachFromModel(const VModel& model);
    void RemoveOwner(int owner);
    void Clear();

private:
    std::multimap<int, FxHandle> m_effects;
    int m_nextOwner = 0;
};
