// The round that the client plays now, for code that no round owns: the application's frame and options, the screen
// capture, the packets that arrive for whoever plays, and the effects that the game's effect manager keeps. The
// current task owns its document; this is that document when it is a round. Code that a round owns is handed its
// round and never asks here.
#pragma once

class RoundDocument;

/// Null without a task, or while the current task's document is no round.
RoundDocument* RunningRound();
