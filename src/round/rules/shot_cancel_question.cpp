/*
 * Carries a question from `Ask` through `Opened` and the frames of `RunsOut` to `Take`, which
 * clears the pending mark, the clock and the form but leaves the item slot readable.
 */
#include "round/rules/shot_cancel_question.h"

#include <algorithm>

std::optional<uint32_t> ShotCancelQuestion::FindItem(std::span<const ItemTypeId> chosenItems)
{
    const auto item = std::ranges::find(chosenItems, kShotCancelItemId);
    if (item == chosenItems.end())
        return std::nullopt;
    return static_cast<uint32_t>(item - chosenItems.begin());
}

void ShotCancelQuestion::Ask(uint32_t itemSlot)
{
    *this = {};
    m_pending = true;
    m_itemSlot = itemSlot;
}

void ShotCancelQuestion::Opened(FrForm& form)
{
    m_form = &form;
    m_elapsed = 0;
}

bool ShotCancelQuestion::RunsOut(float seconds, float timeScale)
{
    // Scaled frame time is turned back into real time: 0.1 at scale 2 adds 0.05 s. A zero or
    // negative scale takes the frame undivided.
    m_elapsed += timeScale > 0 ? seconds / timeScale : seconds;
    return m_elapsed > kAnswerSeconds;
}

ShotCancelQuestion::Answer ShotCancelQuestion::Take(int result)
{
    constexpr int kYes = 1, kNo = 2;
    m_pending = false;
    m_elapsed = 0;
    m_form = nullptr;
    switch (result) {
    case kYes: return Answer::kUseItem;
    case kNo: return Answer::kKeepShot;
    default: return Answer::kNothing;
    }
}
