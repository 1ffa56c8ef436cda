// The shop's dialogs on the sample content's shop.xml, worked by mouse and keyboard, with tables that the test brings.
// A stand-in "Shop" actor notes the notices and waits that the dialogs tell it; the test plays the server.
//
//     ShopDialogRig rig(tables);
//     auto& checkout = rig.Open<FrCheckoutDlg>("checkout");
//     rig.Click("checkout.checkout");
//     rig.Answer("notify_okcancel", "ok");
//     EXPECT_EQ(rig.TakeSent().size(), 1u);
#pragma once

#include "gamedata/game_info.h"
#include "gamedata/state/friend_list.h"
#include "support/gamedata/game_data_rig.h"
#include "support/packets/sent_packet.h"
#include "support/ui/ui_rig.h"

#include <memory>

class CWebBrowserHost;

class ShopDialogRig : public UiRig {
public:
    /// "alex", level 5 (0-based 4), with 18,400 Zel and 120 cookies, owning what the test adds.
    explicit ShopDialogRig(const DataArchiveWriter& tables);
    ~ShopDialogRig() override;

    CGameInfo& Game();
    CFriendList& Friends();

    /// Makes the dialog of that layout under the desktop, with the rig's game state if it shows one; the test fills it
    /// and opens it with OpenMade.
    template <class T>
    T& Make(std::string_view layout)
    {
        T* form = nullptr;
        if constexpr (std::is_constructible_v<T, CGameInfo&>)
            form = CreateDialog<T>(&Manager(), nullptr, layout, Game());
        else
            form = CreateDialog<T>(&Manager(), nullptr, layout);
        if (!form)
            throw std::runtime_error("no such form: " + std::string(layout));
        return *form;
    }
    void OpenMade(FrForm& form, uint32_t flags = FrOpen::kKeys);

    /// The live form of that name, or null.
    FrForm* FindForm(std::string_view name) const;
    /// Clicks a button of the topmost live form of that name; throws without one.
    void Answer(std::string_view form, std::string_view button);
    /// Waits until a button takes presses again, which it does some time after the last, clicks it and settles.
    void Press(std::string_view path);
    /// Sets a field's text as the player leaves it, and runs a frame.
    void SetField(std::string_view path, std::string_view text);
    /// The message of the form without its colour codes; empty without the form.
    std::string MessageOf(std::string_view form) const;
    /// The text of a control without its colour codes.
    std::string TextOf(std::string_view path);

    /// What the dialogs told "Shop" since this was last asked: the notices' texts without colour codes.
    std::vector<std::string> TakeNotices();
    /// How many waits the dialogs began since this was last asked.
    int TakeWaits();
    /// What the client has sent since this was last asked.
    Sent TakeSent();

    /// Files and translations that were asked for in vain, but the icon pack that the shop's pages bring.
    std::vector<std::string> MissingContent() const;

    /// After a frame, so that what was last done shows, as the device rig keeps it.
    void KeepPicture(std::string_view name);

    /// The top-up page's host, updated and drawn as the application does; null for none.
    CWebBrowserHost* popup = nullptr;

private:
    struct Services;

    void UpdateScene(float seconds) override;
    void DrawScene() override;

    std::unique_ptr<Services> m_services;
};

/// The bytes of a packet's payload, written as the packet writer writes them.
Bytes PayloadOf(const class CPacketWriter& packet);
