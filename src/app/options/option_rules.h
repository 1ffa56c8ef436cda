// The ranges of the options, and what becomes of a stored value that lies outside its own.
#pragma once

#include <string>
#include <string_view>

struct DesktopInfo;
struct OptionValues;

float ClampVolume(float volume);
float ClampMouseSensitivity(float sensitivity);
int ClampQuality(int quality);
int ClampSpeakerType(int type);

/// The text, or a request to fill the macro in when it is blank.
std::string MacroOrPrompt(std::string_view text);

/// Corrects the values as they came from the registry.
void ApplyLoadRules(OptionValues& values, const DesktopInfo& desktop);

/// The plainest picture, in a centred window: for a machine on which the stored values do not work.
void ApplySafeValues(OptionValues& values, const DesktopInfo& desktop);
