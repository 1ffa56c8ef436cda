// Plays written notes on instruments made of sine waves.
#pragma once

#include <string_view>
#include <vector>

constexpr int kSynthesisRate = 22050;

struct Instrument {
    struct Partial {
        float ratio = 1; ///< To the note's pitch.
        float level = 1;
        float decaySeconds = 1;
    };

    std::vector<Partial> partials;
    float attackSeconds = 0;
    float glide = 0; ///< The part of its pitch by which a note rises in a second.
};

/// "A4" is 440; "F#3" and "Bb5" are notes too. Throws std::invalid_argument.
float PitchOf(std::string_view note);

/// One channel of sound, to which voices are added.
class Mix {
public:
    explicit Mix(float beatSeconds) : m_beatSeconds(beatSeconds) {}

    /// Starts at the beginning. A step of `notes` is a note, a chord ("C4+E4") or a rest ("-"), and takes one beat
    /// unless it says otherwise ("C4:3"). Notes ring on until they have faded. Throws std::invalid_argument.
    void AddVoice(const Instrument& instrument, float level, std::string_view notes);

    /// A loop ends with its last beat, and what still rings then is heard at its start.
    std::vector<float> Finish(float peak, bool loop) const;

private:
    void Add(const std::vector<float>& tone, size_t start, float level);

    float m_beatSeconds;
    size_t m_lastBeatEnd = 0;
    std::vector<float> m_samples;
};
