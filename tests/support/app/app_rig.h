// The engine rig with the application's services on top: AppState, options on a fresh registry, the input map with the
// game's keys, sound that plays into memory, the pointer and the console.
//
//     AppRig rig;
//     rig.PressKey(Key::kEnter);
//     rig.Step();
//     EXPECT_TRUE(rig.Input().IsPressed("ENTER"));
#pragma once

#include "app/debug/console.h"
#include "app/input/input_map.h"
#include "app/options/options.h"
#include "app/pointer/mouse_cursor.h"
#include "app/sound/wave_sound_table.h"
#include "support/common/temp_folder.h"
#include "support/engine/engine_rig.h"
#include "task/app_services.h"

class CChatInput;

/// The services with a chat line, as the application hands its own.
inline AppServices WithChat(AppServices services, CChatInput& chat)
{
    services.chat = &chat;
    return services;
}

/// The pointer is inactive, as it is before the first screen, and its images are clear unless the test brings some.
class AppRig : public EngineRig {
public:
    static constexpr uint32_t kStepMs = 20;

    explicit AppRig(const std::vector<NamedBytes>& files = {}, RigVideo video = RigVideo::Real,
                    VVertexProcessing processing = VVertexProcessing::Hardware);
    ~AppRig();

    /// Moves the clock and updates the services, as the application does before it updates its task. Returns the step
    /// in seconds.
    float Step(uint32_t ms = kStepMs);
    /// Moves the mouse so that the next step finds the cursor there.
    void PointAt(Vec2 position);

    const TempGameFolder& Folder() const { return m_folder; }
    COptions& Options() { return *m_options; }
    CInputMap& Input() { return *m_input; }
    CWaveSoundTable& Sounds() { return m_sounds; }
    CMouseCursor& Pointer() { return *m_pointer; }
    CConsole& Console() { return m_console; }
    /// Those, for a task manager to hand its tasks.
    AppServices TaskServices()
    {
        return {.options = m_options.get(), .input = m_input.get(), .pointer = m_pointer.get(), .sounds = &m_sounds};
    }

private:
    /// Outlives the folder: once the old working folder is back, the texts are translated as they were before the test,
    /// not by the files that the test put into its folder.
    struct TextsOfTheOldFolder {
        TextsOfTheOldFolder() = default;
        TextsOfTheOldFolder(const TextsOfTheOldFolder&) = delete;
        TextsOfTheOldFolder& operator=(const TextsOfTheOldFolder&) = delete;
        ~TextsOfTheOldFolder();
    };

    TextsOfTheOldFolder m_texts;
    TempGameFolder m_folder;
    CConsole m_console;
    std::unique_ptr<COptions> m_options;
    std::unique_ptr<CInputMap> m_input;
    std::unique_ptr<CSoundManager> m_soundManager;
    CWaveSoundTable m_sounds;
    std::unique_ptr<CMouseCursor> m_pointer;
};
