/*
 * Turns bracketed names in a text into pictures. Scan cuts the text into pieces, and the two
 * callbacks it is given either add up widths or draw at a moving pen. The list and the common
 * sheet are read at the first query or drawn cell after LoadEmoticons has set m_wanted. An
 * emoticon's index in the list also picks its cell in the common sheet, which DrawCell falls back
 * on when the emoticon has no frame of its own to draw.
 */
#include "ui/render/emoticon_renderer.h"

#include "base/text.h"
#include "base/text_tokenizer.h"
#include "engine/core/draw2d/sprite.h"
#include "engine/core/resources/resource_manager.h"
#include "engine/core/text/local_text.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "ui/layout/xml.h"
#include "ui/render/renderer.h"

#include <utility>

namespace {

constexpr std::string_view kListFile = "Emoticon.xml";
constexpr std::string_view kCommonSheet = "Emoticon.tga";
constexpr int kCellsPerRow = 9;
constexpr int kCellsPerSheet = 90;
constexpr std::string_view kMirrorMark = "-";
constexpr uint64_t kMsPerSecond = 1000;

// Filled at the first Scan and kept from then on, so the brackets stay as they were translated at
// that moment. The views own nothing: the translated strings must live as long as they do.
struct Brackets {
    std::string_view opener = GetLocalText("(");
    std::string_view closer = GetLocalText(")");
    std::string_view both = std::string_view(GetLocalText("()")).substr(0, 2);
};

/// A text is measured for its emoticons long before one is drawn, if ever: the sheet's texture waits for that.
std::unique_ptr<VSprite> LoadSheet(std::string_view name)
{
    return Resources().CreateSpriteWhenDrawn(FormatText("%s?icons.bres", name));
}

bool IsCalled(const FrEmoticon& emoticon, std::string_view code)
{
    for (const std::string_view name : {emoticon.name.c_str(), emoticon.alias.c_str(), emoticon.alias2.c_str()}) {
        // An emoticon without an alias has an empty string there. It is skipped, or the empty code
        // of "()" could match it.
        if (!name.empty() && EqualsNoCase(code, GetLocalText(name)))
            return true;
    }
    return false;
}

} // namespace

FrEmoticonRenderer::FrEmoticonRenderer(FrRenderer& renderer) : m_renderer(renderer) {}
FrEmoticonRenderer::~FrEmoticonRenderer() = default;

void FrEmoticonRenderer::ReadWhenWanted()
{
    // The flag falls before the reading starts, so a missing file is not tried again for every
    // text; only another LoadEmoticons asks for it anew.
    if (!std::exchange(m_wanted, false))
        return;
    // The result is not needed: without a list, DrawCell can still draw from the common sheet by
    // index.
    Load(kListFile);
    if (!m_sheet)
        m_sheet = LoadSheet(kCommonSheet);
    // SetClipRect may have been called before there were sheets to clip.
    ClipSheets();
}

bool FrEmoticonRenderer::Load(std::string_view fileName)
{
    // A filled list stays as it is, whatever file is named. After a failure it is still empty, so
    // a later call reads again.
    if (!m_emoticons.empty())
        return true;
    const auto document = LoadXmlFile(fileName);
    if (!document)
        return false;
    const pugi::xml_node root = document->Child("emoticon");
    if (!root) {
        Log("%s: there is no <emoticon> element", fileName);
        return false;
    }
    m_fps = IntAttribute(root, "fps");
    for (const pugi::xml_node definition : ElementsFrom(root, "def"))
        m_emoticons.push_back(ReadEmoticon(definition));
    return true;
}

FrEmoticon FrEmoticonRenderer::ReadEmoticon(pugi::xml_node definition)
{
    FrEmoticon emoticon;
    emoticon.name = TextAttribute(definition, "name");
    emoticon.alias = TextAttribute(definition, "alias");
    emoticon.alias2 = TextAttribute(definition, "alias2");
    if (const pugi::xml_node animation = definition.child("anim")) {
        const std::string sheetName(TextAttribute(animation, "res"));
        // Emoticons that name the same sheet share one sprite. The map owns it and the emoticon
        // holds a bare pointer, so an entry must not be removed or replaced while the list is in
        // use.
        if (!m_animationSheets.contains(sheetName))
            m_animationSheets[sheetName] = LoadSheet(sheetName);
        emoticon.animationSheet = m_animationSheets[sheetName].get();
        emoticon.frames = IntsAttribute(animation, "frame");
    }
    return emoticon;
}

