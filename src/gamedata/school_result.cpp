/*
 * Writes the school registration, reads its answer and applies it to the own user, whose school
 * stays as it was after a refusal.
 */
#include "gamedata/school_result.h"

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "base/encoding.h"
#include "gamedata/game_info.h"

void SchoolRegisterPacket::Write(ByteWriter& out) const
{
    out.WriteU32(schoolId);
}

SchoolResult SchoolResult::Read(ByteReader& in)
{
    SchoolResult result;
    // Zero means success, and only then does an id follow to be read.
    result.changed = in.ReadU8() == 0;
    if (result.changed)
        result.schoolId = in.ReadU32();
    return result;
}

const char* ApplySchoolResult(CGameInfo& game, const SchoolResult& result)
{
    if (!result.changed)
        return "학교 변경에 실패하였습니다."_ko;
    game.user.info.schoolId = result.schoolId;
    return "학교가 변경되었습니다."_ko;
}
