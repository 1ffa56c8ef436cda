// The 3D preview of my room: what the worker builds for each kind of thing, and the texts and stat bars that go with
// it.
#include "avatar/avatar_view.h"
#include "gamedata/game_info.h"
#include "myroom/myroom_main.h"
#include "screens/preview_stage.h"
#include "ui/controls/edit.h"
#include "ui/controls/static.h"

namespace {

constexpr float kFigureScale = 0.35f;
constexpr uint32_t kPreviewFlags = AvatarFlag::kZoom | AvatarFlag::kYaw | AvatarFlag::kPitch | AvatarFlag::kCyclePoses;
/// A trophy's name and description are those of its match, whose low byte is the medal.
constexpr ItemTypeId kMedalMask = 0xFF;

/// Where the figure stands in the area and how near the camera comes, by what is shown.
struct ViewPlacement {
    float lowerBy = 0; ///< below the area's centre
    float scale = 0;
    float zoom = 0;
    float zoomMin = 0, zoomMax = 0; ///< both 0: no range
};

std::optional<ViewPlacement> PlacementOf(ItemType type, bool skinRoom)
{
    switch (type) {
    case ItemType::Character:
        return skinRoom ? ViewPlacement{0, kFigureScale, 18, 16, 20} : ViewPlacement{15, kFigureScale, 10, 8, 12};
    case ItemType::Caddie:
    case ItemType::CaddieItem: return ViewPlacement{15, kFigureScale, 11, 9, 13};
    case ItemType::Ball: return ViewPlacement{0, 0, 1};
    case ItemType::ClubSet: return ViewPlacement{0, 0, 6};
    case ItemType::Match: return ViewPlacement{0, 0, 18};
    default: return std::nullopt;
    }
}

} // namespace

void CMyRoomMain::BindPreviewArea(FrWnd& area)
{
    area.SetHoverEvents(true, 0);
    m_preview->BindArea(area);
}

void CMyRoomMain::BindPreviewGauge(FrGaugeBar& gauge)
{
    m_preview->BindGauge(gauge);
}

void CMyRoomMain::ShowCharacterPreview()
{
    m_preview->Show(m_characterPreview.characterId);
}

void CMyRoomMain::ShowItemPreview(ItemTypeId id)
{
    m_itemPreviewId = id;
    m_preview->Show(id);
}

bool CMyRoomMain::IsPreviewBusy() const
{
    return m_preview->IsBuilding();
}

CAvatarView* CMyRoomMain::PreviewView() const
{
    return m_preview->IsBuilding() ? nullptr : const_cast<CAvatarView*>(m_preview->GetView());
}

void CMyRoomMain::ClearPreview()
{
    m_preview->Clear();
}

void CMyRoomMain::RenderPreview()
{
    m_preview->Render();
}

void CMyRoomMain::RefreshStats()
{
    if (MyRoomPiece* room = ShownRoom())
        room->FillStats(m_stats);
}

/// On the worker, under the game lock.
std::unique_ptr<CAvatarView> CMyRoomMain::BuildPreview(ItemTypeId id, const Rect& area)
{
    CGameInfo& game = Game();
    const ItemType type = ItemTypeOf(id);
    const bool skinRoom = IsRoom(Room::kSkin);

    std::unique_ptr<CAvatarView> view;
    if (const std::optional<ViewPlacement> placement = PlacementOf(type, skinRoom)) {
        const float x = area.x + area.width * 0.5f;
        const float y = area.y + area.height * 0.5f + placement->lowerBy;
        view = std::make_unique<CAvatarView>(x, y, placement->scale, true);
        view->SetViewSize(area.width, area.height);
        view->SetFlags(kPreviewFlags);
        if (placement->zoomMax > 0)
            view->SetZoomRange(placement->zoomMin, placement->zoomMax);
        view->SetZoom(placement->zoom, true);
        const bool built = type == ItemType::Character
                               ? view->SetCharacter(game.GetCurrentEquip(), &game.GetCurrentAuxParts(), {}, 3.0f, 0)
                               : view->SetItem(id);
        if (!built)
            view.reset();
    }

    const ItemTypeId named = type == ItemType::Match ? id & ~kMedalMask : id;
    if (FrStatic* name = m_nameLabel)
        name->SetText(game.GetDataTables().GetName(named));
    if (FrEdit* desc = m_descText) {
        desc->Clear();
        if (const DescData* text = game.GetDataTables().FindDesc(named))
            desc->InsertText(text->text.View());
    }
    if (!skinRoom && type != ItemType::Ball && type != ItemType::Match)
        RefreshStats();
    return view;
}
