// The page on which an account gets its first character. Which one that is has been settled with the account; the user
// picks the colours of its hair and its shirt.
#pragma once

#include "gamedata/basics/item_id.h"
#include "lobby/core/lobby_piece.h"

class CCharacterModel;
class CGameInfo;
class FrArea;
struct CharacterEquip;

class CreatePage : public LobbyPiece {
public:
    explicit CreatePage(CLobbyMain& lobby);

private:
    /// One of the two colours, with the label between its arrows.
    struct ColourChoice {
        const char* labelFormat;
        uint8_t CharacterEquip::*worn;
        bool (CCharacterModel::*show)(CharacterEquip*, uint8_t);

        uint8_t index = 0;
        WindowRef<FrEdit> label = {};

        void Select(uint8_t colour);
        void Step(CGameInfo& game, int step);
    };

    void BindChoice(const std::string& control, ColourChoice& choice);
    void ApplyCreateCharacter(CharacterEquip& equip);
    void SetUpCreateAvatar(FrWnd& area);
    void ShowGiftMail();
    void OnCharacterConfirmClosed(FrResult result);

    WindowRef<FrEdit> m_nameEdit, m_descriptionEdit;
    ItemTypeId m_characterId = 0;
    ColourChoice m_hair, m_shirt;
};
