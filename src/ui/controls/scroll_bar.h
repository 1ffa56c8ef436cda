// The vertical bar that lists, edits and viewers attach to themselves. It counts its owner's items, keeps the row
// that is shown at the top, and lets the user move it by dragging, clicking or the wheel.
#pragma once

#include "ui/wnd.h"

class VDib;

class FrScrollBar : public FrWnd {
    DECLARE_CLASS(FrScrollBar, FrWnd);

public:
    FrScrollBar* AsScrollBar() override { return this; }
    enum class Side { Right, Left };

    /// A number of rows for ScrollUp and ScrollDown.
    static constexpr int kHalfPage = -1;

    /// `page` is the number of rows that the owner shows at once. The thumb is "vb1" to "vb3" of the image pack.
    void Create(FrManager& manager, FrWnd& owner, std::string_view imagePack, int page, int itemsPerRow,
                Side side = Side::Right);
    /// Also lays the bar out along its owner's edge.
    void SetRange(int page, int itemsPerRow, Side side = Side::Right);

    void AddCount();
    void RemoveCount();
    /// No items, and back at the top.
    void Clear();

    /// In rows; fractional only during a drag.
    float GetPos() const { return m_position; }
    /// The position to the nearest row.
    int GetTopRow() const { return static_cast<int>(m_position + 0.5f); }
    int GetPage() const { return m_page; }
    int GetRowCount() const;
    bool CanScroll() const { return m_page != 0 && m_page < GetRowCount(); }

    /// Leaves the thumb where it is.
    void SetPos(int row);
    /// Back to the top.
    void Reset();
    void ScrollToEnd();
    void ScrollUp(int rows);
    void ScrollDown(int rows);
    /// Snaps the position to a whole row, and sizes and places the thumb for it.
    void UpdateThumb();

    /// While on, a new item scrolls to the last page. Reaching the end turns it on, and leaving the end off.
    void SetFollowEnd(bool follow) { m_followEnd = follow; }
    /// Draws the thumb even when everything fits.
    void SetAlwaysShow(bool always) { m_alwaysShow = always; }

    void Draw() override;
    void Refresh() override { SetRange(m_page, m_itemsPerRow, m_side); }
    void OnMouseMove(Vec2 pointer) override;
    FrMouseResult OnLButtonDown(Vec2 pointer) override;
    FrMouseResult OnLButtonUp(Vec2 pointer) override;
    void OnMouseWheel(const FrInputState& input) override;

private:
    float GetLastPage() const;
    float GetCapsHeight() const;
    float GetThumbLength() const { return GetCapsHeight() + m_bodyLength; }
    float ResolveStep(int rows) const { return static_cast<float>(rows < 0 ? m_page / 2 : rows); }
    void MoveTo(float position, bool followEnd);
    /// Rounds a position between rows to the nearer, while there is anywhere to scroll to.
    void SnapToRow();
    /// Sizes and places the thumb for the count and the position, if either has changed since it last did.
    void LayOutThumb();
    void DrawThumb(float top, float bodyLength) const;

    int m_itemCount = 0;
    int m_itemsPerRow = 1;
    int m_page = 0;
    float m_position = 0.0f;
    bool m_followEnd = true;
    bool m_alwaysShow = false;
    Side m_side = Side::Right;

    const VDib* m_topCap = nullptr;
    const VDib* m_body = nullptr;
    const VDib* m_bottomCap = nullptr;
    float m_bodyLength = 0.0f;
    float m_thumbOffset = 0.0f;
    bool m_thumbStale = false; ///< the count has changed since the thumb was laid out
    float m_dragAnchor = 0.0f; ///< the pointer's y at the last drag step
};
