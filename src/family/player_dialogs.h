// The two small forms that share each place of the family table: the player's form, with the character turning in its
// view, the pickers of character, caddie, club set and ball and the five abilities, and the empty place's form, which
// only offers to seat somebody. Exactly one of a pair shows. Both keep the choices in the slot's record of the game
// state and tell "Family" when a player comes, goes or is selected.
#pragma once

#include "family/slot_pickers.h"
#include "gamedata/loadout.h"
#include "gamedata/local_round.h"
#include "ui/form.h"
#include "ui/window_ref.h"

#include <memory>

class CAvatarView;
class CGameInfo;
class FrArea;
class FrButton;
class FrEdit;
class FrGaugeBar;
class FrPlayerEmptyDlg;
struct CharacterEquip;
struct UserInfoRecord;

class FrPlayerDlg : public FrForm {
    DECLARE_CLASS(FrPlayerDlg, FrForm);

public:
    enum class Thing { Character, Caddie, ClubSet, Ball };

    explicit FrPlayerDlg(CGameInfo& game);
    ~FrPlayerDlg() override;

    /// Shows the dialog exactly when the slot has a name; only slots 3 and 4 may be given up.
    void SetIndex(int slot);
    int GetIndex() const { return m_slot; }
    void SetPartner(FrPlayerEmptyDlg* partner) { m_partner = partner; }

    /// Builds the character's view afresh; a named slot then chooses everything at random, or keeps its choices.
    void Init(bool fresh);
    void PickEverything(PickMode mode);
    /// Also the slot's id and nickname, cut to kFamilyNameBytes.
    void SetName(std::string_view name);
    std::string GetName() const;
    /// 0 red, 1 blue, 2 none; another value changes no picture.
    void SetTeam(uint8_t team);
    uint8_t GetTeam() const { return m_team; }
    void SetSelected(bool selected);
    void UpdateView(float dt);

    /// One of the arrows beside a thing.
    void Pick(Thing thing, PickMode mode);

private:
    UserInfoRecord* Slot() const;
    void ShowCharacter();
    void ShowCaddie();
    void ShowClubSet();
    void ShowBall();
    void RefreshAbilities();
    void Remove();
    void SetArrows(const PickPlace& place, FrButton* previous, FrButton* next);

    CGameInfo& m_game;
    WindowRef<FrArea> m_petArea;
    WindowRef<FrButton> m_charPrev, m_charNext;
    WindowRef<FrArea> m_caddieArea, m_caddieLimit;
    WindowRef<FrButton> m_caddiePrev, m_caddieNext;
    WindowRef<FrArea> m_clubArea, m_clubLimit;
    WindowRef<FrButton> m_clubPrev, m_clubNext;
    WindowRef<FrArea> m_ballArea;
    WindowRef<FrButton> m_ballPrev, m_ballNext;
    WindowRef<FrButton> m_removeButton;
    WindowRef<FrEdit> m_nameEdit;
    WindowRef<FrArea> m_indexArea;
    WindowRef<FrButton> m_baseButton;
    WindowRef<FrArea> m_selectFrame;
    PerStat<WindowRef<FrGaugeBar>> m_statBars;
    PerStat<WindowRef<FrEdit>> m_statTexts;

    std::unique_ptr<CAvatarView> m_view;
    std::unique_ptr<CharacterEquip> m_equip;
    uint8_t m_team = 2;
    int m_slot = -1;
    FrPlayerEmptyDlg* m_partner = nullptr;
};

class FrPlayerEmptyDlg : public FrForm {
    DECLARE_CLASS(FrPlayerEmptyDlg, FrForm);

public:
    explicit FrPlayerEmptyDlg(CGameInfo& game);

    /// Shows the dialog exactly when the slot has no name.
    void SetIndex(int slot);
    void SetPartner(FrPlayerDlg* partner) { m_partner = partner; }

private:
    UserInfoRecord* Slot() const;
    void CreatePlayer();

    CGameInfo& m_game;
    WindowRef<FrButton> m_createButton;
    WindowRef<FrArea> m_indexArea;
    WindowRef<FrArea> m_baseArea;
    FrPlayerDlg* m_partner = nullptr;
    int m_slot = -1;
};
