// The lobby's note of a new course record or of the grand slam ("FrNewRecordDlg", layout "new_record"): a title and
// the twelve courses' pictures, lit where the own best score is under par.
#pragma once

#include "ui/form.h"
#include "ui/window_ref.h"

#include <array>

class CGameInfo;
class FrArea;

class FrNewRecordDlg : public FrForm {
    DECLARE_CLASS(FrNewRecordDlg, FrForm);

public:
    static constexpr size_t kCourses = 12;
    static constexpr uint8_t kFirstGrandSlam = 16;
    static constexpr uint32_t kDimmed = 0x60000000;

    explicit FrNewRecordDlg(CGameInfo& game);

    /// The tint of course k's picture: full colour under par, dimmed otherwise and without a record.
    uint32_t CourseTint(size_t course) const;

private:
    void DrawCourse(size_t course);

    CGameInfo& m_game;
    std::array<WindowRef<FrArea>, kCourses> m_maps;
};
