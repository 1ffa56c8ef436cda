// The real shop task on the sample content, worked by mouse and keyboard. The test plays the server: it feeds packets
// in and looks at those that the client sends.
//
//     ShopRig rig;
//     rig.ShowPage("ITEMSHOP_BALL");
//     rig.Click("ITEMSHOP.left_item");
//     rig.KeepPicture("item_shop");
#pragma once

#include "gamedata/game_info.h"
#include "net/packet_reader.h"
#include "net/packet_writer.h"
#include "shop/shop_main.h"
#include "support/packets/sent_packet.h"
#include "support/ui/ui_rig.h"

#include <memory>

class ShopRig : public UiRig {
public:
    static constexpr UserNumber kOwnUser = 7;
    static constexpr uint32_t kFinnSerial = 1;
    static constexpr uint32_t kPipSerial = 101;
    static constexpr uint32_t kRestingSerial = 102; ///< Bramble, whose contract has run out.

    /// "alex" at level 12 with 18,400 Zel and 60 cookies, who owns Finn, Pip and a resting Bramble. The task has
    /// started and shows no page yet.
    explicit ShopRig(RigVideo video = VideoForKeptPictures());
    ~ShopRig() override;

    CShopMain& Shop();
    CGameInfo& Game();

    /// As the lobby does: the page, with a suffix or not, and then frames until it settles.
    void ShowPage(std::string_view page);
    /// Frames for that long, and then until the preview that they may have started is built: it is built on a worker
    /// thread in real time, and a click on an item while it builds only marks the item.
    void Wait(float seconds);

    /// Hands the packet to the task, and tells whether it took it. Then a frame runs.
    bool Receive(const CPacketWriter& packet);
    /// What the client has sent since this was last asked.
    Sent TakeSent();

    /// The live form of that name, or null.
    FrForm* FindForm(std::string_view name) const;
    /// After a frame, so that what was last done shows, as the device rig keeps it.
    void KeepPicture(std::string_view name);

protected:
    void UpdateScene(float seconds) override;
    void DrawScene() override;

private:
    struct Services;

    std::unique_ptr<Services> m_services;
};
