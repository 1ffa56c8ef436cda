// The game's keys.
#pragma once

class CInputMap;

/// Binds every action, and leaves the developer's keys disabled.
void SetupKeyBindings(CInputMap& input);
