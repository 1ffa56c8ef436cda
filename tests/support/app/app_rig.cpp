/*
 * Puts the application's services on top of the engine rig and drives them by hand. The
 * constructor fills the global AppState, creates options, sound, input and pointer, and wires them
 * together; Step() then advances time and updates them in a fixed order. The destructor clears the
 * shared state.
 */
#include "support/app/app_rig.h"

#include "app/input/key_bindings.h"
#include "app/sound/sound_manager.h"
#include "app/sound/sound_setup.h"
#include "engine/core/text/local_text.h"
#include "platform/audio.h"

#include <algorithm>

namespace {

constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;

std::vector<NamedBytes> WithClearPointers(std::vector<NamedBytes> files)
{
    const Bytes clear = EncodePng(SolidImage(32, 32, 0));
    for (const char* suffix : {"1", "2", "3", "4", "_up", "_down", "_zoom"}) {
        const std::string name = FormatText("[s_pointer%s.png", suffix);
        // Compares name endings, so an image that the test supplies under any folder is kept and
        // no clear one is added for it.
        if (std::ranges::none_of(files, [&](const NamedBytes& file) { return file.name.ends_with(name); }))
            files.emplace_back("data/" + name, clear);
    }
    return files;
}

} // namespace

AppRig::AppRig(const std::vector<NamedBytes>& files, RigVideo video, VVertexProcessing processing)
    : EngineRig(WithClearPointers(files), kScreenWidth, kScreenHeight, processing, video)
{
    AppState& app = GetAppState();
    app.frameStamp = Clock::NowMs();
    app.windowed = true;
    app.window = &GetWindow();
    app.deviceManager = &Manager();
    app.videoDevice = &Video();
    app.mainView = &View();

    m_options = std::make_unique<COptions>();
    OptionValues& values = m_options->GetValues();
    values.windowed = true;
    m_soundManager = InitSound(AudioOutput::OpenInMemory(values.outputRate), values, m_sounds);
    m_input = std::make_unique<CInputMap>();
    SetupKeyBindings(*m_input);
    m_pointer = std::make_unique<CMouseCursor>();

    m_options->SetMainView(&View());
    m_options->SetSoundTable(&m_sounds);
    m_options->AttachInputMap(m_input.get());
    m_options->AttachVideoDevice(&Video());
}

AppRig::~AppRig()
{
    // Runs before the members and the base are destroyed, so AppState does not point at them while
    // they go.
    GetAppState() = {};
}

AppRig::TextsOfTheOldFolder::~TextsOfTheOldFolder()
{
    ReloadLocalTexts();
}

float AppRig::Step(uint32_t ms)
{
    const float seconds = static_cast<float>(ms) / 1000;
    // The clock moves first, so that the frame stamp taken next holds the new time.
    Time().Advance(ms);
    GetAppState().frameStamp = Clock::NowMs();
    UpdateInput();
    m_input->Update();
    m_pointer->Update(seconds);
    m_sounds.Update(seconds, View());
    return seconds;
}

void AppRig::PointAt(Vec2 position)
{
    // Divides by the sensitivity to get from cursor distance to mouse counts: at a sensitivity of
    // 2, a distance of 100 needs 50. The result is rounded to whole counts.
    const Vec2 counts = (position - m_input->GetCursorPosition()) * (1 / m_input->GetSensitivity());
    MoveMouse(static_cast<int>(std::lround(counts.x)), static_cast<int>(std::lround(counts.y)));
}
