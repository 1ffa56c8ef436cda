#include "ui/ui.h"

#include "ui/desktop.h"
#include "ui/layout/layout_library.h"
#include "ui/manager.h"

namespace {

FrUI* g_mainRoot = nullptr;

} // namespace

FrUI* GetUI()
{
    return g_mainRoot;
}

FrManager* GetUIManager()
{
    return g_mainRoot ? g_mainRoot->GetManager() : nullptr;
}

FrUI::FrUI() : m_library(std::make_unique<FrLayoutLibrary>())
{
    if (!g_mainRoot)
        g_mainRoot = this;
}

FrUI::~FrUI()
{
    ReleaseManager();
    if (g_mainRoot == this)
        g_mainRoot = nullptr;
}

bool FrUI::LoadLayout(std::string_view fileName, bool chatAttached, std::string_view wallpaper)
{
    // The windows point into the library, so they go first.
    if (m_manager)
        m_manager->GetDesktop()->DeleteChildren();
    const bool complete = m_library->Load(fileName);
    if (!m_manager)
        m_manager = std::make_unique<FrManager>(*m_library);
    m_manager->Init(wallpaper, chatAttached);
    return complete;
}

void FrUI::ReleaseManager()
{
    // A dialog's destructor may still ask for the manager.
    if (m_manager)
        m_manager->GetDesktop()->DeleteChildren();
    m_manager.reset();
}

void FrUI::Update(float dt)
{
    if (m_manager)
        m_manager->Update(dt);
}

void FrUI::Draw(bool drawDesktop)
{
    if (m_manager)
        m_manager->Draw(drawDesktop);
}

bool FrUI::ShowScreen(std::string_view name, FrEventHandler* receiver)
{
    // The caller may be passing the manager's own screen name, which ClearScreen empties.
    const std::string screen(name);
    ClearScreen();
    return m_manager && m_manager->ShowScreen(screen, receiver);
}

void FrUI::ClearScreen()
{
    if (m_manager)
        m_manager->ClearScreen();
}

FrDesktop* FrUI::GetDesktop() const
{
    return m_manager ? m_manager->GetDesktop() : nullptr;
}

bool FrUI::IsDesktopActive() const
{
    return m_manager && m_manager->GetDesktop()->IsActive();
}
