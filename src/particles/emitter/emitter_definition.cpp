/*
 * Turns the text of a definition file into an EmitterDefinition, one line at a time. Lines that
 * define a variable go into the variable table; for each other line a short-lived reader looks up
 * the keyword and takes the arguments in turn into the definition. The first fault ends the
 * reading and drops the whole definition. Some keys act on what earlier lines have set, so the
 * order of lines counts. The indexes and the birth colour are worked out once all lines are in.
 */
#include "particles/emitter/emitter_definition.h"

#include "base/name_map.h"
#include "engine/core/resources/resource_manager.h"
#include "particles/effect_library.h"
#include "particles/script/script_text.h"
#include "platform/log.h"

#include <algorithm>

namespace {

/// Particles and their trail points. Only a damaged file asks one emitter for more.
constexpr double kMaxElements = 1'000'000;

float Share(float value)
{
    return std::clamp(value, 0.0f, 1.0f);
}

// Reads a single line. It is made anew for each, so a fault never carries over, while the
// definition it refers to gathers the results of all lines.
class DefinitionReader {
public:
    DefinitionReader(EmitterDefinition& definition, ScriptArguments& arguments, EffectLibrary& library)
        : m_def(definition), m_args(arguments), m_library(library)
    {
    }

    /// Null, or what is wrong with the line.
    const char* ParseKey();

private:
    void Source();
    void Tail();
    void Volume();
    void Lifetime();
    void Fade();
    void Bubble();
    void DistanceLimit();
    uint32_t Blend();
    ParticleLighting Lighting();

    uint32_t Colour();
    /// Only volume particles fade towards the volume's edge.
    float VolumeShare() { return m_def.HasVolumeParticles() ? Share(m_args.Real()) : 1; }
    void MakeOpaqueIfVolumeStart(Keyframe<uint32_t>& fade) const;

