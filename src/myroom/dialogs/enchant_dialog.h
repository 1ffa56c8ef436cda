// Raises or lowers one ability of the current character or club set by one upgrade level: it names the price, or the
// Zel that is missing, asks, sends the request and fills a gauge until the server's answer is shown.
#pragma once

#include "myroom/dialogs/gauged_request.h"
#include "ui/controls/area.h"
#include "ui/controls/button.h"
#include "ui/controls/edit.h"
#include "ui/controls/gauge_bar.h"
#include "ui/form.h"
#include "ui/window_ref.h"

#include <optional>
#include <string>

class CGameInfo;
class CWaveSoundTable;

/// What the dialog asks before a step, from the price and the balance.
struct EnchantQuestion {
    std::optional<uint32_t> price; ///< none: there is nothing to raise or lower
    bool affordable = false;
};

class FrEnchantDlg : public FrForm {
    DECLARE_CLASS(FrEnchantDlg, FrForm);

public:
    /// Its cues and music play on `sounds`, none without.
    FrEnchantDlg(CGameInfo& game, CWaveSoundTable* sounds);

    /// `mode` bit 0 the club set, bit 1 a lowering; `stat` 0 to 4. Once, right after the dialog is made.
    void SetTarget(uint8_t mode, uint8_t stat);
    /// The server's answer; it is shown when the gauge is full.
    void SetResult(uint8_t result) { m_result = result; }
    const EnchantQuestion& Question() const { return m_question; }

    void Update(float dt) override;

private:
    bool IsClubSet() const;
    bool IsDowngrade() const;
    const char* Verb() const;
    void Ask();
    void Send();
    void ShowOutcome();
    void SetLines(Rect place, std::initializer_list<std::string> lines);

    CGameInfo& m_game;
    CWaveSoundTable* m_sounds;
    GaugedRequest m_request;
    WindowRef<FrEdit> m_text;
    WindowRef<FrArea> m_title, m_base;
    uint8_t m_mode = 0;
    uint8_t m_stat = 0;
    uint32_t m_target = 0;
    EnchantQuestion m_question;
    bool m_sent = false;
    bool m_finished = false;
    uint8_t m_result = 0; ///< 0 until the answer comes
};
