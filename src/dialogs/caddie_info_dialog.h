// The information of one owned caddie: portrait, name, level, contract and decoration. A contract caddie on vacation
// can be hired again for its fee from here; the answer comes back to the open form through SetMode.
#pragma once

#include "gamedata/records/owned_records.h"
#include "ui/form.h"
#include "ui/window_ref.h"

class CGameInfo;
class FrArea;
class FrButton;
class FrEdit;

/// The re-hire answer that brings the caddie back for 30 days.
constexpr int kCaddieRehired = 2;

class FrCaddieInfoDlg : public FrForm {
    DECLARE_CLASS(FrCaddieInfoDlg, FrForm);

public:
    static constexpr std::string_view kLayoutName = "caddie_info";

    explicit FrCaddieInfoDlg(CGameInfo& game);

    /// Call it before opening.
    void SetCaddie(const OwnedCaddieRecord& caddie) { m_caddie = caddie; }
    const OwnedCaddieRecord& GetCaddie() const { return m_caddie; }
    /// The server's answer to the re-hire.
    void SetMode(int result);

protected:
    void OnOpen() override;

private:
    const CaddieData* Record() const;
    std::string DescribeCaddie(const CaddieData& caddie) const;
    void HideActions();
    void OnSignup();
    bool OnContractAnswer(FrResult result);
    void EnableAnswers();

    CGameInfo& m_game;
    OwnedCaddieRecord m_caddie;
    WindowRef<FrArea> m_portrait;
    WindowRef<FrWnd> m_vacation;
    WindowRef<FrWnd> m_limit;
    WindowRef<FrEdit> m_name;
    WindowRef<FrWnd> m_contract;
    WindowRef<FrWnd> m_fee;
    WindowRef<FrWnd> m_signup;
    WindowRef<FrWnd> m_ok;
    WindowRef<FrWnd> m_cancel;
    WindowRef<FrForm> m_contractForm;
};

/// Opens the caddie's information under `owner`, unless a form of it is already on the desktop. Null when none opens.
FrCaddieInfoDlg* OpenCaddieInfo(CGameInfo& game, FrEventHandler* owner, const OwnedCaddieRecord& caddie);
