// What the pages of users and of schools share: the title, the column headers and the list, which the task's
// messages empty and fill again when a page of the ranking arrives.
#pragma once

#include "ranking/ranking_main.h"
#include "ranking/ranking_messages.h"
#include "task/screen_piece.h"
#include "ui/controls/area.h"
#include "ui/controls/list_box.h"
#include "ui/controls/skin_frame.h"
#include "ui/window_ref.h"

template <RankingMessage Emptied, RankingMessage Arrived>
class RankListPage : public RankingPiece {
public:
    RankListPage(CRankingMain& main, std::string_view page) : RankingPiece(main), m_page(page)
    {
        auto on = main.AddEvents(this, page);
        on.Bind("frame", m_frame);
        on.Bind("title", m_title);
        on.Bind("record_tab", m_recordTab);
    }

    void OnMessage(const ActorMessage& message) override
    {
        if (!IsShown())
            return;
        if (message.code == Emptied && m_list) {
            m_list->Clear();
        } else if (message.code == Arrived) {
            const auto [category, total] = Unpack<Arrived>(message);
            Fill();
            ShowTitle(category, total);
        }
    }

protected:
    bool IsShown() const { return m_main.GetPage() == m_page; }
    virtual void Fill() = 0;
    virtual void ShowTitle(uint32_t category, uint32_t total) = 0;

    std::string_view m_page;
    WindowRef<FrFrame> m_frame;
    WindowRef<FrArea> m_title;
    WindowRef<FrArea> m_recordTab;
    WindowRef<FrListBox> m_list;
};
