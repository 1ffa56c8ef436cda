/*
 * Looks up fixed tables by character serial: pose names to cycle through, and face pictures by
 * expression. The pose functions return spans over static arrays, so a caller may keep the result
 * without owning anything.
 */
#include "avatar/view/repertoire.h"

#include "base/encoding.h"

PoseCycle CharacterPoses(uint32_t characterSerial)
{
    static const char* const rest = "기본자세"_ko;
    static const char* const savedPar = "세이브파승리포즈"_ko;
    static const char* const first = "1등모션"_ko;
    static const char* const third = "3등모션"_ko;
    static const char* const dismayed = "타임오버벙커OB실망포즈"_ko;

    // These arrays must stay static, because the returned span only points into them. It takes its
    // length from the array, so cycles may differ in length: serial 5 has four poses and serial 6
    // has three.
    static const char* const kUsual[] = {rest, savedPar, first, third, dismayed};
    static const char* const kOfSerial4[] = {rest, first, savedPar, third, dismayed};
    static const char* const kOfSerial5[] = {rest, first, third, dismayed};
    static const char* const kOfSerial6[] = {rest, dismayed, first};
    switch (characterSerial) {
    case 4: return kOfSerial4;
    case 5: return kOfSerial5;
    case 6: return kOfSerial6;
    default: return kUsual;
    }
}

PoseCycle CaddiePoses()
{
    static const char* const kPoses[] = {"기본"_ko, "벙커"_ko, "재촉하기"_ko, "찬스"_ko, "홀인"_ko};
    return kPoses;
}

PoseCycle ClubSetPoses()
{
    static const char* const kPoses[] = {"default"};
    return kPoses;
}

std::string_view FaceImage(uint32_t characterSerial, int expression)
{
    // Happy, sad, angry, plain.
    static constexpr std::string_view kFaces[][kPlainFace + 1] = {
        {"m_skin_01-f03.png", "m_skin_01-f04.png", "m_skin_01-f12.png", "m_skin_01-reset.png"},
        {"F_Skin-f05.png", "F_Skin-f01.png", "F_Skin-f06.png", "F_Skin-reset.png"},
        {"A_Face-f02.png", "A_Face-f03.png", "A_Face-f05.png", "A_Face-reset.png"},
        {"C_Face-f03.png", "C_Face-f02.png", "C_Face-f04.png", "C_Face-reset.png"},
        {"D_Face-f07.png", "D_Face-f04.png", "D_Face-f05.png", "D_Face-reset.png"},
        {"E_def_f03.png", "E_def_f05.png", "E_def_f06.png", "E_def_reset.png"},
        {"G_Face-blink1.png", "G_Face-f03.png", "G_Face-f06.png", "G_Face-reset.PNG"},
    };
    // The rows stand in order of serial, 0 to 6, so a new character's row belongs at the end.
    // Serial 7 or expression -1 gives an empty name instead of reading outside the table.
    if (characterSerial >= std::size(kFaces) || expression < 0 || expression > kPlainFace)
        return {};
    // Serial 1 with expression 3 gives "F_Skin-reset.png".
    return kFaces[characterSerial][expression];
}
