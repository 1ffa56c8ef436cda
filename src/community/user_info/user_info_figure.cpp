// The figure of the information form over its three skins, and the nickname line above it.
#include "app/app_state.h"
#include "avatar/avatar_view.h"
#include "community/user_info/guild_emblem.h"
#include "community/user_info/user_info_form.h"
#include "engine/core/images/dib.h"
#include "engine/core/render/render_view.h"
#include "gamedata/equip/character_equip.h"
#include "gamedata/game_info.h"
#include "ui/controls/area.h"
#include "ui/manager.h"
#include "ui/render/renderer.h"

namespace {

constexpr float kViewScale = 0.35f;
// This is 24 / 1024: a viewport 1024 pixels wide gives a zoom of 24, one of 800 gives 18.75.
constexpr float kZoomPerViewportPixel = 0.0234375f;
constexpr float kMaxStartDelay = 3.0f;
constexpr Vec2 kNickText{27, 5};

// An id of 0 means no skin is worn, so the tables are not searched for it.
const SkinData* FindSkin(const CGameInfo& game, ItemTypeId id)
{
    return id != 0 ? game.GetDataTables().FindSkin(id) : nullptr;
}

const VDib* SkinImage(const CGameInfo& game, const FrManager& manager, ItemTypeId id)
{
    const SkinData* skin = FindSkin(game, id);
    return skin ? manager.GetImage("SKINS", skin->imageName.View()) : nullptr;
}

} // namespace

// Builds the figure anew from the current record, dropping the old view before the equipment it
// was given. Without the pet area both stay null, and DrawPet then leaves the figure out.
void FrUserInfoForm::BuildModelView()
{
    m_modelView.reset();
    m_equipment.reset();
    FrArea* pet = m_pet;
    if (!pet)
        return;
    const Rect area = pet->GetScreenRect();
    m_modelView =
        std::make_unique<CAvatarView>(area.x + area.width * 0.5f, area.y + area.height * 0.5f, kViewScale, true);
    if (const VRenderView* view = GetAppState().mainView)
        m_modelView->SetZoom(view->ViewportRect().width * kZoomPerViewportPixel, true);
    m_modelView->SetViewSize(area.width, area.height);

    EquipmentRecord worn = m_record.character;
    m_equipment = std::make_unique<CharacterEquip>();
    // Equipment that can't be set or isn't valid falls back to reset parts, so SetCharacter below
    // still gets a figure to show.
    if (!m_equipment->Set(worn.characterId, worn.HairColour(), worn.ShirtColour(), worn.parts,
                          CharacterEquip::kAnyLevel) ||
        !m_equipment->IsValid())
        m_equipment->ResetParts();
    m_modelView->SetCharacter(*m_equipment, &m_record.character.accessories, {}, kMaxStartDelay, 0);

    const uint8_t look = m_record.info.appearance;
    // The angel mark suppresses the high rank effect.
    if ((look & UserInfoBlock::kHighRank) && !(look & UserInfoBlock::kAngel))
        m_modelView->ShowHighRankEffect();
}

void FrUserInfoForm::ScrollBackground(float dt)
{
    // Without a background skin the backdrop's motion stands still.
    if (m_record.selection.skins[kSkinBackground] != 0)
        m_backdrop.Update(dt);
}

// Painted from back to front: background, figure, frame, then the sticker, so the frame and the
// sticker lie over the figure.
void FrUserInfoForm::DrawPet(FrArea& area)
{
    const Rect rect = area.GetScreenRect();
    FrRenderer& renderer = area.GetRenderer();
    const SkinList& skins = m_record.selection.skins;
    m_backdrop.DrawBackground(renderer, SkinImage(m_game, GetManager(), skins[kSkinBackground]), rect);
    if (m_modelView)
        m_modelView->Render();
    if (const VDib* frame = SkinImage(m_game, GetManager(), skins[kSkinFrame]))
        renderer.DrawImage(frame, rect);
    if (const VDib* corner = SkinImage(m_game, GetManager(), skins[kSkinSticker])) {
        const Vec2 size{static_cast<float>(corner->Width()), static_cast<float>(corner->Height())};
        // Puts the sticker in the bottom right corner: in an area at (10, 20) of 100 by 150, a 32
        // by 32 picture goes to (78, 138).
        renderer.DrawImageAt(corner, {rect.x + rect.width - size.x, rect.y + rect.height - size.y});
    }
}

void FrUserInfoForm::DrawNick(FrArea& area) const
{
    if (!HasRecord())
        return;
    const Vec2 corner = area.GetScreenRect().Position();
    if (ShowsGuildEmblem())
        DrawGuildEmblem(area.GetRenderer(), m_record.info.guild, corner);
    // Black text with a white shadow, set before the name is drawn.
    area.GetRenderer().SetColors(0xFF000000, 0xFFFFFFFF);
    // The name keeps its offset with or without an emblem, so it doesn't shift sideways between
    // users.
    GetManager().DrawText(corner + kNickText, FrAlign::Left, m_record.info.nickname.View());
}
