/*
 * Turns XML descriptions of instruments and sounds into encoded audio files. Instruments are
 * collected in a first pass and sounds are made in a second, so a sound may use an instrument that
 * is defined after it. Each child of a sound is a voice, and all its voices are added to one Mix,
 * which is scaled and encoded at the end.
 */
#include "base/encoding.h"
#include "base/text.h"
#include "devkit/builder/content_build.h"
#include "devkit/builder/sound/synthesiser.h"
#include "devkit/builder/steps.h"
#include "devkit/builder/xml/templates.h"
#include "devkit/formats/sound_writer.h"

namespace {

constexpr std::string_view kFolder = "sounds";

// The three lists run in parallel, one entry for each partial: ratios "1 2", levels "1 0.5" and
// decays "0.8 0.4" give the partials {1, 1, 0.8} and {2, 0.5, 0.4}.
Instrument ReadInstrument(const XmlNode& node)
{
    const auto ratios = SplitText(node.Require("ratios"), " ");
    const auto levels = SplitText(node.Require("levels"), " ");
    const auto decays = SplitText(node.Require("decays"), " ");
    if (levels.size() != ratios.size() || decays.size() != ratios.size())
        throw ContentError("%s: the lists of an instrument differ in length", node.place);

    Instrument instrument{.attackSeconds = LeadingFloat(node.Get("attack")), .glide = LeadingFloat(node.Get("glide"))};
    for (size_t i = 0; i < ratios.size(); ++i)
        instrument.partials.push_back({LeadingFloat(ratios[i]), LeadingFloat(levels[i]), LeadingFloat(decays[i])});
    return instrument;
}

void PlayVoice(Mix& mix, const XmlNode& voice, const NameMap<Instrument>& instruments)
{
    const auto instrument = instruments.find(voice.Require("instrument"));
    if (instrument == instruments.end())
        throw ContentError("%s: there is no instrument \"%s\"", voice.place, voice.Get("instrument"));
    std::string notes;
    // The blank keeps the last note of one run apart from the first of the next: "C4" and "E4"
    // must not become "C4E4".
    for (const XmlNode& run : voice.children)
        notes += run.text + ' ';
    try {
        // Asking whether the attribute exists tells a missing level, which means 1, from a written
        // "0", which is silent.
        mix.AddVoice(instrument->second, voice.Find("level") ? LeadingFloat(voice.Get("level")) : 1.0f, notes);
    } catch (const std::invalid_argument& fault) {
        // The synthesiser knows nothing of source files, so the voice's place is added here.
        throw ContentError("%s: %s", voice.place, fault.what());
    }
}

Bytes MakeSound(const XmlNode& sound, const NameMap<Instrument>& instruments)
{
    Mix mix(LeadingFloat(sound.Require("beat")));
    for (const XmlNode& voice : sound.children)
        PlayVoice(mix, voice, instruments);

    // The name alone picks the encoding: whatever does not end in ".mp3" becomes a PCM WAV.
    const bool mp3 = sound.Require("name").ends_with(".mp3");
    Bytes file = EncodeSound(mix.Finish(LeadingFloat(sound.Require("peak")), sound.Get("loop") == "1"), 1,
                             kSynthesisRate, mp3 ? SoundEncoding::Mp3 : SoundEncoding::PcmWav);
    if (file.empty())
        throw ContentError("%s: the sound cannot be encoded", sound.place);
    return file;
}

} // namespace

void BuildSounds(ContentBuild& build)
{
    const std::vector<XmlNode> nodes = Templates::Of(build, kFolder).Expand(build.Sources(kFolder, "*.xml"));
    NameMap<Instrument> instruments;
    for (const XmlNode& node : nodes) {
        if (node.tag == "instrument")
            instruments[node.Require("name")] = ReadInstrument(node);
    }
    for (const XmlNode& node : nodes) {
        if (node.tag != "instrument")
            build.AddFile(Utf8ToCp949(node.Require("name")), MakeSound(node, instruments));
    }
}
