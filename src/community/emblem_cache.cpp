/*
 * Fetches guild emblems in the background and hands out the decoded pictures by file name.
 * GetImage queues a name that it does not know and returns null; the thread in Run takes the names
 * in order, loads each from the emblem folder or downloads it first, and stores the picture for a
 * later GetImage to find. The lock guards the map, the queue and the busy flag, which both sides
 * share, while files and network are used without it. A stored picture stays until Shutdown, and
 * so does a pointer to it.
 */
#include "community/emblem_cache.h"

#include "base/format.h"
#include "community/guild_news.h"
#include "engine/core/images/image_decoders.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/http.h"
#include "platform/log.h"
#include "platform/settings.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace {

constexpr std::string_view kFolderName = "emblem";
constexpr std::string_view kAgent = "cHttp DownLoad";
/// The thread looks at the stop flag this often while it pauses.
constexpr uint32_t kPauseSliceMs = 50;

} // namespace

EmblemSource EmblemSource::FromSettings()
{
    EmblemSource source;
    source.folder = WorkingFolder();
    source.baseUrl = Settings::Get("emblem_url", source.baseUrl);
    source.guildSite = Settings::Get("guild_url", source.guildSite);
    return source;
}

CEmblemCache::CEmblemCache(EmblemSource source)
    : m_source(std::move(source)), m_guildNews(std::make_unique<CGuildNews>(m_source.folder, m_source.guildSite))
{
    // Started in the body, when all members exist, because Run uses them at once.
    try {
        m_thread = std::thread(&CEmblemCache::Run, this);
    } catch (const std::system_error&) {
        Log("The emblem thread cannot start; emblems stay unknown");
    }
}

CEmblemCache::~CEmblemCache()
{
    Shutdown();
}

std::string CEmblemCache::FilePath(std::string_view name) const
{
    return FormatText("%s/%s/%s", m_source.folder, kFolderName, name);
}

const VDib* CEmblemCache::GetImage(std::string_view name, int request)
{
    if (request == 0)
        return nullptr;
    {
        // The block releases the lock before Enqueue takes it again. An entry without a picture is
        // a name that is waiting or has failed; it gives null and is not queued a second time.
        const std::lock_guard lock(m_lock);
        if (const auto found = m_images.find(name); found != m_images.end())
            return found->second.get();
    }
    Enqueue(name);
    return nullptr;
}

void CEmblemCache::Enqueue(std::string_view name)
{
    {
        const std::lock_guard lock(m_lock);
        // The empty entry made here marks the name as asked for. Lists may ask in every frame, yet
        // the name is queued once. After Shutdown the short circuit keeps the map empty.
        if (!m_running || !m_images.try_emplace(std::string(name)).second)
            return;
        m_queue.emplace_back(name);
    }
    m_wake.notify_one();
}

int CEmblemCache::StartGuildNews(int guildIndex, std::function<void(int)> notification)
{
    return m_guildNews->Start(guildIndex, std::move(notification));
}

void CEmblemCache::Shutdown()
{
    {
        // The flag is atomic but still changes under the lock. Otherwise the thread could test it,
        // miss the wake-up that follows, and sleep on while the join waits.
        const std::lock_guard lock(m_lock);
        m_running = false;
    }
    m_wake.notify_all();
    // The running transfer sees the flag through its abort hook, so the join is short.
    if (m_thread.joinable())
        m_thread.join();
    m_guildNews->Stop();
    // Cleared only after the join, as the thread could still add a picture before it. From here
    // on, pointers from GetImage are invalid.
    const std::lock_guard lock(m_lock);
    m_queue.clear();
    m_images.clear();
}

bool CEmblemCache::IsIdle() const
{
    const std::lock_guard lock(m_lock);
    return m_queue.empty() && !m_busy;
}

void CEmblemCache::Run()
{
    std::string name;
    while (WaitForName(name)) {
        // A file on disk costs neither a transfer nor a pause. If it proves unusable it is
        // removed, but its name keeps the empty entry, so it is fetched again in a later session
        // at the earliest.
        if (FileExists(FilePath(name))) {
            LoadIntoCache(name);
        } else {
            if (Download(name))
                LoadIntoCache(name);
            // At most one download a second; a failed name stays without a picture for the session.
            Pause(kDownloadPauseMs);
        }
        const std::lock_guard lock(m_lock);
        m_busy = false;
    }
}

