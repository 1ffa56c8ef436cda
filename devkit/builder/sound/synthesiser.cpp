/*
 * Renders notes as sums of decaying sine waves and mixes them into one buffer. AddVoice walks
 * through the written steps, renders a tone for each new note and adds it at its beat; the buffer
 * grows to hold whatever still rings. Finish works on a copy, folds the tail of a loop back to its
 * start and scales the result to the wanted peak, so levels before that are only relative.
 */
#include "devkit/builder/sound/synthesiser.h"

#include "base/format.h"
#include "base/text.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <stdexcept>

namespace {

/// After this many of its decay times a partial is too faint to hear.
constexpr float kAudibleDecays = 5.0f;

size_t SamplesIn(float seconds)
{
    return static_cast<size_t>(std::lround(seconds * kSynthesisRate));
}

void AddPartial(std::vector<float>& tone, const Instrument& instrument, const Instrument::Partial& partial, float pitch)
{
    const double frequency = pitch * partial.ratio;
    // A sine at or above half the sample rate, 11025 Hz, would be heard as a false lower pitch.
    if (frequency >= kSynthesisRate / 2)
        return;
    const size_t count = SamplesIn(partial.decaySeconds * kAudibleDecays);
    tone.resize(std::max(tone.size(), count));

    // The factor from one sample to the next; after decaySeconds the level has fallen to 1/e of
    // its start. Multiplying by it spares an exp for each sample.
    const double fall = std::exp(-1.0 / (partial.decaySeconds * kSynthesisRate));
    const double floor = partial.level * std::exp(-kAudibleDecays); // Taken off, so that it ends in silence.
    double level = partial.level;
    float* out = tone.data();
    for (size_t i = 0; i < count; ++i, level *= fall) {
        const double seconds = static_cast<double>(i) / kSynthesisRate;
        // The integral of a frequency that rises in a straight line, hence the half. At 440 Hz
        // with a glide of 0.1, the first second makes 462 turns and ends at 484 Hz.
        const double turns = frequency * seconds * (1 + 0.5 * instrument.glide * seconds);
        // With an attack of 0 the comparison is never true, so there is no division by zero.
        const double onset = seconds < instrument.attackSeconds ? seconds / instrument.attackSeconds : 1;
        out[i] += static_cast<float>(onset * (level - floor) * std::sin(2 * std::numbers::pi * turns));
    }
}

std::vector<float> Tone(const Instrument& instrument, float pitch)
{
    std::vector<float> tone;
    for (const Instrument::Partial& partial : instrument.partials)
        AddPartial(tone, instrument, partial, pitch);
    return tone;
}

} // namespace

float PitchOf(std::string_view note)
{
    // A letter's index is its number of semitones above C, with blanks for the black keys; the
    // length is the twelve semitones of an octave.
    constexpr std::string_view kScale = "C D EF G A B";
    constexpr float kConcertPitch = 440.0f;
    constexpr int kConcertOctave = 4;

    const size_t letter = kScale.find(note.substr(0, 1));
    const std::string_view sign = note.size() == 3 ? note.substr(1, 1) : "";
    const int shift = sign == "#" ? 1 : sign == "b" ? -1 : 0;
    // The length must fit the sign, so the octave is a single digit. "Cx4" has three characters
    // but no valid sign, gets -1 and is refused.
    const int octave = note.size() == (shift == 0 ? 2 : 3) ? ParseInt(note.substr(note.size() - 1), -1) : -1;
    if (letter == kScale.npos || octave < 0)
        throw std::invalid_argument(FormatText("\"%s\" is not a note", note));

    // "C5" is 9 semitones below A and one octave up: 440 * 2^(1 - 9/12) is about 523 Hz.
    const int semitones = static_cast<int>(letter) - static_cast<int>(kScale.find('A')) + shift;
    return kConcertPitch * std::exp2(static_cast<float>(octave - kConcertOctave) +
                                     static_cast<float>(semitones) / static_cast<float>(kScale.size()));
}

void Mix::AddVoice(const Instrument& instrument, float level, std::string_view notes)
{
    std::map<std::string_view, std::vector<float>> tones;
    float beat = 0;
    while (const auto step = ReadWord(notes)) {
        const size_t colon = step->find(':');
        for (const std::string_view note : SplitText(step->substr(0, colon), "+")) {
            if (note == "-")
                continue;
            if (!tones.contains(note))
                tones[note] = Tone(instrument, PitchOf(note));
            // The start is worked out from the whole beat count and not summed in samples, so
            // rounding errors do not pile up.
            Add(tones[note], SamplesIn(beat * m_beatSeconds), level);
        }
        // A length moves the next step and does not cut the tone. In "C4+E4:2 - G4" the chord
        // starts at beat 0, the rest at 2 and G4 at 3, and the voice ends at 4.
        beat += colon == step->npos ? 1.0f : LeadingFloat(step->substr(colon + 1));
    }
    m_lastBeatEnd = std::max(m_lastBeatEnd, SamplesIn(beat * m_beatSeconds));
}

void Mix::Add(const std::vector<float>& tone, size_t start, float level)
{
    m_samples.resize(std::max(m_samples.size(), start + tone.size()));
    float* out = m_samples.data() + start;
    for (const float* in = tone.data(), *end = in + tone.size(); in != end; ++in)
        *out++ += level * *in;
}

std::vector<float> Mix::Finish(float peak, bool loop) const
{
    std::vector<float> samples = m_samples;
    if (loop && m_lastBeatEnd > 0) {
        // With a loop of 100 samples, sample 250 is added to sample 50. Targets lie before the
        // loop's end and sources behind it, so nothing is folded twice.
        for (size_t i = m_lastBeatEnd; i < samples.size(); ++i)
            samples[i % m_lastBeatEnd] += samples[i];
        // Also lengthens the loop with silence when it ends in rests after the last tone has
        // faded.
        samples.resize(m_lastBeatEnd);
    }

    float loudest = 0;
    for (const float sample : samples)
        loudest = std::max(loudest, std::abs(sample));
    // Scaled after the folding, which can raise the peak. A silent mix stays at 0 instead of being
    // divided by 0.
    for (float& sample : samples)
        sample *= loudest > 0 ? peak / loudest : 0;
    return samples;
}
