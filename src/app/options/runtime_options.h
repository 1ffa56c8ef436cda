// The settings that are never stored: how the program starts, and how offline rounds and recordings are set up.
#pragma once

enum CaptureFormat : int { kCaptureJpeg, kCaptureBitmap, kCaptureVideo };

enum StartMode : int { kStartAtLogin = 0, kStartInTraining = 1, kStartInShop = 3 };

enum PlayMode : int { kPlayNormal, kPlaySavedShot, kPlayRecord, kPlayBack };

struct RuntimeOptions {
    static constexpr int kMaxOfflinePlayers = 4;

    int captureFormat = kCaptureJpeg;
    int captureWidth = 320;
    int captureHeight = 240;
    int captureRate = 10;

    int startMode = kStartAtLogin;
    int playMode = kPlayNormal;
    int trainingCourse = 0;
    /// 0 for no limit, 1 for the usual one, else seconds.
    int shotTimeCode = 1;
    int offlineCharacter = 0;
    int offlineCaddie = 0;
    int offlineFirstHole = 1;
    int offlinePlayers = 1;
    int offlineGameMode = 0;

    bool collisionDebug = false;
    /// The hole loader tints steep and downward terrain.
    bool courseLoadFlag = false;
    /// The power is set by letting go of the swing key, not by a second press.
    bool pressAndHoldSwing = false;
    bool extraFlag = false;
    int spareValue = 0;

    /// Brings every value into its range.
    void Clamp();
    int GetShotTimeMs() const;
};
