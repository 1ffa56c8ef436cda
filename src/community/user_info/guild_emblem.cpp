/*
 * Draws a guild's emblem at its own size, or nothing when GetEmblem returns null.
 */
#include "community/user_info/guild_emblem.h"

#include "community/emblem_cache.h"
#include "ui/render/renderer.h"

void DrawGuildEmblem(FrRenderer& renderer, const GuildEmblem& guild, Vec2 topLeft)
{
    if (const VDib* emblem = GetEmblem(guild))
        renderer.DrawImageAt(emblem, topLeft);
}