    EmitterDefinition& m_def;
    ScriptArguments& m_args;
    EffectLibrary& m_library;
    // The readers below return a value or nothing, so they leave a fault here and ParseKey returns
    // it when the line is done.
    const char* m_fault = nullptr;
};

// The table is built once and shared by all readers, which is why its functions capture nothing
// and are handed the reader, definition and arguments. Each call on the arguments takes the next
// one, so their order matters: braces evaluate from left to right, which the arguments of an
// ordinary function call need not do.
const char* DefinitionReader::ParseKey()
{
    using Read = void (*)(DefinitionReader&, EmitterDefinition&, ScriptArguments&);
    // clang-format off
    static const NoCaseNameMap<Read> keys = {
        {"source",           [](auto& r, auto&, auto&) { r.Source(); }},
        {"tail",             [](auto& r, auto&, auto&) { r.Tail(); }},
        {"genpos",           [](auto& r, auto&, auto&) { r.Volume(); }},
        {"lifetime",         [](auto& r, auto&, auto&) { r.Lifetime(); }},
        {"add_fade",         [](auto& r, auto&, auto&) { r.Fade(); }},
        {"add_bubble",       [](auto& r, auto&, auto&) { r.Bubble(); }},
        {"dist_limit",       [](auto& r, auto&, auto&) { r.DistanceLimit(); }},
        {"blend",            [](auto& r, auto& d, auto&) { d.spriteBlend = r.Blend(); d.trailBlend = r.Blend(); }},
        {"lighting",         [](auto& r, auto& d, auto&) { d.lighting = r.Lighting(); }},
        {"vol_max_opacity",  [](auto& r, auto& d, auto&) { d.volumeOpacity = r.VolumeShare(); }},
        {"vol_core",         [](auto& r, auto& d, auto&) { d.volume.coreA = r.VolumeShare(); d.volume.coreB = r.VolumeShare(); }},
        {"issphere",         [](auto&, auto& d, auto& a) { d.volume.isSphere = a.Int() != 0; }},
        {"regenatsamepos",   [](auto&, auto& d, auto& a) { d.rebornInPlace = a.Int() != 0; }},
        {"camoffset",        [](auto&, auto& d, auto& a) { d.cameraOffset = a.Real(); }},
        {"init_velocity",    [](auto&, auto& d, auto& a) { d.velocity = {a.Vector(), a.Vector()}; }},
        {"init_angle",       [](auto&, auto& d, auto& a) { d.angle = {a.Angles(), a.Angles()}; }},
        {"init_rotation",    [](auto&, auto& d, auto& a) { d.spin = {a.Angles(), a.Angles()}; }},
        {"init_size",        [](auto&, auto& d, auto& a) { d.size = {a.Real(1), a.Real(1)}; d.aspectRatio = a.Real(1); }},
        {"init_frame",       [](auto&, auto& d, auto& a) { d.firstFrame = {float(a.Int()), float(a.Int())}; }},
        {"add_wind",         [](auto&, auto& d, auto& a) { d.windFactor = {a.Real(), a.Real()}; }},
        {"ext_wind",         [](auto&, auto& d, auto& a) { d.wind = a.Vector(); }},
        {"ext_orientation",  [](auto&, auto& d, auto& a) { d.externalAxes = a.AxisMask(); }},
        {"friction",         [](auto&, auto& d, auto& a) { d.airFriction = a.Real(); }},
        {"groundfriction",   [](auto&, auto& d, auto& a) { d.groundFriction = a.Real(); }},
        {"gravity",          [](auto&, auto& d, auto& a) { d.gravity = a.Vector(); }},
        {"ground",           [](auto&, auto& d, auto& a) { d.groundOffset = a.Real(); d.bouncePercent = a.Real(); d.groundMargin = a.Real(); }},
        {"add_generation",   [](auto&, auto& d, auto& a) { d.generations.push_back({a.Time(), a.Time(), a.Int(), a.ParseNumber()}); }},
        {"add_velocity",     [](auto&, auto& d, auto& a) { d.speedPercents.push_back({a.Time(), a.Real(), a.Time(), a.Real()}); }},
        {"add_rotation",     [](auto&, auto& d, auto& a) { d.spinPercents.push_back({a.Real(), a.ParseNumber(), a.Real(), a.ParseNumber()}); }},
        {"add_size",         [](auto&, auto& d, auto& a) { d.sizePercents.push_back({a.Real(), a.Real(), a.Real(), a.Real()}); }},
        {"add_gravitypoint", [](auto&, auto& d, auto& a) { d.gravityPoints.push_back({a.Vector(), a.Real(), a.Real(), a.Real()}); }},
        {"add_frame",        [](auto&, auto& d, auto& a) { d.animations.push_back({a.Real(), a.Real(), a.Int(), a.Int(), a.Time()}); }},
        {"add_quake",        [](auto&, auto& d, auto& a) { d.quakes.push_back({a.Vector(), {a.Time(), a.Vector(), a.Time(), a.Vector()}, a.Time()}); }},
        {"add_flash",        [](auto&, auto& d, auto& a) { d.flashes.push_back({Truncate(a.Time()), Truncate(a.Time()), Truncate(a.Time())}); }},
        {"sound",            [](auto&, auto& d, auto& a) { d.sounds.push_back(FxSound::Parse(a)); }},
    };
    // clang-format on

    const Read* read = FindValue(keys, m_args.Keyword());
    if (!read)
        return "unknown key";
    (*read)(*this, m_def, m_args);

    // The total is taken again after every line, because generations and the trail may come in
    // either order and both raise it. As a double it cannot overflow as a sum of ints could, and a
    // negative count adds nothing.
    double particles = 0;
    for (const Generation& generation : m_def.generations)
        particles += std::max(generation.count, 0);
    // Each particle counts once for itself and once for each trail point: 10,000 particles with 99
    // points make exactly 1,000,000 and pass, with 100 points they make 1,010,000 and fail.
    if (particles * (1.0 + std::max(m_def.trail.pointCount, 0)) > kMaxElements)
        return "too many particles";
    return m_fault;
}

void DefinitionReader::Source()
{
    const std::string_view source = m_args.Text();
    // The first ReadWord takes "*pet" off `rest`, so the next one gives the model's file name.
    // `source` itself stays whole and is stored with all its options.
    if (std::string_view rest = source; EqualsNoCase(ReadWord(rest).value_or(""), "*pet")) {
        m_def.modelOptions = source;
        m_def.modelIsLit = m_args.Is("petlight");
        if (!Resources().HasFile(ReadWord(rest).value_or("")))
            m_fault = "the model is missing";
        return;
    }

    const int cellWidth = m_args.Int();
    const int cellHeight = m_args.Int();
    const std::string_view mode = m_args.Text();
    // An empty mode means a billboard; any word other than "billboard" turns it off.
    m_def.billboard = mode.empty() || EqualsNoCase(mode, "billboard");
    // The library owns the sheet and the definition keeps a bare pointer, so the library must
    // outlive the definition.
    m_def.sheet = m_library.GetTexture(source, cellWidth, cellHeight);
    if (!m_def.sheet)
        m_fault = "the texture cannot be loaded";
}

void DefinitionReader::Tail()
{
    TrailStyle& trail = m_def.trail;
    trail.pointCount = m_args.Int();
    trail.interval = m_args.ParseNumber();
    trail.tailColour = Colour();
    // Cleared first, so that a later "tail" line without a ribbon does away with the ribbon of an
    // earlier one.
    trail.ribbonTexture = 0;

    const std::string_view ribbon = m_args.Text();
    // Without a ribbon, its width and flags keep the values they had.
    if (ribbon.empty())
        return;
    trail.ribbonTexture = m_library.GetTextureHandle(ribbon);
    trail.ribbonWidthPercent = m_args.Real();
    trail.monolith = m_args.Is("monolith");
    trail.facesCamera = m_args.Is("cameraside");
    if (!trail.ribbonTexture)
        m_fault = "the ribbon's texture cannot be loaded";
}

void DefinitionReader::Volume()
{
    // The same six numbers serve both shapes.
    GenerationVolume& volume = m_def.volume;
    volume.centre = m_args.Vector();
    volume.radius = {m_args.Real(), m_args.Real()};
    // The shape known so far decides how the sixth number is read, so "issphere" belongs before
    // "genpos"; coming later, it does not read the number again.
    volume.coneAngle = volume.isSphere ? m_args.ParseNumber() : m_args.Real();
    // With 10, 20 and 30 as the last three numbers, the radius runs from 10 to 20, the cone angle
    // is 30, and the box gets (10, 20, 30).
    volume.box = {volume.centre, {volume.radius.low, volume.radius.high, volume.coneAngle}};
}

void DefinitionReader::Lifetime()
{
    m_def.lifetime = {m_args.Time(), m_args.Time()};
    // VolumeShare looks at the lifetime read so far, and until this line that is the default of
    // 1000. A lifetime of 0 must therefore come before "vol_max_opacity" and "vol_core", or both
    // give 1. Any other lifetime puts back here the shares that an earlier one let in.
    if (!m_def.HasVolumeParticles())
        m_def.volumeOpacity = m_def.volume.coreA = m_def.volume.coreB = 1;

    // A fade read before this line could not yet know that the particles are volume particles, so
    // the first one from age 0 is made up for here.
    const auto first =
        std::find_if(m_def.fades.begin(), m_def.fades.end(), [](const auto& fade) { return fade.start == 0; });
    if (first != m_def.fades.end())
        MakeOpaqueIfVolumeStart(*first);
}

void DefinitionReader::Fade()
{
    m_def.fades.push_back({m_args.Real(), Colour(), m_args.Real(), Colour()});
    MakeOpaqueIfVolumeStart(m_def.fades.back());
}

// Called from both Fade and Lifetime, so that the result is the same whichever line comes first.
// It sets the alpha bits at both ends of the fade and leaves the other bits alone.
void DefinitionReader::MakeOpaqueIfVolumeStart(Keyframe<uint32_t>& fade) const
{
    if (m_def.HasVolumeParticles() && fade.start == 0) {
        fade.from |= kAlphaMask;
        fade.to |= kAlphaMask;
    }
}

void DefinitionReader::Bubble()
{
    Wobble& wobble = m_def.wobbles.emplace_back();
    // The numbers come in pairs, one pair an axis: 1 2 3 4 5 6 gives amplitudes (1, 3, 5) and
    // frequencies (2, 4, 6).
    for (int axis = 0; axis < 3; ++axis) {
        wobble.amplitude[axis] = m_args.Real();
        wobble.frequency[axis] = m_args.Real();
    }
}

void DefinitionReader::DistanceLimit()
{
    // Keeps 0 <= low <= high: -50 and 200 become 0 and 200, while 300 and 200 become 300 and 300.
    m_def.fadeDistance.low = std::max(m_args.Real(), 0.0f);
    m_def.fadeDistance.high = std::max(m_args.Real(), m_def.fadeDistance.low);
}

// The "blend" key calls this twice, for the sprites and then for the trail. An empty word is not
// in the table and so is a fault too.
uint32_t DefinitionReader::Blend()
{
    static const NoCaseNameMap<uint32_t> blends = {{"normal", 0},
                                                   {"add", Prim::kBlendAdd},
                                                   {"multiply", Prim::kBlendMultiply},
                                                   {"invmultiply", Prim::kBlendDarken}};
    const uint32_t* blend = FindValue(blends, m_args.Text());
    if (!blend)
        m_fault = "unknown blend";
    // After a fault the 0 is only a filler, since Parse throws the definition away.
    return blend ? *blend : 0;
}

ParticleLighting DefinitionReader::Lighting()
{
    using enum ParticleLighting;
    static const NoCaseNameMap<ParticleLighting> modes = {
        {"off", Off}, {"diffuse", Diffuse}, {"ambient", Ambient}, {"ambient2", Ambient2}};
    const ParticleLighting* mode = FindValue(modes, m_args.Text());
    if (!mode)
        m_fault = "unknown lighting";
    return mode ? *mode : Off;
}

uint32_t DefinitionReader::Colour()
{
    // The array fixes the order in which the four numbers are taken; as direct arguments of
    // MakeArgb they could be taken in any order.
    const int channels[] = {m_args.Int(), m_args.Int(), m_args.Int(), m_args.Int()};
    return MakeArgb(channels[0], channels[1], channels[2], channels[3]);
}

} // namespace

