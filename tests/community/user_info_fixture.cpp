/*
 * Builds a small form layout as XML text with plain coloured pictures to go with it, then puts the
 * user Alice into a lobby with a connected game server. A test stores a record in the cache, shows
 * that user, and reads the form's controls back by name. The names in the layout are those that
 * the dialogs and the tests look up, so a change on one side needs the same change on the other.
 */
#include "user_info_fixture.h"

#include "base/format.h"
#include "devkit/formats/zip_writer.h"
#include "engine/core/images/image_writers.h"
#include "ui/controls/colour_codes.h"
#include "ui/controls/edit.h"

namespace {

// Takes a size but writes corners, because rect holds left, top, right and bottom: x 460 with
// width 230 gives a right edge of 690.
std::string Item(std::string_view type, std::string_view name, float x, float y, float width, float height,
                 std::string_view extra = {})
{
    return FormatText(R"(<item type="%s" name="%s" id="ART" rect="%g %g %g %g">%s</item>)", type, name, x, y, x + width,
                      y + height, extra);
}

std::string Button(std::string_view name, float x, float y, std::string_view push = "1")
{
    return Item("BUTTON", name, x, y, 0, 0,
                FormatText(R"(<param name="normal" var="button"/><param name="pushstyle" var="%s"/>)", push));
}

// Numbers the controls by row from 0: label "sg" with a count of 12 makes sg0 to sg11. Rows are 20
// apart from y 40, so row 2 lies at 80, and each value starts where its 40 wide label ends.
std::string Rows(std::string_view label, std::string_view value, int count, float x)
{
    std::string rows;
    for (int row = 0; row < count; ++row) {
        rows += Item("STATIC", FormatText("%s%d", label, row), x, 40.0f + 20 * row, 40, 16);
        rows += Item("EDIT", FormatText("%s%d", value, row), x + 40, 40.0f + 20 * row, 100, 16);
    }
    return rows;
}

std::string Layout()
{
    std::string form = R"(<element type="RESOURCE" name="ART" filename="art.bres"/>)"
                       R"(<element type="LAYOUT" name="PAGE"><base/></element>)"
                       R"(<element type="FORM" name="userinfo" size="700 520">)";
    float x = 10;
    for (const char* tab : {"general", "record", "total", "trophy", "guild"}) {
        form += Button(tab, x, 5, "3");
        x += 50;
    }
    form += Rows("sg", "eg", 12, 10) + Rows("sr", "er", 10, 160) + Rows("st", "et", 10, 310);
    form += Item("TEXTBUTTON", "tritypes", 460, 40, 230, 16, R"(<param name="center" var="no"/>)");
    form += Item("TEXTBUTTON", "category", 460, 60, 230, 16, R"(<param name="center" var="no"/>)");
    for (const char* list : {"trispecialbox", "trinormalbox", "scorelist"})
        form += Item("LISTBOX", list, 460, 80, 230, 200, R"(<param name="itemsize" var="230 82"/>)");
    form += Item("STATIC", "trinotrophy", 460, 290, 100, 16) + Item("STATIC", "list_title", 460, 310, 100, 16);
    form += Item("AREA", "myguild", 460, 330, 100, 40) + Item("AREA", "seperator", 460, 375, 100, 2);
    form += Item("EDIT", "myguild_info", 460, 380, 230, 60) + Item("EDIT", "comment", 0, 0, 100, 16);
    form += Item("AREA", "level", 10, 300, 40, 20) + Item("AREA", "pet", 60, 300, 120, 120);
    form += Item("AREA", "nick", 190, 300, 120, 20);
    form += Button("whisper", 10, 470) + Button("ignore", 60, 470) + Button("friend", 110, 470);
    form += Button("close", 160, 470) + "</element>";

    form += R"(<element type="FORM" name="addfriend" size="300 160">)" + Item("EDIT", "id", 10, 40, 150, 20) +
            Item("EDIT", "nick", 10, 70, 150, 20) + Item("STATIC", "message", 10, 100, 280, 16) +
            Button("check", 170, 40) + Button("ok", 10, 130) + "</element>";
    form += R"(<element type="FORM" name="friend_info" size="300 200">)";
    float y = 40;
    for (const char* line : {"id", "nick", "sex", "server", "channel"}) {
        form += Item("EDIT", line, 10, y, 150, 20);
        y += 24;
    }
    form += Button("whisper", 10, 170) + Button("ignore", 60, 170) + Button("close", 110, 170) + "</element>";
    return form;
}

std::vector<NamedBytes> Art()
{
    std::vector<NamedBytes> images;
    // The friend dialogs' tests tell i58 and i59 apart by image pointer, so each name needs an
    // image of its own.
    for (const char* name : {"button", "i58", "i59"})
        images.push_back(PackImage(name, 40, 20, 0xFF808080));
    for (const char* name : {"level_001", "level_005", "ladder_015"})
        images.push_back(PackImage(name, 40, 20, 0xFF00FF00));
    // The page of the course records' digits, as the PNG that stands in for a missing JPEG.
    return {{"art.bres", MakeZip(images)}, {"[font_wind.png", EncodePng(SolidImage(128, 64, kWhite))}};
}

} // namespace

