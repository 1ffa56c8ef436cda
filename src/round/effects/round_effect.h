// The round's small 3D effects that are not particle scripts (sparks, rings, sand, ripples, coins, the hole marker
// and the like) share one base, and the effect actor keeps them in one list of 20 slots, which updates them with the
// frame time, draws them and deletes the finished ones. The list also loads the textures that the effects are given
// by name.
#pragma once

#include "base/math/vec3.h"
#include "engine/core/render/billboard.h"
#include "engine/core/render/effect.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CBallState;
class CWaveSoundTable;
class IEffectWorld;
class RoundDocument;
class VRenderView;

/// What the effects read of the round, borrowed from their owner.
struct RoundEffectContext {
    CBallState* ball = nullptr;        ///< The round's ball, which its owner hands over before the effects run.
    IEffectWorld* world = nullptr;     ///< Null: the game's.
    RoundDocument* round = nullptr;    ///< Whose scene, shadows and models the effects use; null in a bare world.
    CWaveSoundTable* sounds = nullptr; ///< On which the effects' cues play; none without.

    CBallState& Ball() const;
    IEffectWorld& World() const;
};

class CRoundEffect {
public:
    virtual ~CRoundEffect();

    virtual void Update(float seconds) = 0;
    virtual void Render(VRenderView& view) = 0;
    /// (Re)starts it and makes it active.
    virtual void Start() = 0;
    virtual void SetActive(bool on) { active = on; }
    virtual void SetDirection(const Vec3&) {}
    virtual void Spawn() {}

    int count = 0;
    Vec3 position;
    int texture = 0; ///< The list's; 0 for none.
    bool active = false;
    std::unique_ptr<VEffect> sheet;
    std::unique_ptr<VBillboard> billboard;
    float spawnTimer = 0;
    float spawnInterval = 0;
    RoundEffectContext context;

protected:
    /// A sheet of square frames of the effect's texture.
    void MakeSheet(int frameSize);
    void MakeBillboard();
};

/// An alpha of 0..255 as a colour: white with that alpha.
uint32_t AlphaColour(float alpha);
/// R(n): 0 to n - 1, from the thread's source of chance.
int RandomBelow(int n);

class CRoundEffectList {
public:
    static constexpr int kSlots = 20;

    /// Loads the effects' textures.
    CRoundEffectList();
    ~CRoundEffectList();
    CRoundEffectList(const CRoundEffectList&) = delete;
    CRoundEffectList& operator=(const CRoundEffectList&) = delete;

    /// Starts it in the first free slot with the texture filed under the name; deletes it when all 20 are taken.
    /// False when it was not kept.
    bool Add(std::unique_ptr<CRoundEffect> effect, const char* textureName, bool persistent);
    void Update(float seconds);
    void Draw(VRenderView& view);
    /// Every effect but the persistent ones ends.
    void ClearTransient();

    int Count() const { return m_count; }
    int HighestUsed() const { return m_highestUsed; }
    CRoundEffect* Slot(int index) const { return m_slots[index].get(); }
    /// 0 for a name that is not filed.
    int FindTexture(std::string_view effectName) const;

private:
    struct TextureEntry {
        std::string effectName;
        std::string fileName;
        int handle = 0;
    };

    std::array<std::unique_ptr<CRoundEffect>, kSlots> m_slots;
    int m_highestUsed = -1;
    int m_count = 0;
    int m_persistentCount = 0;
    std::vector<TextureEntry> m_textures;
};
