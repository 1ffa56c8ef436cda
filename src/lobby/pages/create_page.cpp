/*
 * Lets the user colour the account's first character and asks the login server to create it. The
 * constructor ties handlers to the page's named controls; when the "pet" area is created, the
 * current equip gets the starting character's defaults and the own avatar is set up from it. The
 * arrows step the two colour choices, which change the shown model or, without one, the equip. The
 * create button only opens the gift mail; its Ok sends the request and leads on to the server
 * page.
 */
#include "lobby/pages/create_page.h"

#include "avatar/avatar_view.h"
#include "avatar/character_model.h"
#include "base/encoding.h"
#include "engine/core/text/local_format.h"
#include "engine/core/text/local_text.h"
#include "gamedata/game_info.h"
#include "gamedata/lobby/lobby_state.h"
#include "lobby/panels/avatar_stage.h"
#include "lobby/panels/information_popups.h"
#include "net/packet_writer.h"
#include "ui/controls/area.h"
#include "ui/controls/button.h"
#include "ui/controls/edit.h"

namespace {

// Both hair and shirt count their colours from 0 to 2.
constexpr int kColourCount = 3;
constexpr int kShirtShiftInRequest = 4;
constexpr ItemTypeId kLuckyNecklaceId = 0x1A000006;

const char* const kGiftMail =
    "[시간의 요정 티카 선물 메일]\n\n"
    "안녕하세요~ 당신을 이곳으로 데려온 시간의 요정 티카예요. 방금 예쁜 캐릭터를 고르셨네요. 잘 보살펴 주세요.\n\n"
    "아~ 그리고 이거 받으세요. 당신이 젤보에 보다 쉽게 적응하기 위해서 드리는 행운의 목걸이입니다.\n"
    "이 행운의 목걸이는 당신이 만든 캐릭터의 \\c0xffff0000\\c정확도\\c0xff000000\\c를 좀더 "
    "\\c0xffff0000\\c높혀\\c0xff000000\\c주는 역할을 한답니다.\n"
    "하나 주의할 것은요~ 당신의 실력이 어느 정도 안정되는 레벨, 즉 \\c0xffff0000\\c비기너E\\c0xff000000\\c가 되면 "
    "효과가 없어지니까요~ 알아두시고요.\n\n"
    "그리고 대전모드에 가기 전에 한번 혼자 연습하고 싶다면 튜토리얼 모드에 들어가보세요.\n"
    "차근차근 모두 배우시면 선물도 준다고 하네요. ^^\n\n"
    "그럼 담에 또 봐요. 안녕~"_ko;

void WriteWarning(FrEdit& edit)
{
    edit.InsertText(
        GetLocalText("\\c0xffff0000\\c* 한 번 선택한 캐릭터는 나중에 바꿀 수 없습니다.\\c0xff000000\\c"_ko));
    edit.InsertText(GetLocalText("  신중히 선택해주세요."_ko));
}

AvatarSlotEntry& OwnAvatar(CGameInfo& game)
{
    return game.lobby.avatars[game.OwnUserId()];
}

EquipmentRecord NewCharacterIn(const CharacterEquip& equip)
{
    EquipmentRecord character;
    character.characterId = equip.characterId;
    character.parts = equip.parts;
    character.SetColours(equip.hairColour, equip.shirtColour);
    // The mark shares the field with the colours, so it is or-ed in last and leaves the bits
    // already there alone.
    character.colours |= EquipmentRecord::kNewCharacter;
    return character;
}

} // namespace

void CreatePage::ColourChoice::Select(uint8_t colour)
{
    // The index counts from 0 but the label from 1, so index 0 reads as colour 1. The index is
    // stored even while there is no label.
    index = colour;
    if (label)
        label->SetLineText(1, FormatLocal(labelFormat, index + 1));
}

void CreatePage::ColourChoice::Step(CGameInfo& game, int step)
{
    // Adding the count keeps the sum from going negative, so the choice wraps both ways: from 0 a
    // step of -1 gives (0 - 1 + 3) % 3 = 2, and from 2 a step of +1 gives 6 % 3 = 0.
    Select(static_cast<uint8_t>((index + step + kColourCount) % kColourCount));

    CharacterEquip& equip = game.GetCurrentEquip();
    const CAvatarView* view = OwnAvatar(game).view.get();
    // The member pointers given in the constructor make this one function serve hair and shirt
    // alike. With no view or no model yet, the colour goes straight into the equip so that the
    // choice is not lost.
    if (CCharacterModel* model = view ? view->GetCharacterModel() : nullptr)
        (model->*show)(&equip, index);
    else
        equip.*worn = index;
}

