// What every room of my room shows around its own lists: the top bar with level, money and equipment, the room
// buttons and the ways out, the options, the own information, the speech bubble, and the name, description, stat bars
// and 3D preview of what is chosen.
#pragma once

#include "myroom/myroom_main.h"
#include "ui/controls/button.h"
#include "ui/controls/static.h"

class FrArea;

class SharedPanels : public MyRoomPiece {
public:
    explicit SharedPanels(CMyRoomMain& main);

private:
    void AddRoomRows(std::string_view room);
    void AddPreviewRows(std::string_view room);
    void AddUpgradeRows(std::string_view room);
    void OpenOptions(FrButton& button);
    void OnGiftRoomShown();

    WindowRef<FrForm> m_optionDialog;
};
