// Turns a finished quest's collected materials into its unique item: it names what is used up, checks that enough is
// collected, asks, sends the request and fills a gauge until the server's answer names what was made.
#pragma once

#include "gamedata/records/owned_records.h"
#include "gamedata/tables/shop_data.h"
#include "myroom/dialogs/gauged_request.h"
#include "ui/controls/area.h"
#include "ui/controls/button.h"
#include "ui/controls/edit.h"
#include "ui/controls/gauge_bar.h"
#include "ui/form.h"
#include "ui/window_ref.h"

#include <memory>

class CGameInfo;
class DigitFont;

class FrCompoundDlg : public FrForm {
    DECLARE_CLASS(FrCompoundDlg, FrForm);

public:
    explicit FrCompoundDlg(CGameInfo& game);
    ~FrCompoundDlg() override;

    /// Before opening.
    void SetItem(const QuestData& quest);
    /// The server's answer: nothing was made (`made` false), or the item.
    void SetResult(bool made, const OwnedItemRecord& item = {});
    bool CanCompound() const { return m_enough; }

    void Update(float dt) override;

private:
    void Send();
    void ShowOutcome();
    void DrawCount(FrArea& area);
    std::string MaterialName(bool questionMark) const;

    CGameInfo& m_game;
    QuestData m_quest;
    OwnedItemRecord m_obtained;
    WindowRef<FrArea> m_picture;
    GaugedRequest m_request;
    WindowRef<FrEdit> m_text;
    std::unique_ptr<DigitFont> m_digits;
    enum class Answer { None, Nothing, Made } m_answer = Answer::None;
    bool m_enough = false;
    bool m_sent = false;
    bool m_finished = false;
};