UserInfoFixture::UserInfoFixture() : ui(Layout(), Art())
{
    // Drops messages left from the setup so far, so that a test's first take does not contain
    // them.
    TakeActorMessages();
    game.user.info.nickname = "Alice";
    game.user.info.userNumber = kOwnUser;
    server.Connect(Link::Game);
    tasks.SwitchTask("CLobbyTask");
    ui.Show("PAGE");
}

UserInfoFixture::~UserInfoFixture()
{
    // Closes the form while every member is still alive; they are destroyed only after this body,
    // manager first and ui last.
    manager.Close();
}

UserInfoCacheEntry UserInfoFixture::Entry(UserNumber user, std::string_view nickname)
{
    UserInfoCacheEntry entry;
    UserInfoRecord& record = entry.record;
    record.roomNumber = 0xFF;
    record.info.userNumber = user;
    record.info.loginName = FormatText("%s_id", nickname);
    record.info.nickname = nickname;
    record.info.guildName = "Eagles";
    record.info.guild = {3, 1};
    record.stats.level = 4;
    record.stats.experience = 12;
    // Every course record starts with a code that matches no course and without a best score, so
    // the entry shows no records by itself.
    for (CourseRecordEntry& course : record.courseRecords) {
        course.course = 0x7E; // no such course
        course.bestScore = kNoBestScore;
    }
    entry.guildPoints = 900;
    entry.contribution = 40;
    return entry;
}

// The entry is taken by value, so stamping and moving it leaves a caller's own copy unchanged.
void UserInfoFixture::Cache(UserInfoCacheEntry entry)
{
    entry.received = GetAppState().frameStamp;
    game.social.userCache.Store(std::move(entry));
}

FrUserInfoForm& UserInfoFixture::ShowCached(UserNumber user, std::string_view nickname)
{
    Cache(Entry(user, nickname));
    manager.Show(user);
    if (!Form())
        throw std::runtime_error("no form");
    ui.Settle();
    return *Form();
}

std::string UserInfoFixture::PlainText(std::string_view edit, int line)
{
    // The text is kept in a local string because rest is a view into it. TakeSegment shortens rest
    // until nothing is left, and only the text of each segment is joined.
    const std::string stored = Control<FrEdit>(edit).GetLineText(line);
    std::string plain;
    for (std::string_view rest = stored; !rest.empty();)
        plain += TakeSegment(rest).text;
    return plain;
}

void UserInfoFixture::Frame()
{
    // The manager goes first, so a form it reopens already takes part in this UI frame.
    manager.Reopen();
    ui.Frame();
}
