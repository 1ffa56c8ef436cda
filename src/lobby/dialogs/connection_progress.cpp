/*
 * Turns elapsed time into a spinner character, and tells and ends the state of links; without a
 * network manager no link counts as failed.
 */
#include "lobby/dialogs/connection_progress.h"

#include "net/network_manager.h"

namespace {

constexpr std::string_view kFrames = "-/|";
constexpr float kFramesPerSecond = 10;

} // namespace

bool Spinner::IsFrame(char character)
{
    return kFrames.find(character) != std::string_view::npos;
}

char Spinner::Turn(float dt)
{
    // At a phase of 4.2 the index is 4 % 3 = 1, which shows '/'.
    const char frame = kFrames[static_cast<size_t>(m_phase) % kFrames.size()];
    m_phase += kFramesPerSecond * dt;
    return frame;
}

bool HasLinkFailed(Link link)
{
    const CNetworkManager* links = CNetworkManager::Find();
    return links && links->IsAttemptFinished(link) && !links->IsConnected(link);
}

void HangUp(Link link)
{
    if (IsLinkUp(link))
        GetServerLinks().Disconnect(link);
}