int FrEmoticonRenderer::GetCount()
{
    ReadWhenWanted();
    return static_cast<int>(m_emoticons.size());
}

int FrEmoticonRenderer::GetFramesPerSecond()
{
    ReadWhenWanted();
    return m_fps;
}

std::string_view FrEmoticonRenderer::GetName(int index)
{
    // GetCount has to run before the list is indexed, because it may be the call that fills it.
    return index >= 0 && index < GetCount() ? GetLocalText(m_emoticons[index].name.c_str()) : "";
}

int FrEmoticonRenderer::FindEmoticon(std::string_view code)
{
    for (int index = 0; index < GetCount(); ++index) {
        const FrEmoticon& emoticon = m_emoticons[index];
        // The first match in list order wins, with or without the mark: "-smile" finds the
        // emoticon called "smile". Scan works out the mirroring separately.
        if (IsCalled(emoticon, code) || (code.starts_with(kMirrorMark) && IsCalled(emoticon, code.substr(1))))
            return index;
    }
    return kNoEmoticon;
}

namespace {

/// Cell `number` of a sheet whose rows hold `perRow` cells, in texture units, turned left for right when mirrored.
std::optional<Rect> CellOf(const VSprite& sheet, int number, int perRow, bool mirrored)
{
    // The size of the image is the divisor for texture units and perRow the divisor below, so none
    // of them may be zero.
    if (sheet.ImageWidth() == 0 || sheet.ImageHeight() == 0 || number < 0 || perRow <= 0)
        return std::nullopt;
    // Cell 20 in rows of 9 is column 2 of row 2, so its corner lies at pixel 52, 48.
    const auto column = static_cast<float>(number % perRow);
    const auto row = static_cast<float>(number / perRow);
    Rect cell = TexturePart<float>(column * FrEmoticonRenderer::kCellWidth, row * FrEmoticonRenderer::kCellHeight,
                                   FrEmoticonRenderer::kCellWidth, FrEmoticonRenderer::kCellHeight,
                                   static_cast<float>(sheet.ImageWidth()), static_cast<float>(sheet.ImageHeight()));
    // Starting at the right edge with a negative width runs the texture backwards: 0.25 to 0.375
    // becomes 0.375 to 0.25.
    if (mirrored)
        cell = {cell.Right(), cell.y, -cell.width, cell.height};
    return cell;
}

} // namespace

bool FrEmoticonRenderer::DrawCell(int index, const Rect& destination, bool mirrored)
{
    ReadWhenWanted();
    if (index < 0)
        return false;
    // An index past the end of the list is no error; it goes on to the common sheet.
    if (index < std::ssize(m_emoticons) && DrawFrame(m_emoticons[index], destination, mirrored))
        return true;
    if (!m_sheet)
        return false;
    // The index wraps at the sheet's 90 cells, so 95 draws cell 5.
    const std::optional<Rect> cell = CellOf(*m_sheet, index % kCellsPerSheet, kCellsPerRow, mirrored);
    if (!cell)
        return false;
    m_sheet->Draw(m_renderer.GetView(), *cell, destination);
    return true;
}

bool FrEmoticonRenderer::DrawFrame(const FrEmoticon& emoticon, const Rect& destination, bool mirrored)
{
    VSprite* sheet = emoticon.animationSheet;
    if (!m_animationStart || !sheet || emoticon.frames.empty() || m_fps <= 0)
        return false;
    // The product is taken in 64 bits, since at 10 frames per second 32 bits would overflow after
    // about five days. 1250 ms at that rate are 12 steps, and with four frames 12 % 4 starts the
    // cycle again at the first.
    const uint64_t steps = uint64_t{Clock::NowMs() - *m_animationStart} * static_cast<uint64_t>(m_fps) / kMsPerSecond;
    const int frame = emoticon.frames[steps % emoticon.frames.size()];
    // An animation sheet has as many cells to a row as its width holds.
    const int perRow = static_cast<int>(static_cast<float>(sheet->ImageWidth()) / kCellWidth);
    // A negative frame number, or a sheet narrower than one cell, gives no cell, and the caller
    // then uses the common sheet.
    const std::optional<Rect> cell = CellOf(*sheet, frame, perRow, mirrored);
    if (!cell)
        return false;
    sheet->Draw(m_renderer.GetView(), *cell, destination);
    return true;
}