CreatePage::CreatePage(CLobbyMain& lobby)
    : LobbyPiece(lobby),
      m_hair{"머리색%d"_ko, &CharacterEquip::hairColour, &CCharacterModel::SetHairColour},
      m_shirt{"셔츠색%d"_ko, &CharacterEquip::shirtColour, &CCharacterModel::SetShirtColour}
{
    auto on = lobby.AddEvents(this, Page::kCreate);
    on.Bind("char", m_nameEdit);
    on.Bind("desc", m_descriptionEdit);
    on.Created("pet", &CreatePage::SetUpCreateAvatar);
    on.Draw("pet", [this] { m_main.Avatars().Draw(Game().OwnUserId()); });
    on.Created("charprev", AcceptEveryClick);
    on.Created("charnext", AcceptEveryClick);
    on.Created("warning", WriteWarning);
    on.Click("create", &CreatePage::ShowGiftMail);
    BindChoice("hair", m_hair);
    BindChoice("shirt", m_shirt);
}

void CreatePage::BindChoice(const std::string& control, ColourChoice& choice)
{
    auto on = m_main.AddEvents(this, Page::kCreate);
    // Binding the label puts the choice back to its first colour. The handlers keep a reference to
    // the choice, so it must live as long as they do; both choices are members of the page.
    on.Bind(control, choice.label, [&choice] { choice.Select(0); });
    on.Created(control + "prev", AcceptEveryClick);
    on.Click(control + "prev", [this, &choice] { choice.Step(Game(), -1); });
    on.Created(control + "next", AcceptEveryClick);
    on.Click(control + "next", [this, &choice] { choice.Step(Game(), +1); });
}

void CreatePage::ApplyCreateCharacter(CharacterEquip& equip)
{
    // Without defaults for the character, the name and description stay as they are.
    if (!equip.SetDefault(m_characterId))
        return;
    const CGameDataTables& tables = GetGameDataTables();
    if (m_nameEdit)
        m_nameEdit->SetLineText(1, tables.FindCharacter(m_characterId)->name);
    if (!m_descriptionEdit)
        return;
    m_descriptionEdit->Clear();
    if (const DescData* description = tables.FindDesc(m_characterId))
        m_descriptionEdit->InsertText(description->text);
}

void CreatePage::SetUpCreateAvatar(FrWnd& area)
{
    CGameInfo& game = Game();
    CharacterEquip& equip = game.GetCurrentEquip();
    // The order counts: ApplyCreateCharacter reads m_characterId, and the avatar entry below
    // copies the equip that it has filled.
    m_characterId = game.user.info.StartingCharacterId();
    ApplyCreateCharacter(equip);
    // The whole entry is replaced, so a former view is dropped. The area is null if the control is
    // not an FrArea. The refresh follows because it has to find the new entry.
    OwnAvatar(Game()) = {
        .area = dynamic_cast<FrArea*>(&area), .view = {}, .equip = equip, .character = NewCharacterIn(equip)};
    m_main.Avatars().RefreshRoomPlayer(Game().OwnUserId());
}

void CreatePage::ShowGiftMail()
{
    m_main.Information().ShowInformationLarge(kLuckyNecklaceId, GetLocalText(kGiftMail),
                                              {this, &CreatePage::OnCharacterConfirmClosed});
}

void CreatePage::OnCharacterConfirmClosed(FrResult result)
{
    // Any other result sends nothing and leaves the page open, so the user can go on choosing.
    if (result != FrResult::Ok)
        return;
    CPacketWriter packet(ToLogin::CreateCharacter);
    packet.WriteU32(m_characterId);
    // The hair colour takes the low four bits and the shirt colour the bits above: hair 2 and
    // shirt 1 give 2 | 1 << 4 = 18.
    packet.WriteU8(static_cast<uint8_t>(m_hair.index | m_shirt.index << kShirtShiftInRequest));
    SendPacket(packet);

    // Both marks are set as soon as the request is sent, without waiting for an answer.
    Game().account.tutorialPending = true;
    Game().lobby.characterCreated = true;
    m_main.ShowPage(Page::kServer);
}
