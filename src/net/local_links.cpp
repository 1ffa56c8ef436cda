#include "net/local_links.h"

#include "net/network_host.h"
#include "net/packet_writer.h"

namespace {

constexpr uint8_t kMessengerLogInId = 10;
constexpr uint8_t kLocalLogInId = 2;
constexpr std::string_view kLocalLogInWord = "golfer";

} // namespace

void CMessengerLink::Connect()
{
    if (IsConnected())
        return FinishAttempt(LinkState::Established);

    const CSocket::Progress progress = AdvanceConnect();
    if (progress == CSocket::Progress::Failed) {
        FinishAttempt(LinkState::Idle);
    } else if (progress == CSocket::Progress::Done) {
        CPacketWriter logIn(kMessengerLogInId, Route::Messenger);
        logIn.WriteU32(1);
        SendPacket(logIn);
        FireEvent(LinkEvent::Step);
    }
}

void CLocalServerLink::Connect()
{
    if (!IsConnected()) {
        switch (AdvanceConnect()) {
        case CSocket::Progress::Pending: return;
        case CSocket::Progress::Failed: return FinishAttempt(LinkState::Connecting);
        case CSocket::Progress::Done: LogIn();
        }
    }
    FireEvent(LinkEvent::Step);
}

void CLocalServerLink::OnClosing()
{
    if (!IsConnected())
        return SetState(LinkState::Connecting);
    DropConnection();
    FireEvent(LinkEvent::Close);
}

void CLocalServerLink::LogIn() const
{
    CPacketWriter logIn(kLocalLogInId, Route::Local);
    logIn.WriteU8(0);
    logIn.WriteString(m_host.GetCredentials().userId);
    logIn.WriteString(kLocalLogInWord);
    SendPacket(logIn);
}
