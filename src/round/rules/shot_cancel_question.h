// The shot-cancel question. In the thirty-player modes a ball lost in a penalty area may be taken back with the
// shot-cancel item: a player who has it among the chosen items is asked, for ten seconds of real time whatever the
// round's time scale, whether to use it. Yes uses the item and awaits the server; no, or no answer in time, ends the
// shot where it lies. The rule opens the question's form and does what the answer asks.
#pragma once

#include "gamedata/basics/item_id.h"

#include <cstdint>
#include <optional>
#include <span>

class FrForm;

class ShotCancelQuestion {
public:
    static constexpr float kAnswerSeconds = 10.0f;

    /// What an answer asks the rule to do.
    enum class Answer : uint8_t {
        kNothing,  ///< The form was closed by something else than the player.
        kUseItem,  ///< Use the item of `ItemSlot` and await the server's taking back.
        kKeepShot, ///< Report the shot's end as it is.
    };

    /// The slot of the shot-cancel item among the chosen items; none without one.
    static std::optional<uint32_t> FindItem(std::span<const ItemTypeId> chosenItems);

    /// A struck shot asks nothing until it is lost.
    void Reset() { *this = {}; }
    /// The question is to be asked, for the item in that slot.
    void Ask(uint32_t itemSlot);
    bool Pending() const { return m_pending; }
    /// The form that asks it is open, and the answer's time starts. Not owned: the desktop closes it.
    void Opened(FrForm& form);
    FrForm* Form() const { return m_form; }
    /// A frame of `seconds` at the round's `timeScale` while the form is open. True once the answer's time has run
    /// out, which the rule answers by closing the form as a no.
    bool RunsOut(float seconds, float timeScale);
    /// The form's result (`FrResult`: 1 yes, 2 no, 0 closed otherwise) ends the question.
    Answer Take(int result);
    uint32_t ItemSlot() const { return m_itemSlot; }

private:
    bool m_pending = false;
    float m_elapsed = 0; ///< Real seconds since the form opened.
    uint32_t m_itemSlot = 0;
    FrForm* m_form = nullptr;
};
