// The 3D preview of the shop's and my room's pages. A worker builds the view of the chosen item off the main thread,
// while the main thread moves and draws the last one; a gauge comes up when a build keeps the player waiting. A newer
// request replaces the ones still waiting, so fast clicking builds only the running one and the last.
#pragma once

#include "avatar/avatar_view.h"
#include "gamedata/basics/item_id.h"
#include "platform/worker_thread.h"
#include "ui/controls/gauge_bar.h"
#include "ui/window_ref.h"

#include <functional>
#include <memory>

class PreviewStage : private IWorkerJob {
public:
    /// Makes the view of an item inside the area, on the worker and under the game lock: null for an item without a
    /// 3D view. It may also fill the page's texts.
    using Builder = std::function<std::unique_ptr<CAvatarView>(ItemTypeId item, const Rect& area)>;

    explicit PreviewStage(Builder build);
    /// Stops the worker.
    ~PreviewStage() override;

    /// The "pet" area, where the view goes. Without it a build does nothing.
    void BindArea(FrWnd& area) { m_area = &area; }
    /// The "pet_load" gauge: its range is set, and it stays hidden until a build keeps the player waiting.
    void BindGauge(FrGaugeBar& gauge);

    /// Queues a build of the item's view. False when the worker cannot take it.
    bool Show(ItemTypeId item);
    /// Every frame, first: moves the view while no build runs, else shows the gauge once a build has waited long.
    void Update(float dt, bool allowZoom);
    /// Draws the view, only while no build is waiting or running.
    void Render();
    /// Drops the builds still waiting, waits for the one that runs, and only then drops the view, as a page switch
    /// does.
    void Clear();

    bool IsBuilding() const { return m_worker.IsBusy(); }
    const CAvatarView* GetView() const { return m_view.get(); }
    /// For changes to the shown figure, which only the main thread makes while no build runs.
    CAvatarView* GetView() { return m_view.get(); }

private:
    void Run(const MessageArg& item, const MessageArg&) override;

    Builder m_build;
    CWorkerThread m_worker;
    WindowRef<FrWnd> m_area;
    WindowRef<FrGaugeBar> m_gauge;
    std::unique_ptr<CAvatarView> m_view;
};
