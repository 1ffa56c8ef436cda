/*
 * Feeds the figure compiler a small valid model with one mistake added, and expects a
 * VAppException whose text holds the right line number and the start of the message. Each case has
 * a temporary folder of its own, so no source is left over from the one before.
 */
#include "devkit/figures/figure_compiler.h"

#include "platform/exception.h"
#include "support/common/temp_folder.h"

#include <gtest/gtest.h>

TEST(FigureCompiler, NamesTheLineOfAMistake)
{
    const struct {
        const char* lines;
        const char* report;
    } cases[] = {
        {"  bone arm Arm 0 0 0 elbow", ":5: there is no bone \"elbow\""},
        {"  bone root Twin 0 0 0 root", ":5: another bone"},
        {"  colour #12345", ":5: a colour is"},
        {"  ball 0 0 0 1 1 1 shiny", ":5: \"shiny\" is not understood"},
        {"  tube\n    0 0 0 1", ":5: a tube needs"},
        {"  tube\n    0 0 0 1\n    0 0 0 2", ":7: the knot"},
        {"  motion m\n    0 dance", ":6: there is no pose \"dance\""},
        {"  motion m\n    3 rest", ":6: a motion begins"},
        {"  motion m\n    0 rest\n    0 rest", ":7: the frames"},
        {"  motion m\n    0 rest\n    9 face a.png", ":5: a motion ends"},
        {"model b.txt", ":5: this is not the name"},
        {"model b.pet", ":5: the model has no bone"},
    };
    for (const auto& c : cases) {
        const TempFolder folder;
        folder.Write("a.txt",
                     std::string("model a.pet\n  bone root Root 0 0 0\n  colour #ffffff\n  pose rest\n") + c.lines);
        try {
            CompileFigures(folder.Path());
            ADD_FAILURE() << c.lines << " was accepted";
        } catch (const VAppException& error) {
            EXPECT_NE(std::string(error.what()).find(c.report), std::string::npos) << error.what();
        }
    }
}
