#include "community/user_info/guild_emblem.h"

void DrawGuildEmblem(FrRenderer& /*renderer*/, const GuildEmblem& /*guild*/, Vec2 /*topLeft*/)
{
    // TODO(community): the emblem cache's picture of the guild and its version.
}
