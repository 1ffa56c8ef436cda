// Guild emblems: small PNG pictures named after a guild and a version, "%d_%d.png". Screens ask for them while they
// draw a row; the first request queues the name, and a thread of the cache's own finds the file in the folder "emblem"
// of the game folder or downloads it from the emblem server, decodes it and hands the picture over. The cache also owns
// the guild news fetcher, which the lobby starts.
#pragma once

#include "base/name_map.h"
#include "base/process_wide.h"
#include "engine/core/common/engine_object.h"
#include "gamedata/basics/user_basics.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

class CGuildNews;
class VDib;

/// Where the cache keeps and fetches its pictures.
struct EmblemSource {
    /// The game folder; the pictures lie in its folder "emblem".
    std::string folder;
    /// Names are appended to it. The built-in value fetches nothing.
    std::string baseUrl = "about:blank/";
    /// The guild site, which the news fetcher asks for "rss.asp?gidx=N".
    std::string guildSite = "about:blank";

    /// The game folder and the addresses from the settings "emblem_url" and "guild_url".
    static EmblemSource FromSettings();
};

class CEmblemCache : public VObject, public ProcessWide<CEmblemCache> {
public:
    /// A file larger than this is not taken for an emblem.
    static constexpr size_t kMaxFileBytes = 256 * 1024;
    /// Nor a picture wider or taller than this.
    static constexpr int kMaxSide = 256;
    /// The pause after each download.
    static constexpr uint32_t kDownloadPauseMs = 1000;

    /// Starts the thread, which makes the folder when it first downloads.
    explicit CEmblemCache(EmblemSource source);
    ~CEmblemCache() override;
    CEmblemCache(const CEmblemCache&) = delete;
    CEmblemCache& operator=(const CEmblemCache&) = delete;

    /// With `request` 0 always null. Otherwise the picture, or null while it is pending or could not be had; the first
    /// request for a name queues it. A picture stays valid and unchanged until Shutdown.
    const VDib* GetImage(std::string_view name, int request);
    /// Queues the name once and enters it without a picture.
    void Enqueue(std::string_view name);
    /// Starts a fetch of the guild's news; 0 when the index is 0 or a fetch still runs.
    int StartGuildNews(int guildIndex, std::function<void(int)> notification);
    CGuildNews& GetGuildNews() { return *m_guildNews; }

    /// Aborts a download, joins the thread and frees the pictures. Called by the destructor.
    void Shutdown();

    /// No name waits and none is being worked on: what the tests and the scripted walk poll.
    bool IsIdle() const;
    /// The file of an emblem.
    std::string FilePath(std::string_view name) const;

private:
    void Run();
    bool WaitForName(std::string& name);
    bool Download(std::string_view name);
    bool MakeEmblemFolder();
    bool LoadIntoCache(const std::string& name);
    void Pause(uint32_t ms) const;

    EmblemSource m_source;
    std::unique_ptr<CGuildNews> m_guildNews;

    mutable std::mutex m_lock; ///< Guards the queue, the map and the busy flag.
    std::condition_variable m_wake;
    std::deque<std::string> m_queue;
    NameMap<std::unique_ptr<VDib>> m_images; ///< Looked up in every frame of every list of players.
    bool m_busy = false;
    bool m_folderMade = false; ///< Only the thread looks at it.
    std::atomic<bool> m_running{true};
    std::thread m_thread;
};

/// The picture of a guild's emblem through the process's cache, or null. `version` 0 means none and asks nothing.
const VDib* GetIconImage(int guild, int version);
/// The same for a record's guild; null without a guild.
const VDib* GetEmblem(const GuildEmblem& guild);
/// The same for a user, whose emblem staff keep hidden.
const VDib* GetUserEmblem(const GuildEmblem& guild, UserFlags flags);
/// Fetches the news of the own guild, if there is one, and queues its emblem. The lobby calls it at the log-in.
void StartOwnGuild(const GuildEmblem& guild);