void FrEmoticonRenderer::DrawEmoticonAt(int index, Vec2 topLeft, bool mirrored)
{
    DrawCell(index, {topLeft.x, topLeft.y, kCellWidth, kCellHeight}, mirrored);
}

/// Cuts a text into plain pieces and emoticons. Brackets that enclose no known name stay plain text. A stray is the
/// text between an opening bracket and another one.
template <class OnText, class OnEmoticon>
void FrEmoticonRenderer::Scan(std::string_view text, bool translateStrays, OnText onText, OnEmoticon onEmoticon)
{
    // For "Hi (smile)!" the outer loop passes on "Hi ", the inner one reads "smile" up to the
    // closing bracket, and the next round passes on "!" and returns.
    static const Brackets brackets;
    CTextTokenizer tokens(text);
    std::string_view token;
    while (!tokens.AtEnd()) {
        const bool opened = tokens.NextToken(token, brackets.opener.substr(0, 1));
        onText(token);
        if (!opened)
            return;

        bool closed = false;
        while (tokens.NextToken(token, brackets.both)) {
            // NextToken stops at either bracket, so the text up to the current position tells
            // which one it was.
            closed = text.substr(0, tokens.Position()).ends_with(brackets.closer);
            if (closed)
                break;
            // Another opening bracket came first, so the text before it is a stray. In "(a(smile)"
            // the pieces "(" and "a" go out here, and "smile" still gets its chance.
            onText(brackets.opener);
            onText(translateStrays && !token.empty() ? GetLocalText(token) : token);
        }

        if (const int index = closed ? FindEmoticon(token) : kNoEmoticon; index != kNoEmoticon) {
            onEmoticon(index, Contains(token, kMirrorMark));
            continue;
        }
        // An unknown name, or a bracket that is never closed, goes out as it was written. The
        // closing bracket is added only if there was one.
        onText(brackets.opener);
        onText(token);
        if (closed)
            onText(brackets.closer);
    }
}

float FrEmoticonRenderer::GetTextWidth(std::string_view text)
{
    float width = 0.0f;
    Scan(
        text, false, [&](std::string_view piece) { width += m_renderer.GetTextWidth(piece); },
        [&](int, bool) { width += kCellWidth; });
    return width;
}

float FrEmoticonRenderer::DrawText(Vec2 position, FrAlign align, std::string_view text, uint32_t alpha)
{
    // The new colours stay in the renderer after the call.
    m_renderer.SetColors(WithAlpha(m_renderer.GetTextColor(), AlphaOf(alpha)),
                         WithAlpha(m_renderer.GetShadowColor(), AlphaOf(alpha)));
    return DrawInCurrentColors(position, align, text);
}

float FrEmoticonRenderer::DrawInCurrentColors(Vec2 position, FrAlign align, std::string_view text)
{
    if (align == FrAlign::Centre)
        position.x -= 0.5f * GetTextWidth(text);
    else if (align == FrAlign::Right)
        position.x -= GetTextWidth(text);

    // A picture stands on the bottom of the line.
    const float pictureTop = position.y + static_cast<float>(m_renderer.GetFontHeight()) - kCellHeight;
    Vec2 pen = position;
    // The start has already been moved for the alignment, so the pieces are drawn from the left,
    // one after the other.
    const auto drawPiece = [&](std::string_view piece) { pen.x += m_renderer.DrawText(pen, FrAlign::Left, piece); };
    const auto drawPicture = [&](int index, bool mirrored) {
        DrawEmoticonAt(index, {pen.x, pictureTop}, mirrored);
        pen.x += kCellWidth;
    };
    Scan(text, true, drawPiece, drawPicture);
    return pen.x - position.x;
}

void FrEmoticonRenderer::SetClipRect(const Rect* clip)
{
    m_renderer.SetClipRect(clip);
    // Kept as a copy for the sheets that are loaded later.
    m_clip = clip ? std::optional(*clip) : std::nullopt;
    ClipSheets();
}

void FrEmoticonRenderer::ClipSheets()
{
    const Rect* clip = m_clip ? &*m_clip : nullptr;
    if (m_sheet)
        VSetClipRect(*m_sheet, clip);
    for (const auto& named : m_animationSheets) {
        if (named.second)
            VSetClipRect(*named.second, clip);
    }
}
