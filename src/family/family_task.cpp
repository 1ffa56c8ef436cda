/*
 * Loads the family layout, drives the interface each frame after the base task's own step, and
 * turns the one packet it accepts into new stats and a line of text for the family actor. OnPacket
 * reads the packet's id and passes the rest to OnExperience, which updates the stats and then
 * sends the text.
 */
#include "family/family_task.h"

#include "base/object_factory.h"
#include "family/experience_report.h"
#include "gamedata/game_info.h"
#include "net/packet_ids.h"
#include "net/packet_reader.h"
#include "platform/log.h"
#include "task/messages/actor_messages.h"
#include "ui/ui.h"

REGISTER_CLASS(CFamilyTask);

namespace {

constexpr std::string_view kWallpaper = "wallpaper.jpg";

void OnExperience(CGameInfo& game, CPacketReader& packet)
{
    const std::optional<ExperienceReport> report = ExperienceReport::Read(packet);
    // Tested before ApplyExperience, so a truncated report leaves the stats unchanged and sends no
    // notice.
    if (!report) {
        LogLine("family: the experience report is cut short");
        return;
    }
    const std::string text = ApplyExperience(game.user.stats, *report);
    Send<kFamilyNotifyMessage>(kFamilyActor, std::string_view(text));
}

} // namespace

CFamilyTask::CFamilyTask() = default;

void CFamilyTask::OnCreate()
{
    SetMain(CreateActor("CFamilyMain", kFamilyActor));
}

void CFamilyTask::Load()
{
    SetShowLoading(false);
    SetShowTips(false);
    SetLoadingImage(kWallpaper);
    GetUI()->LoadLayout("family.xml", true, kWallpaper);
    CTask::Load();
}

void CFamilyTask::Update(float seconds)
{
    CTask::Update(seconds);
    GetUI()->Update(seconds);
}

void CFamilyTask::Render()
{
    CTask::Render();
    GetUI()->Draw(true);
}

bool CFamilyTask::OnPacket(CPacketReader& packet)
{
    if (packet.ReadU8() != static_cast<uint8_t>(FromGame::FamilyExperience))
        return false;
    OnExperience(Game(), packet);
    return true;
}
