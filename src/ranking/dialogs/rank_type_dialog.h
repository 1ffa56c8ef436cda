// The forms "rank_type", "map_rank_type" and "srank_type": rows of marks from which the player picks the category of a
// ranking and, for schools, the kind of school. Only the chosen button of a row shows; its always-visible twin
// ("button1_s") takes the clicks with it.
#pragma once

#include "ui/form.h"
#include "ui/window_ref.h"

#include <array>

class FrButton;

class FrRankTypeDlg : public FrForm {
    DECLARE_CLASS(FrRankTypeDlg, FrForm);

public:
    static constexpr size_t kCategories = 5;
    static constexpr size_t kKinds = 6; ///< the last has no button

    FrRankTypeDlg();
    ~FrRankTypeDlg() override;

    void SelectCategory(int index);
    void SelectKind(int index);
    int GetCategory() const { return m_category; }
    int GetSchoolKind() const { return m_schoolKind; }

private:
    template <size_t N>
    static void Mark(const std::array<WindowRef<FrButton>, N>& buttons, int index, bool shown);

    int m_category = 0;
    int m_schoolKind = 0;
    std::array<WindowRef<FrButton>, kCategories> m_categoryButtons;
    std::array<WindowRef<FrButton>, kKinds> m_kindButtons;
};
