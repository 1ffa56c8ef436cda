// What the ranking task makes of the ranking server's pages and of the answer to a school registration: it keeps the
// rows in the ranking lists and tells "Ranking".
#pragma once

class ByteReader;
class CGameInfo;
struct RankSchoolPagePacket;
struct RankUserPagePacket;

/// Each reads the packet after its id, and changes nothing when it is short or wild.
void OnUserRankPage(const CGameInfo& game, ByteReader& in);
void OnSchoolRankPage(ByteReader& in);
void OnRankClose();
void OnSchoolRegistered(CGameInfo& game, ByteReader& in);

/// Kept apart for the tests: what a page that has been read does.
void TakeUserRankPage(const CGameInfo& game, RankUserPagePacket page);
void TakeSchoolRankPage(RankSchoolPagePacket page);
