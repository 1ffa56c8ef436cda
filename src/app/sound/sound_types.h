// The numbers that the sound manager shares with the sound table and the options.
#pragma once

enum SpeakerType : int {
    kSpeakersStereo,
    kSpeakersHeadphones,
    kSpeakersSurround,
    kSpeakersQuad,
    kSpeakers51,
    kSpeakers71,
    kSpeakerTypeCount,
};

/// A voice is a number from 1 up; calls with `kNoVoice` or a free voice do nothing.
constexpr int kNoVoice = 0;

/// At this balance flat and positional sounds both have their full volume; toward either end one of them fades out.
constexpr int kCentreBalance = 128;
constexpr int kMaxBalance = 2 * kCentreBalance;
