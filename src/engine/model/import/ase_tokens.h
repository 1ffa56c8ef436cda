// Reading an ASE scene text: items are keywords that begin with '*', blocks are braces, and values follow the keyword
// on its line. The reader works on the whole text in memory.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

/// The keywords that the reader knows, in the order of their codes.
inline constexpr std::array<std::string_view, 123> kAseKeywords = {
    "*3DSMAX_ASCIIEXPORT",
    "*COMMENT",
    "*SCENE",
    "*SCENE_FILENAME",
    "*SCENE_FIRSTFRAME",
    "*SCENE_LASTFRAME",
    "*SCENE_FRAMESPEED",
    "*SCENE_TICKSPERFRAME",
    "*SCENE_BACKGROUND_STATIC",
    "*SCENE_AMBIENT_STATIC",
    "*MATERIAL_LIST",
    "*MATERIAL_COUNT",
    "*MATERIAL",
    "*MATERIAL_NAME",
    "*MATERIAL_CLASS",
    "*MATERIAL_AMBIENT",
    "*MATERIAL_DIFFUSE",
    "*MATERIAL_SPECULAR",
    "*MATERIAL_SHINE",
    "*MATERIAL_SHINESTRENGTH",
    "*MATERIAL_TRANSPARENCY",
    "*MATERIAL_WIRESIZE",
    "*MATERIAL_SHADING",
    "*MATERIAL_XP_FALLOFF",
    "*MATERIAL_SELFILLUM",
    "*MATERIAL_FALLOFF",
    "*MATERIAL_SOFTEN",
    "*MATERIAL_XP_TYPE",
    "*MATERIAL_TWOSIDED",
    "*MAP_OPACITY",
    "*MAP_DIFFUSE",
    "*MAP_REFLECT",
    "*MAP_NAME",
    "*MAP_CLASS",
    "*MAP_SUBNO",
    "*MAP_AMOUNT",
    "*BITMAP",
    "*MAP_TYPE",
    "*UVW_U_OFFSET",
    "*UVW_V_OFFSET",
    "*UVW_U_TILING",
    "*UVW_V_TILING",
    "*UVW_ANGLE",
    "*UVW_BLUR",
    "*UVW_BLUR_OFFSET",
    "*UVW_NOUSE_AMT",
    "*UVW_NOISE_SIZE",
    "*UVW_NOISE_LEVEL",
    "*UVW_NOISE_PHASE",
    "*BITMAP_FILTER",
    "*GEOMOBJECT",
    "*NODE_NAME",
    "*NODE_TM",
    "*INHERIT_POS",
    "*INHERIT_ROT",
    "*INHERIT_SCL",
    "*TM_ROW0",
    "*TM_ROW1",
    "*TM_ROW2",
    "*TM_ROW3",
    "*TM_POS",
    "*TM_ROTAXIS",
    "*TM_ROTANGLE",
    "*TM_SCALE",
    "*TM_SCALEAXIS",
    "*TM_SCALEAXISANG",
    "*MESH",
    "*TIMEVALUE",
    "*MESH_NUMVERTEX",
    "*MESH_NUMFACES",
    "*MESH_VERTEX_LIST",
    "*MESH_VERTEX",
    "*MESH_PHYSIQUE_VERTEX_LIST",
    "*MESH_PHYSIQUE_VERTEX",
    "*MESH_FACE_LIST",
    "*MESH_FACE",
    "*MESH_NUMTVERTEX",
    "*MESH_TVERTLIST",
    "*MESH_TVERT",
    "*MESH_NUMTVFACES",
    "*MESH_TFACELIST",
    "*MESH_TFACE",
    "*MESH_NUMCVERTEX",
    "*MESH_NORMALS",
    "*MESH_FACENORMAL",
    "*MESH_VERTEXNORMAL",
    "*MESH_CVERTLIST",
    "*MESH_VERTCOL",
    "*PROP_MOTIONBLUR",
    "*PROP_CASTSHADOW",
    "*PROP_RECVSHADOW",
    "*MATERIAL_REF",
    "*NODE_PARENT",
    "*TM_ANIMATION",
    "*CONTROL_POS_LINEAR",
    "*CONTROL_POS_KEY",
    "*CONTROL_ROT_LINEAR",
    "*CONTROL_ROT_KEY",
    "*CONTROL_SCALE_LINEAR",
    "*CONTROL_SCALE_KEY",
    "*CONTROL_POS_BEZIER",
    "*CONTROL_BEZIER_POS_KEY",
    "*CONTROL_SCALE_BEZIER",
    "*CONTROL_BEZIER_SCALE_KEY",
    "*CONTROL_POS_TCB",
    "*CONTROL_TCB_POS_KEY",
    "*CONTROL_ROT_TCB",
    "*CONTROL_TCB_ROT_KEY",
    "*CONTROL_SCALE_TCB",
    "*CONTROL_TCB_SCALE_KEY",
    "*CONTROL_POS_TRACK",
    "*CONTROL_POS_SAMPLE",
    "*CONTROL_ROT_TRACK",
    "*CONTROL_ROT_SAMPLE",
    "*CONTROL_SCALE_TRACK",
    "*CONTROL_SCALE_SAMPLE",
    "*NUMSUBMTLS",
    "*SUBMATERIAL",
    "*HELPEROBJECT",
    "*CAMERAOBJECT",
    "*CAMERA_ANIMATION",
    "*CAMERA_SETTINGS",
    "*CAMERA_FOV",
};

/// A keyword's code, for the cases of a reader's switch.
consteval int AseCode(std::string_view keyword)
{
    for (size_t i = 0; i < kAseKeywords.size(); ++i)
        if (kAseKeywords[i] == keyword)
            return static_cast<int>(i);
    throw "not a keyword";
}

/// What ReadToken finds besides keywords.
namespace AseToken {
constexpr int kEnd = -1;
constexpr int kOpen = -2;
constexpr int kClose = -3;
constexpr int kUnknown = -4; ///< a word that is not a keyword, or an item that the reader is told to pass over
} // namespace AseToken

class AseStream {
public:
    static constexpr int kEndOfData = -1;

    explicit AseStream(std::string_view text) : m_text(text) {}

    bool AtEnd() const { return m_next >= m_text.size(); }
    /// The next byte, or kEndOfData.
    int Get() { return AtEnd() ? kEndOfData : static_cast<uint8_t>(m_text[m_next++]); }
    /// What Get would give, without taking it.
    int Peek() const { return AtEnd() ? kEndOfData : static_cast<uint8_t>(m_text[m_next]); }

    /// After blanks, the bytes up to a blank. The blank that ends it is left, unless it is a carriage return.
    std::string_view ReadWord();
    /// After blanks, a decimal number with a sign and a fraction; an exponent is not part of it. 0 when there is none,
    /// and then only the blanks are taken.
    float ReadFloat();
    int ReadInt();
    /// The text between the next two double quotes, cut to `limit` bytes.
    std::string ReadQuoted(size_t limit);
    /// The bytes up to the first one below 32, which is taken and not kept, and given in `ending`.
    std::string_view ReadLine(int& ending);

    /// The next item: a keyword's code or one of AseToken.
    int ReadToken();
    /// Passes over what follows an item that is not handled: usually the one blank after its word.
    void SkipItem();

private:
    void SkipBlanks();
    /// Takes the carriage return that ends a conversion, as the text's own reader did.
    void EndConversion();
    std::string_view TakeDigits();

    std::string_view m_text;
    size_t m_next = 0;
};
