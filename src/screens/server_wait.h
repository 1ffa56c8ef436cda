// Watches over a request to the server. A late answer brings up the wait box, and a very late one lets the player give
// up. The lobby and the rankings wait longer before the box than the shop and my room do.
#pragma once

#include "ui/form.h"
#include "ui/window_ref.h"

#include <functional>
#include <optional>

inline constexpr float kLobbyWaitSeconds = 3;
inline constexpr float kRankingWaitSeconds = 3;
inline constexpr float kShopWaitSeconds = 0.5f;
inline constexpr float kMyRoomWaitSeconds = 0.5f;

class ServerWait {
public:
    /// The box comes up `lateSeconds` after `Begin`, a child of `owner`; its cancel button runs `giveUp`.
    ServerWait(FrEventHandler& owner, float lateSeconds, std::function<void()> giveUp);

    /// A request is now with the server.
    void Begin() { m_seconds = 0.0f; }
    /// Its answer has come: the box closes.
    void End();
    void Update(float dt);

    /// From `Begin` until the answer, or until the player may give up.
    bool IsCounting() const { return m_seconds.has_value(); }

private:
    void OpenBox();
    void AllowCancel(bool allowed) const;

    FrEventHandler& m_owner;
    float m_lateSeconds;
    std::function<void()> m_giveUp;
    std::optional<float> m_seconds;
    WindowRef<FrForm> m_box;
};