bool CEmblemCache::WaitForName(std::string& name)
{
    std::unique_lock lock(m_lock);
    m_wake.wait(lock, [this] { return !m_running || !m_queue.empty(); });
    if (!m_running)
        return false;
    name = std::move(m_queue.front());
    m_queue.pop_front();
    // Set under the same lock that empties the queue, so IsIdle cannot see an empty queue while
    // this name is still in work. The pause after a download counts as work too.
    m_busy = true;
    return true;
}

bool CEmblemCache::Download(std::string_view name)
{
    if (LeavesItsFolder(name) || !MakeEmblemFolder())
        return false;
    const std::unique_ptr<OutputFile> file = OutputFile::Create(FilePath(name));
    if (!file)
        return false;
    // Each block is measured before it is written, so the file never grows past the limit that
    // LoadIntoCache applies as well.
    const auto store = [&file](ByteSpan bytes) {
        return file->Size() + bytes.size() <= kMaxFileBytes && file->Write(bytes);
    };
    const auto aborted = [this] { return !m_running.load(); };
    // Commit is reached only after a transfer that succeeded.
    return HttpGet({m_source.baseUrl + std::string(name), std::string(kAgent), store, aborted}) && file->Commit();
}

/// Made by the first download, so a cache whose thread never runs leaves the game folder as it was.
bool CEmblemCache::MakeEmblemFolder()
{
    if (m_folderMade)
        return true;
    const std::string folder = FormatText("%s/%s", m_source.folder, kFolderName);
    m_folderMade = MakeFolder(folder);
    if (!m_folderMade)
        Log("%s: cannot make the emblem folder", folder);
    return m_folderMade;
}

bool CEmblemCache::LoadIntoCache(const std::string& name)
{
    const std::string path = FilePath(name);
    std::unique_ptr<VDib> image;
    // A file that is missing, empty or too large leaves `image` null and is handled below like one
    // that does not decode.
    if (const std::optional<Bytes> bytes = ReadWholeFile(path);
        bytes && !bytes->empty() && bytes->size() <= kMaxFileBytes)
        image = DecodePng(*bytes, path);
    if (!image || !image->HasPixels() || image->Width() > kMaxSide || image->Height() > kMaxSide) {
        // A bad file left in place would be found by FileExists in the next session and keep a new
        // download from happening.
        RemoveFile(path);
        return false;
    }
    // Reading and decoding are done by now, so GetImage waits for no more than this assignment.
    const std::lock_guard lock(m_lock);
    m_images[name] = std::move(image);
    return true;
}

void CEmblemCache::Pause(uint32_t ms) const
{
    // Whole slices are slept: 120 ms take three of them, 150 ms. Shutdown waits for the current
    // slice at most, not for the full pause.
    for (uint32_t slept = 0; slept < ms && m_running; slept += kPauseSliceMs)
        Clock::Sleep(kPauseSliceMs);
}

const VDib* GetIconImage(int guild, int version)
{
    CEmblemCache* cache = CEmblemCache::Find();
    if (!cache)
        return nullptr;
    // "%d_%d.png", made without a format string: lists ask for every row in every frame.
    std::array<char, 32> name;
    // An int takes at most 11 characters with its sign, so the name needs no more than 11 + 1 + 11
    // + 4 = 27 of the 32. Guild 12 with version 3 gives 12_3.png.
    char* end = std::to_chars(name.data(), name.data() + 11, guild).ptr;
    *end++ = '_';
    end = std::to_chars(end, end + 11, version).ptr;
    end = std::copy_n(".png", 4, end);
    // The version doubles as the request, so version 0 gives null and fetches nothing. As it is
    // part of the name, a new version is a new file and an old picture is not shown for it.
    // Enqueue copies the name, which lives only in this buffer.
    return cache->GetImage(std::string_view(name.data(), static_cast<size_t>(end - name.data())), version);
}

const VDib* GetEmblem(const GuildEmblem& guild)
{
    if (guild.id == 0)
        return nullptr;
    return GetIconImage(static_cast<int>(guild.id), static_cast<int>(guild.emblemVersion));
}

const VDib* GetUserEmblem(const GuildEmblem& guild, UserFlags flags)
{
    return flags.IsStaff() ? nullptr : GetEmblem(guild);
}

void StartOwnGuild(const GuildEmblem& guild)
{
    CEmblemCache* cache = CEmblemCache::Find();
    if (!cache || guild.id == 0)
        return;
    // Called for its side effect: it queues the picture early, and the result is usually still
    // null.
    GetEmblem(guild);
    // Nobody needs to hear when the fetch ends: the lobby reads the flags when it shows the news.
    cache->StartGuildNews(static_cast<int>(guild.id), nullptr);
}
