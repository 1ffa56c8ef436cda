// What a player reads on a rig's screen, without the colour codes that the texts carry.
#pragma once

#include "ui/controls/edit.h"

#include <string>
#include <vector>

class UiRig;

/// The edit's lines, trimmed and joined by single spaces, without colour codes.
std::string PlainTextOf(const FrEdit& edit);
/// The message of the topmost notice, which is closed by this and the rig settled; empty without one.
std::string TakeNotice(UiRig& rig);
/// The files that were asked for and not found, and the texts that have no translation, in UTF-8.
std::vector<std::string> MissingContent();
