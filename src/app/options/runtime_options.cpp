/*
 * Forces the run-time settings into their ranges and turns the shot-time code into milliseconds.
 */
#include "app/options/runtime_options.h"

#include <algorithm>

namespace {

/// The widths that a movie can have besides the usual one. All are 4:3.
constexpr int kMediumCaptureWidth = 640;
constexpr int kLargeCaptureWidth = 800;

constexpr int kHoleCount = 18;
constexpr int kLastGameMode = 10;
constexpr int kMaxSpareValue = 4;

constexpr int kUsualShotTimeCode = 1;
constexpr int kUsualShotTimeMs = 40000;
constexpr int kMsPerSecond = 1000;

} // namespace

void RuntimeOptions::Clamp()
{
    captureFormat = std::clamp<int>(captureFormat, kCaptureJpeg, kCaptureVideo);
    // A width of 500, for instance, falls back to the default of 320.
    if (captureWidth != kMediumCaptureWidth && captureWidth != kLargeCaptureWidth)
        captureWidth = RuntimeOptions{}.captureWidth;
    // Follows the corrected width, so a height set by hand is overwritten: 800 gives 600.
    captureHeight = captureWidth * 3 / 4;
    captureRate = std::max(captureRate, 1);

    startMode = std::clamp<int>(startMode, kStartAtLogin, kStartInShop);
    playMode = std::clamp<int>(playMode, kPlayNormal, kPlayBack);
    // These have no upper bound here; only negative values are raised to 0.
    for (int* value : {&trainingCourse, &shotTimeCode, &offlineCharacter, &offlineCaddie})
        *value = std::max(*value, 0);
    offlineFirstHole = std::clamp(offlineFirstHole, 1, kHoleCount);
    offlinePlayers = std::clamp(offlinePlayers, 1, kMaxOfflinePlayers);
    offlineGameMode = std::clamp(offlineGameMode, 0, kLastGameMode);
    spareValue = std::clamp(spareValue, 0, kMaxSpareValue);
}

int RuntimeOptions::GetShotTimeMs() const
{
    // Code 0 gives 0 and 25 gives 25000, but 1 stands for 40000, so a limit of one second cannot
    // be expressed.
    return shotTimeCode == kUsualShotTimeCode ? kUsualShotTimeMs : shotTimeCode * kMsPerSecond;
}
