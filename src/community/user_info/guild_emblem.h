// The small picture of a guild beside a name.
#pragma once

#include "engine/core/draw2d/rect.h"
#include "gamedata/basics/user_basics.h"

class FrRenderer;

/// At its own size, with its top-left corner there; nothing while the picture is not at hand.
void DrawGuildEmblem(FrRenderer& renderer, const GuildEmblem& guild, Vec2 topLeft);
