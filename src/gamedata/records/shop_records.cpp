/*
 * Decodes the answer to a caddie rehire and turns its result byte into a notice.
 */
#include "gamedata/records/shop_records.h"

#include "base/encoding.h"

CaddieRehireAnswer CaddieRehireAnswer::Read(ByteReader& in)
{
    CaddieRehireAnswer answer;
    answer.result = in.ReadU8();
    // Only a result of 2 carries these fields; otherwise both stay 0.
    if (answer.result == kRehired)
        ReadFields(in, answer.serial, answer.zelLeft);
    return answer;
}

const char* CaddieRehireAnswer::Text() const
{
    constexpr uint8_t kLastResult = 6;
    switch (result) {
    case 1: return "\\c0xffff0000\\c고용기간이 아직 남아 있습니다."_ko;
    case kRehired: return "캐디를 \\c0xffff0000\\c한달간 \\c0xff000000\\c재고용 했습니다."_ko;
    case 4: return "\\c0xffff0000\\c금액이 부족합니다."_ko;
    // 0, 3, 5 and 6 share the failure notice; 7 and up give null.
    default: return result <= kLastResult ? "\\c0xffff0000\\c캐디 재고용에 실패했습니다."_ko : nullptr;
    }
}
