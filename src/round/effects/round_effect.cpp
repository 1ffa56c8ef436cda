/*
 * Keeps the round's small effects in a fixed set of slots and gives them what they share: textures
 * by name, sprite sheets, billboards and the round's ball and world. Add puts an effect in the
 * first free slot, hands it its texture and starts it; Update then runs it until it is no longer
 * active and frees the slot. Persistent effects are told apart by slot index alone, so they must
 * be added before the transient ones.
 */
#include "round/effects/round_effect.h"

#include "base/encoding.h"
#include "base/random.h"
#include "engine/core/resources/resource_manager.h"
#include "round/effects/effect_world.h"
#include "round/sim/ball_state.h"

#include <algorithm>
#include <cassert>

namespace {

struct FiledTexture {
    const char* effectName;
    const char* fileName;
};

const std::vector<FiledTexture>& FiledTextures()
{
    static const std::vector<FiledTexture> kTextures = {
        {"파워샷"_ko, "shockwave.jpg"}, {"홀컵"_ko, "~particle_all03.jpg"}, {"먼지"_ko, "[dust.jpg"},
        {"잔디"_ko, "[eft01.jpg"},      {"벙커"_ko, "[dust01.jpg"},         {"입자"_ko, "~particle_all02.jpg"},
        {"연기"_ko, "[dust.jpg"},       {"파문"_ko, "sea-eft.jpg"},
    };
    return kTextures;
}

} // namespace

CBallState& RoundEffectContext::Ball() const
{
    assert(ball);
    return *ball;
}

IEffectWorld& RoundEffectContext::World() const
{
    return world ? *world : AppEffectWorld();
}

CRoundEffect::~CRoundEffect() = default;

void CRoundEffect::MakeSheet(int frameSize)
{
    sheet = std::make_unique<VEffect>();
    // The list's texture is borrowed; its frames need the resource manager that made it.
    if (HasResources()) {
        sheet->SetOwner(&Resources());
        sheet->SetFrameGrid(texture, frameSize, frameSize);
    }
}

void CRoundEffect::MakeBillboard()
{
    billboard = std::make_unique<VBillboard>();
    if (HasResources())
        billboard->SetOwner(&Resources());
    billboard->SetTexture(texture);
}

uint32_t AlphaColour(float alpha)
{
    // Cuts the fraction off, then holds the value to one byte: 128.7 gives 0x80FFFFFF, 300 gives
    // 0xFFFFFFFF and -5 gives 0x00FFFFFF.
    const int value = std::clamp(static_cast<int>(alpha), 0, 255);
    return static_cast<uint32_t>(value) << 24 | 0xFFFFFF;
}

int RandomBelow(int n)
{
    // The test keeps the remainder from dividing by zero.
    return n > 0 ? Random() % n : 0;
}

CRoundEffectList::CRoundEffectList()
{
    for (const FiledTexture& filed : FiledTextures()) {
        const int handle = HasResources() ? Resources().LoadTexture(filed.fileName) : 0;
        m_textures.push_back({filed.effectName, filed.fileName, handle});
    }
}

CRoundEffectList::~CRoundEffectList()
{
    // The effects go first, as they borrow the texture handles released below.
    for (auto& slot : m_slots)
        slot.reset();
    if (!HasResources())
        return;
    for (const TextureEntry& entry : m_textures) {
        if (entry.handle)
            Resources().ReleaseTexture(entry.handle);
    }
}

int CRoundEffectList::FindTexture(std::string_view effectName) const
{
    const auto found = std::find_if(m_textures.begin(), m_textures.end(),
                                    [effectName](const TextureEntry& entry) { return entry.effectName == effectName; });
    return found == m_textures.end() ? 0 : found->handle;
}

bool CRoundEffectList::Add(std::unique_ptr<CRoundEffect> effect, const char* textureName, bool persistent)
{
    // The count equals the number of filled slots, so past this test the search below is sure to
    // find a free one.
    if (!effect || m_count >= kSlots)
        return false;
    const auto free = std::find(m_slots.begin(), m_slots.end(), nullptr);
    const int index = static_cast<int>(free - m_slots.begin());
    m_highestUsed = std::max(m_highestUsed, index);
    ++m_count;
    if (persistent)
        ++m_persistentCount;
    // Set before Start, so that Start can already build a sheet or billboard from it.
    if (textureName)
        effect->texture = FindTexture(textureName);
    *free = std::move(effect);
    (*free)->Start();
    return true;
}

void CRoundEffectList::Update(float seconds)
{
    for (int index = 0; index <= m_highestUsed; ++index) {
        std::unique_ptr<CRoundEffect>& slot = m_slots[index];
        if (!slot)
            continue;
        slot->Update(seconds);
        // With one persistent effect, slot 0 stays filled even when inactive, while slot 1 is
        // freed once its effect goes inactive.
        if (index < m_persistentCount || slot->active)
            continue;
        slot.reset();
        --m_count;
        if (index == m_highestUsed) {
            // Falls to the next filled slot, so that later updates scan no further: with 0, 3 and
            // 7 filled, the end of 7 gives 3. The loop stops at 0, so an empty list needs its own
            // step to -1.
            while (m_highestUsed > 0 && !m_slots[m_highestUsed])
                --m_highestUsed;
            if (m_highestUsed == 0 && !m_slots[0])
                m_highestUsed = -1;
        }
    }
}

void CRoundEffectList::Draw(VRenderView& view)
{
    for (const auto& slot : m_slots) {
        if (slot)
            slot->Render(view);
    }
}

void CRoundEffectList::ClearTransient()
{
    for (int index = m_persistentCount; index < kSlots; ++index) {
        if (m_slots[index]) {
            m_slots[index]->SetActive(false);
            m_slots[index].reset();
        }
    }
    // Slots 0 to m_persistentCount - 1 are what is left; without persistent effects the highest
    // index returns to -1.
    m_count = m_persistentCount;
    m_highestUsed = std::min(m_highestUsed, m_persistentCount - 1);
}
