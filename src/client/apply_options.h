// The options' effects on what lies above them: the screens, the game state and the server.
#pragma once

class CGameInfo;
struct OptionChanges;
struct RuntimeOptions;

/// Takes what `COptions::ApplyPending` answered.
void FollowOptionChanges(const OptionChanges& changes);

/// Sets up the room for a practice round. Does nothing while the game server runs the rooms.
void ApplyTrainingRoom(CGameInfo& game, const RuntimeOptions& options);
