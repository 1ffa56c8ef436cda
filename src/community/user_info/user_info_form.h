// The information form of one player: nickname and emblem, a level or ladder icon, the player's figure over a scrolling
// skin, five pages (general, record, total, trophy, guild) and the whisper, ignore and add-friend buttons. The
// manager creates it and fills it from a cached record; each page's texts are written from that record alone.
#pragma once

#include "avatar/view/skin_backdrop.h"
#include "gamedata/state/social_state.h"
#include "ui/form.h"
#include "ui/window_ref.h"

#include <array>
#include <memory>
#include <vector>

class CAvatarView;
class CGameInfo;
class CInputMap;
class CWaveSoundTable;
class DigitFont;
class FrArea;
class FrButton;
class FrEdit;
class FrListBox;
class FrStatic;
class FrTextButton;
class VDib;
struct CharacterEquip;
struct FrListItem;

class FrUserInfoForm : public FrForm {
    DECLARE_CLASS(FrUserInfoForm, FrForm);

public:
    enum Page : int { kGeneral, kRecord, kTotal, kTrophy, kGuild, kPageCount, kNoPage = kPageCount };
    static constexpr size_t kGeneralRows = 12;
    static constexpr size_t kStatRows = 10;

    /// TAB steps its pages on `input`, with a click on `sounds`; either may be missing.
    FrUserInfoForm(CGameInfo& game, const CInputMap* input, CWaveSoundTable* sounds);
    ~FrUserInfoForm() override;

    /// Copies the entry and shows its general page.
    void SetRecord(const UserInfoCacheEntry& entry);
    /// Writes every page again from the record that the form holds; nothing before the first one.
    void UpdateTexts();
    void SelectPage(int page);
    void ShowPageControls(int page, bool show);
    int GetPage() const { return m_page; }
    const UserInfoRecord& GetRecord() const { return m_record; }
    bool HasRecord() const { return m_record.info.userNumber != kNoUser; }

    /// The figure, the page keys and the scrolling skin, once a frame with the rest of the UI.
    void Update(float dt) override;

protected:
    void OnOpen() override;

private:
    /// Another user in a ladder channel shows only the general and guild pages.
    bool ArePagesLocked() const;
    bool IsSelf() const;
    void BindControls();
    void StepPage();
    void ApplyRecordHeader();

    // The buttons
    void OnWhisper() const;
    void OnIgnore() const;
    void OnAddFriend();

    // user_info_figure.cpp: the figure over its skins
    void BuildModelView();
    void ScrollBackground(float dt);
    void DrawPet(FrArea& area);
    void DrawNick(FrArea& area) const;

    // user_info_stat_pages.cpp
    void WriteStatPages() const;
    void HideTooltip();

    // user_info_lists.cpp: trophies, course records and the guild
    void WriteLists();
    void ApplyTrophyType();
    void ApplyCategory();
    void DrawSpecialRow(FrListBox& list, const FrListItem& row) const;
    void DrawNormalRow(FrListBox& list, const FrListItem& row) const;
    void DrawCourseRow(FrListBox& list, const FrListItem& row) const;
    void DrawGuildArea(FrArea& area) const;
    void DrawSeparator(FrArea& area) const;
    bool ShowsGuildEmblem() const;

    CGameInfo& m_game;
    const CInputMap* m_input;
    CWaveSoundTable* m_sounds;
    int m_page = kNoPage;
    std::array<WindowRef<FrButton>, kPageCount> m_tabs;
    std::array<WindowRef<FrStatic>, kGeneralRows> m_generalLabels;
    std::array<WindowRef<FrEdit>, kGeneralRows> m_generalValues;
    std::array<WindowRef<FrStatic>, kStatRows> m_recordLabels;
    std::array<WindowRef<FrEdit>, kStatRows> m_recordValues;
    std::array<WindowRef<FrStatic>, kStatRows> m_totalLabels;
    std::array<WindowRef<FrEdit>, kStatRows> m_totalValues;

    WindowRef<FrTextButton> m_trophyTypes;
    std::string m_trophyTypeText;
    WindowRef<FrListBox> m_specialList;
    WindowRef<FrListBox> m_normalList;
    WindowRef<FrStatic> m_noTrophy;
    WindowRef<FrArea> m_guildArea;
    WindowRef<FrArea> m_separator;
    WindowRef<FrEdit> m_guildInfo;
    const VDib* m_guildFrame = nullptr;

    UserInfoRecord m_record;
    std::vector<SpecialTrophyEntry> m_specialTrophies;
    std::vector<SpecialTrophyEntry> m_specialRows; ///< What the special list shows: the own list, or the copy.
    uint32_t m_guildPoints = 0;
    uint32_t m_contribution = 0;

    WindowRef<FrArea> m_level;
    WindowRef<FrButton> m_whisper;
    WindowRef<FrButton> m_ignore;
    WindowRef<FrArea> m_pet;
    WindowRef<FrEdit> m_comment;
    WindowRef<FrArea> m_nick;
    WindowRef<FrTextButton> m_category;
    WindowRef<FrStatic> m_listTitle;
    WindowRef<FrListBox> m_courseList;
    std::unique_ptr<DigitFont> m_digitFont;

    SkinBackdrop m_backdrop;
    std::unique_ptr<CAvatarView> m_modelView;
    std::unique_ptr<CharacterEquip> m_equipment;
};
