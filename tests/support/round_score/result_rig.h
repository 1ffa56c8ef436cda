// The lobby's layout file on the sample content, with the game data of a user back from a round: what the tests of
// the lobby's result windows share.
#pragma once

#include "gamedata/game_info.h"
#include "gamedata/tables/golf_data.h"
#include "support/gamedata/game_data_rig.h"
#include "support/sample/sample_game.h"
#include "support/ui/ui_rig.h"

#include <stdexcept>
#include <string>

/// The sample tables with the courses from 4 on, named after the sample content's course pictures, and the first
/// match with the sample content's cups.
inline DataArchiveWriter ResultTables()
{
    DataArchiveWriter tables = SampleTables();
    const char* const stems[] = {"maple", "frost", "lake", "canyon", "ember", "starlight", "garden", "meadow"};
    for (uint8_t number = 4; number < 12; ++number) {
        CourseData& course = tables.Add<CourseData>(CourseId(number), FormatText("Course %d", number));
        course.fileStem = stems[number - 4];
        course.icon = FormatText("map_%s", stems[number - 4]);
    }
    MatchData& club = tables.Add<MatchData>(TrophyMatchId(0), "Club 6");
    club.trophyNames[0] = "cup_00_gold";
    club.trophyNames[1] = "cup_00_silver";
    club.trophyNames[2] = "cup_00_bronze";
    return tables;
}

class ResultRig : public UiRig {
public:
    static constexpr uint8_t kStageCourse = 11; ///< Its stem is "meadow".

    ResultRig()
    {
        UseSampleContent(Folder());
        if (!Root().LoadLayout("lobby.xml", true))
            throw std::runtime_error("no lobby.xml");
    }
    ~ResultRig() override { Root().ReleaseManager(); }

    CGameInfo& Game() { return data.game; }

    /// Makes the form by its class name from the layout form of that name, and opens it at the middle.
    template <class Form>
    Form* Open(std::string_view layout)
    {
        Form* form = CreateDialog<Form>(nullptr, layout, data.game);
        if (form) {
            form->Open(nullptr, FrOpen::kModeless);
            Wait(0.3f); // the opening zoom
        }
        return form;
    }

    GameDataRig data{ResultTables()};
};
