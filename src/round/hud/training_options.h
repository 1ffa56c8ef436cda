// The practice round's options: the course, the weather, the wind's direction and strength. The HUD opens it; its OK
// reloads the round on a changed course and applies the weather.
#pragma once

#include "round/sim/round_world.h"
#include "ui/events/ref.h"
#include "ui/form.h"

#include <cstdint>

class CGameInfo;
class FrButton;
class FrEdit;

class FrTrainingOptionDlg : public FrForm, private HeldRound {
    DECLARE_CLASS(FrTrainingOptionDlg, FrForm);

public:
    static constexpr int kMostDirection = 360;
    static constexpr int kMostIntensity = 9;

    /// The course starts as the round's, so that OK alone changes nothing but the weather.
    /// Shows and changes `round`'s course, weather and wind.
    FrTrainingOptionDlg(RoundDocument& round, CGameInfo* game);
    ~FrTrainingOptionDlg() override;

    /// Opens the form "training" of the round's layout as a child of the owner: ESC cancels, ENTER confirms, and it
    /// takes no hold of the screen. Null when the layout has no such form.
    static FrTrainingOptionDlg* Open(FrEventHandler* owner, RoundDocument& round, CGameInfo* game,
                                     FrCloseCallback onClose = nullptr);

    uint8_t course = 0;
    uint8_t weather = 0;   ///< 0 fine, 1, 2 rain, 3 snow.
    int32_t direction = 0; ///< Degrees, a multiple of 10.
    int32_t intensity = 0;
    bool editable = false; ///< Nothing sets it: the arrows stay disabled.

    void OnMapPrev();
    void OnMapNext();
    void OnWeatherPrev();
    void OnWeatherNext();
    void OnDirectionPrev();
    void OnDirectionNext();
    void OnIntensityPrev();
    void OnIntensityNext();
    bool OnOK() override;

    enum ArrowButton : int {
        kMapPrev,
        kMapNext,
        kWeatherPrev,
        kWeatherNext,
        kDirectionPrev,
        kDirectionNext,
        kIntensityPrev,
        kIntensityNext
    };
    /// The line that an edit shows; empty without the edit.
    std::string Text(std::string_view edit) const;
    /// Null when the layout lacks it.
    FrButton* Arrow(ArrowButton which) const;

private:
    static void SetUpArrow(FrButton& button, bool enabled);
    /// To the next or previous course of the data tables' list.
    void StepCourse(bool forward);
    void WriteCourse();
    void WriteWeather();
    void WriteDirection();
    void WriteIntensity();

    CGameInfo* m_game; ///< Null without one.
    FrRef<FrEdit> m_mapText;
    FrRef<FrButton> m_mapPrev;
    FrRef<FrButton> m_mapNext;
    FrRef<FrEdit> m_weatherText;
    FrRef<FrButton> m_weatherPrev;
    FrRef<FrButton> m_weatherNext;
    FrRef<FrEdit> m_directionText;
    FrRef<FrButton> m_directionPrev;
    FrRef<FrButton> m_directionNext;
    FrRef<FrEdit> m_intensityText;
    FrRef<FrButton> m_intensityPrev;
    FrRef<FrButton> m_intensityNext;
};