std::optional<EmitterDefinition> EmitterDefinition::Parse(std::string_view name, std::string_view file,
                                                          ScriptVarTable variables, EffectLibrary& library)
{
    EmitterDefinition definition;
    for (const ScriptLine& line : SplitScriptLines(file)) {
        // A define is used up here and counts for the lines after it. The table is this function's
        // own parameter, taken by value, because it grows as the file is read.
        if (variables.ParseDefine(line.text))
            continue;
        ScriptArguments arguments(line.text, variables);
        // The reader is gone after this condition, but the fault is a string literal and outlives
        // it.
        if (const char* fault = DefinitionReader(definition, arguments, library).ParseKey()) {
            Log("%s:%d: %s: %.80s", name, line.number, fault, line.text);
            return std::nullopt;
        }
    }
    // The indexes describe the finished lists, so the lists must not change from here on.
    definition.fadeIndex = LastKeyIndex(std::span<const Keyframe<uint32_t>>(definition.fades));
    definition.sizeIndex = LastKeyIndex(std::span<const Keyframe<float>>(definition.sizePercents));
    std::vector<CoveringKeys::Stretch> stretches;
    for (const Keyframe<float>& spin : definition.spinPercents)
        stretches.push_back({spin.start, spin.end});
    definition.spinIndex = CoveringKeys(stretches);
    // Covering keys are positions in the list they were made from. With three spins left in, the
    // first animation would be key 3 instead of 0.
    stretches.clear();
    for (const FrameAnimation& animation : definition.animations)
        stretches.push_back({animation.startAge, animation.endAge});
    definition.animationIndex = CoveringKeys(stretches);
    // Looked up once, not at every birth: a file may have thousands of fades.
    const auto birth = std::ranges::find(definition.fades, 0.0f, &Keyframe<uint32_t>::start);
    // Read only now, as a late "lifetime" line may still have made this fade opaque. Only a start
    // of exactly 0 counts: if the earliest fade starts at age 5, the colour stays white.
    if (birth != definition.fades.end())
        definition.birthColour = birth->from;
    return definition;
}
