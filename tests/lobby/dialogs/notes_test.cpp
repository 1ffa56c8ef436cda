// Notes: the mail box after the log-in, its replies, and notes and memos to friends.
#include "gamedata/state/friend_list.h"
#include "lobby/room_list/channel_rig.h"
#include "platform/keys.h"
#include "ui/controls/edit.h"
#include "ui/controls/list_box.h"

#include <gtest/gtest.h>

namespace {

// The nickname is the login name plus an exclamation mark, so a test can tell which one the code
// used: "robin" is sent, "robin!" is shown.
MailEntry Note(std::string_view sender, std::string_view text)
{
    MailEntry note;
    note.senderLoginName = sender;
    note.senderNickname = FormatText("%s!", sender);
    note.text = text;
    note.sentAt = "12/29";
    return note;
}

// Gives the form in which texts stand in the expected packets: a length in two bytes, low byte
// first, then the characters. "robin" becomes 5, 0 and five letters. The high byte is fixed at 0,
// so the text may have 255 bytes at most.
Bytes Str(std::string_view text)
{
    Bytes bytes{static_cast<uint8_t>(text.size()), 0};
    bytes.insert(bytes.end(), text.begin(), text.end());
    return bytes;
}

Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

class Notes : public testing::Test, protected ChannelRig {
protected:
    // A right click on a row asks for the reply dialog. Whether it opens depends on the player's
    // Zel and on the note's replied mark, so the tests check for "note.note" themselves.
    void Answer(size_t row)
    {
        ClickRow("mailbox.note", row, MouseButton::kRight);
        Settle();
    }

    Notes()
    {
        // Exactly the price of one note, so the tests can reply without further setup.
        Game().user.stats.zel = 10;
        // The mail has to be in place before LM_MAIL_CHECK, because the check opens no box for an
        // empty list.
        Game().social.mail = {Note("robin", "hello"), Note("robin", "again")};
        TakeSent();
        TellLobby<LM_MAIL_CHECK>();
        Settle();
    }

    std::list<MailEntry>& Mail() { return Game().social.mail; }
};

TEST_F(Notes, EachNoteIsAnsweredOnceForItsPostage)
{
    ASSERT_TRUE(IsInSight("mailbox.note"));
    // One Zel short of the price: the refusal comes at the click, before a reply can be written.
    Game().user.stats.zel = 9;
    Answer(0);
    EXPECT_EQ(TakeNotice(), "A note costs 10 Zel.");
    EXPECT_FALSE(IsInSight("note.note"));

    Game().user.stats.zel = 10;
    Answer(0);
    ASSERT_TRUE(IsInSight("note.note"));
    EXPECT_EQ(TextOf("note.received"), "hello");
    EXPECT_EQ(TextOf("note.nick"), "robin!");
    Push("note.ok");
    EXPECT_EQ(TakeNotice(), "Please write something first.") << "an empty note is not sent";
    EXPECT_EQ(TakeRequests(), Sent());

    Click("note.note");
    Type("hi robin");
    // Both Enters arrive before the dialog has settled, so the second meets a reply that is
    // already on its way and must not send it again.
    Tap(Key::kEnter);
    Tap(Key::kEnter);
    Settle();
    // The note is addressed by the login name "robin", although the dialog shows the nickname
    // "robin!".
    EXPECT_EQ(TakeRequests(), (Sent{{ToGame::Friends, Concat({{14, 0}, Str("robin"), Str("hi robin"), {0}})}}))
        << "one note, one packet";
    EXPECT_EQ(Mail().front().replied, 1);

    Answer(0);
    EXPECT_FALSE(IsInSight("note.note")) << "answered already";
    Answer(1);
    Push("note.cancel");
    // Cancelling costs the note nothing: no packet goes out and the note stays unanswered, so it
    // can still get its reply.
    EXPECT_EQ(TakeRequests(), Sent());
    EXPECT_EQ(Mail().back().replied, 0);
}

TEST_F(Notes, TheBoxThrowsItsNotesAwayOnlyWhenTheAnswerIsYes)
{
    Push("mailbox.cancel");
    // Cancel only raises the question. The box and both notes have to survive a "no".
    Push("no");
    EXPECT_TRUE(IsInSight("mailbox.note"));
    EXPECT_EQ(Mail().size(), 2u);
    KeepPicture("mail_box");

    Push("mailbox.cancel");
    Push("yes");
    EXPECT_FALSE(IsInSight("mailbox.note"));
    EXPECT_TRUE(Mail().empty());
    TellLobby<LM_MAIL_CHECK>();
    Settle();
    EXPECT_FALSE(IsInSight("mailbox.note")) << "no mail, no box";
}

TEST_F(Notes, ANewMailboxWhileTheBoxIsOpenIsListedInPlaceOfTheOld)
{
    Game().user.stats.zel = 20;
    Answer(0);
    ASSERT_TRUE(IsInSight("note.note"));
    // The rows and the open reply point into the list that the packet replaces.
    ReceiveList(FromGame::Mailbox, Bytes{1}, std::vector{Note("tess", "new one")});
    // Drawing a frame makes the list and the dialog use their entries, which would show up here if
    // they still pointed at the replaced mail.
    Frame();
    EXPECT_FALSE(IsInSight("note.note")) << "the reply to a note that is gone";
    EXPECT_EQ(Find<FrListBox>("mailbox.note").GetItemCount(), 1);
    EXPECT_EQ(TakeRequests(), Sent());

    // Row 0 now has to lead to the new entry, not to the "hello" that stood there before.
    Answer(0);
    ASSERT_TRUE(IsInSight("note.note"));
    EXPECT_EQ(TextOf("note.received"), "new one");
}

TEST_F(Notes, FriendsGetNotesAndMemos)
{
    Push("mailbox.cancel");
    Push("yes");
    FriendRecord robin;
    robin.userNumber = 31;
    robin.loginName = "robin";
    robin.nickname = "Robin";
    robin.flags = FriendRecord::kAccepted;
    Game().social.friends.AddFriend(robin);
    TellLobby<LM_FRIENDS_REFRESH>();
    Push("friend_button");
    ClickRow("friend", 3);
    // Drops whatever opening the friend list has sent, so that the next check sees the note alone.
    TakeRequests();

    Push("note");
    EXPECT_EQ(TextOf("note.nick"), "Robin");
    EXPECT_FALSE(IsInSight("note.received")) << "a new note quotes nothing";
    Click("note.note");
    Type("see you");
    Push("note.ok");
    EXPECT_EQ(TakeRequests(), (Sent{{ToGame::Friends, Concat({{14, 0}, Str("robin"), Str("see you"), {0}})}}));

    Push("memo");
    Click("memo.memo");
    // Thirteen characters are typed and the first ten stay; the packet below carries the same ten.
    Type("0123456789ABC");
    EXPECT_EQ(TextOf("memo.memo"), "0123456789") << "ten bytes at most";
    Push("memo.ok");
    EXPECT_EQ(TakeRequests(), (Sent{{ToGame::Friends, Concat({{24, 0}, Str("robin"), Str("0123456789")})}}));
    // A memo confirmed without typing is not refused as an empty note is: it goes out with the
    // text "Friend".
    Push("memo");
    Push("memo.ok");
    EXPECT_EQ(TakeRequests(), (Sent{{ToGame::Friends, Concat({{24, 0}, Str("robin"), Str("Friend")})}}));
}

} // namespace
