// A guild's news: a small XML feed on the guild site. The fetcher brings it down on a thread of its own into
// "guildlast.xml", compares its version with the copy kept from the last session, "guildnews.xml", and replaces that;
// the lobby's guild notice window then reads the kept copy through the notice list.
#pragma once

#include "base/bytes.h"

#include <atomic>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

class CGuildNews {
public:
    static constexpr std::string_view kFreshFile = "guildlast.xml";
    static constexpr std::string_view kKeptFile = "guildnews.xml";
    /// What the notification hears.
    static constexpr int kNewVersion = 3;
    static constexpr int kSameVersion = 4;
    /// A larger feed is refused.
    static constexpr size_t kMaxFeedBytes = 1024 * 1024;
    /// Bytes of the version that are compared.
    static constexpr size_t kMaxVersionBytes = 99;

    /// The files lie in `folder`; the feed is asked of `site`.
    CGuildNews(std::string folder, std::string site);
    virtual ~CGuildNews();
    CGuildNews(const CGuildNews&) = delete;
    CGuildNews& operator=(const CGuildNews&) = delete;

    /// 0 for the index 0, which fetches nothing. A start while a fetch runs is taken up by the same thread once that
    /// fetch ends, so two fetches never share the files. The notification is called on the fetch thread.
    int Start(int guildIndex, std::function<void(int)> notification);
    /// Gives the running transfer up and joins the thread.
    void Stop();

    bool HasNews() const { return m_hasNews; }
    bool IsFetched() const { return m_fetched; }
    /// No fetch runs or waits.
    bool IsIdle() const;

    /// The version of a feed file, when it parses and has one.
    static std::optional<std::string> ReadVersion(std::string_view path);
    std::string FilePath(std::string_view name) const { return m_folder + '/' + std::string(name); }

private:
    void Run();
    void Fetch(int guildIndex, const std::function<void(int)>& notification);
    std::optional<Bytes> Download(int guildIndex) const;

    std::string m_folder;
    std::string m_site;
    std::atomic<bool> m_hasNews{false};
    std::atomic<bool> m_fetched{false};
    std::atomic<bool> m_stopping{false};

    mutable std::mutex m_lock; ///< Guards the request and the active flag.
    int m_pendingIndex = 0;
    std::function<void(int)> m_notification;
    bool m_active = false;
    std::thread m_thread;
};

/// One notice of the feed.
struct GuildNotice {
    std::string title;
    std::string url;
    std::string content;
    std::string regDate;
    std::string category;
    std::string userId;
};

class CGuildNoticeList {
public:
    /// A longer text of a notice is cut here.
    static constexpr size_t kMaxTextBytes = 2048;

    virtual ~CGuildNoticeList() = default;

    /// Replaces the list with the notices of a feed file, at most `maximum` of them (0: all); returns how many.
    int Load(std::string_view path, int maximum);
    /// The same for the feed's bytes.
    int Parse(Bytes feed, std::string_view name, int maximum);
    int GetCount() const { return static_cast<int>(m_notices.size()); }
    /// Null out of range.
    const GuildNotice* GetAt(int index) const;

private:
    std::vector<GuildNotice> m_notices;
};
