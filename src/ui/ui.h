// The root of a user interface: one layout file and the manager that runs its windows. The application keeps one for
// all its tasks, and a loading screen has a second of its own.
#pragma once

#include <memory>
#include <string_view>

class FrDesktop;
class FrEventHandler;
class FrLayoutLibrary;
class FrManager;

class FrUI {
public:
    /// The first root to exist is the application's, and GetUI answers it.
    FrUI();
    ~FrUI();

    /// Replaces the layouts and the desktop, and with it every window. False when the file or one that it includes is
    /// missing or damaged; the root then runs with whatever could be read.
    bool LoadLayout(std::string_view fileName, bool chatAttached, std::string_view wallpaper = {});
    void ReleaseManager();

    void Update(float dt);
    /// Without `drawDesktop` the wallpaper is left out.
    void Draw(bool drawDesktop);

    /// Closes the current screen and its forms, and builds the next, whose controls report to `receiver`.
    bool ShowScreen(std::string_view name, FrEventHandler* receiver);
    void ClearScreen();

    /// Both are null until a layout has been loaded.
    FrManager* GetManager() const { return m_manager.get(); }
    FrDesktop* GetDesktop() const;
    /// False while a form holds the activation.
    bool IsDesktopActive() const;

private:
    std::unique_ptr<FrLayoutLibrary> m_library;
    std::unique_ptr<FrManager> m_manager;
};

/// The application's root, or null while there is none.
FrUI* GetUI();

/// Its manager, or null before its first layout is loaded.
FrManager* GetUIManager();
