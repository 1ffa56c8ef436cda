// The way through the game that the scripted player takes, a screen at a time. A new screen is one more step.
#pragma once

#include "devkit/player/scripted_player.h"

struct SampleAccount;

class Walk {
public:
    /// Saves a numbered picture of each screen into the folder, unless that is empty.
    Walk(ScriptedPlayer& player, std::string pictureFolder) : m_player(player), m_folder(std::move(pictureFolder)) {}

    /// A golfer goes from the log-in to a room that is ready to start; then a newcomer makes a first character.
    void Everywhere();
    /// The first half of that.
    void ToGameRoom();

    size_t PictureCount() const { return m_photographed.size(); }

    // The steps, for a test that strays from the way

    void LogIn(const SampleAccount& account);
    void ChooseServer();
    void EnterChannel();
    void Chat();
    void CreateRoom();
    void ChangeCourse();
    void MeetTheGuest();
    void ChangeEquipment();
    void LogOut();
    void CreateCharacter();
    void TryTheLadder();

private:
    /// Once the screen has come to rest.
    void Photograph(std::string_view name);

    ScriptedPlayer& m_player;
    std::string m_folder;
    std::vector<std::string> m_photographed;
};
