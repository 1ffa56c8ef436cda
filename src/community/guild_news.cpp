/*
 * Downloads a guild's XML feed on a worker thread, decides by its version whether it is news, and
 * reads the notices out of such a file. Start leaves a request under the lock, and Run takes
 * requests one at a time until none is left, then ends its thread. Results reach other threads
 * through two atomic flags and the notification. The notice list takes no lock and works on a file
 * or bytes given to it.
 */
#include "community/guild_news.h"

#include "base/format.h"
#include "base/text.h"
#include "platform/files.h"
#include "platform/http.h"
#include "platform/log.h"
#include "ui/layout/xml.h"

#include <algorithm>
#include <utility>

namespace {

constexpr std::string_view kAgent = "Daemon";

std::unique_ptr<XmlDocument> ParseFeed(std::string_view path)
{
    std::optional<Bytes> bytes = ReadWholeFile(path);
    if (!bytes || bytes->size() > CGuildNews::kMaxFeedBytes)
        return nullptr;
    return ParseXmlBytes(std::move(*bytes), path);
}

/// The text of the element's first child, when that is a text.
std::string FirstText(pugi::xml_node element, size_t limit)
{
    std::string text = XmlText(element.first_child());
    // The minimum matters: resizing straight to the limit would pad a shorter text with zero
    // bytes.
    text.resize(std::min(text.size(), limit));
    return text;
}

std::string ChildText(pugi::xml_node notice, const char* tag)
{
    return FirstText(notice.child(tag), CGuildNoticeList::kMaxTextBytes);
}

} // namespace

CGuildNews::CGuildNews(std::string folder, std::string site) : m_folder(std::move(folder)), m_site(std::move(site)) {}

CGuildNews::~CGuildNews()
{
    Stop();
}

// Returns 1 when the request is accepted, not when the feed has arrived. Only the latest waiting
// request is kept: with guild 5 being fetched, starts for 7 and then 9 leave just 9 to follow.
int CGuildNews::Start(int guildIndex, std::function<void(int)> notification)
{
    if (guildIndex == 0)
        return 0;
    const std::lock_guard lock(m_lock);
    if (m_stopping)
        return 0;
    m_pendingIndex = guildIndex;
    m_notification = std::move(notification);
    if (m_active)
        return 1;
    // Joining under the lock cannot block for long: Run clears the active flag in its last locked
    // section, so a thread found inactive no longer needs this lock. A joinable thread must be
    // joined before the assignment below, which would otherwise terminate the process.
    if (m_thread.joinable())
        m_thread.join(); // a fetch that has ended
    m_active = true;
    try {
        m_thread = std::thread(&CGuildNews::Run, this);
    } catch (const std::system_error&) {
        // Undoes the request, so that IsIdle does not report a fetch that no thread will carry
        // out.
        m_active = false;
        m_pendingIndex = 0;
        Log("The guild news thread cannot start");
        return 0;
    }
    return 1;
}

// Final, as the stopping flag is never cleared and Start refuses from then on. Must not be called
// from the notification, which runs on the very thread that is joined here.
void CGuildNews::Stop()
{
    m_stopping = true;
    std::thread thread;
    {
        const std::lock_guard lock(m_lock);
        // Taken out under the lock but joined outside it, because Run needs the lock once more to
        // see the flag and finish; holding it while joining would deadlock.
        thread = std::move(m_thread);
    }
    if (thread.joinable())
        thread.join();
}

bool CGuildNews::IsIdle() const
{
    const std::lock_guard lock(m_lock);
    return !m_active;
}

void CGuildNews::Run()
{
    for (;;) {
        int guildIndex = 0;
        std::function<void(int)> notification;
        {
            const std::lock_guard lock(m_lock);
            // Finding no request and clearing the active flag happen under one lock. A Start
            // therefore either comes earlier and is picked up here, or comes later and creates a
            // new thread; no request falls between.
            if (m_pendingIndex == 0 || m_stopping) {
                m_active = false;
                return;
            }
            guildIndex = std::exchange(m_pendingIndex, 0);
            notification = m_notification;
        }
        // Runs without the lock, so the notification may itself call Start, and Stop is not held
        // up in taking the lock.
        Fetch(guildIndex, notification);
    }
}

std::optional<Bytes> CGuildNews::Download(int guildIndex) const
{
    Bytes feed;
    const auto store = [&feed](ByteSpan bytes) {
        // Checked before appending, so the buffer never exceeds the limit: 1,048,576 bytes in
        // total still pass, one more is refused.
        if (feed.size() + bytes.size() > kMaxFeedBytes)
            return false;
        feed.insert(feed.end(), bytes.begin(), bytes.end());
        return true;
    };
    const auto aborted = [this] { return m_stopping.load(); };
    const std::string url = FormatText("%s/rss.asp?gidx=%d", m_site, guildIndex);
    if (!HttpGet({url, std::string(kAgent), store, aborted}))
        return std::nullopt;
    return feed;
}

// Every failure returns with both flags false and without a notification. A feed replaces the kept
// copy only after it has been written, parsed and found to have a version.
void CGuildNews::Fetch(int guildIndex, const std::function<void(int)>& notification)
{
    const std::optional<Bytes> feed = Download(guildIndex);
    const std::string fresh = FilePath(kFreshFile);
    const std::string kept = FilePath(kKeptFile);
    m_hasNews = false;
    m_fetched = false;
    if (!feed || !WriteWholeFile(fresh, *feed))
        return;
    const std::optional<std::string> version = ReadVersion(fresh);
    if (!version)
        return; // the kept copy stays
    // Has to be read before the kept file is overwritten, or the feed would be compared with
    // itself.
    const std::optional<std::string> keptVersion = ReadVersion(kept);
    // The fresh file takes the kept one's place whole, or not at all.
    if (!WriteWholeFile(kept, *feed))
        return;
    RemoveFile(fresh);
    if (keptVersion && EqualsNoCase(*keptVersion, *version)) {
        m_fetched = true;
        if (notification)
            notification(kSameVersion);
        return;
    }
    // The first feed ever kept has nothing to be compared with: it counts as news in the flags,
    // but no notification is sent.
    if (keptVersion && notification)
        notification(kNewVersion);
    m_fetched = true;
    m_hasNews = true;
}

// Missing elements need no checks of their own, since pugixml's null nodes can be queried and
// yield further null nodes; all such cases end as an empty version.
std::optional<std::string> CGuildNews::ReadVersion(std::string_view path)
{
    const std::unique_ptr<XmlDocument> document = ParseFeed(path);
    const pugi::xml_node rss = document ? document->Child("rss") : pugi::xml_node();
    std::string version = FirstText(rss.child("ver"), kMaxVersionBytes);
    if (version.empty())
        return std::nullopt;
    return version;
}

// A file that cannot be read or is too large also empties the list, so notices of an earlier feed
// never remain.
int CGuildNoticeList::Load(std::string_view path, int maximum)
{
    std::optional<Bytes> bytes = ReadWholeFile(path);
    if (!bytes || bytes->size() > CGuildNews::kMaxFeedBytes) {
        m_notices.clear();
        return 0;
    }
    return Parse(std::move(*bytes), path, maximum);
}

int CGuildNoticeList::Parse(Bytes feed, std::string_view name, int maximum)
{
    m_notices.clear();
    const std::unique_ptr<XmlDocument> document = ParseXmlBytes(std::move(feed), name);
    const pugi::xml_node rss = document ? document->Child("rss") : pugi::xml_node();
    if (!rss)
        return 0;
    for (const pugi::xml_node notice : ElementsFrom(rss, "notice")) {
        // With a maximum of 3 and five notices, the fourth ends the loop. Negative values set no
        // limit, just like 0.
        if (maximum > 0 && GetCount() >= maximum)
            break;
        // The order must match the fields of GuildNotice, as they are filled by position.
        m_notices.push_back({ChildText(notice, "title"), ChildText(notice, "url"), ChildText(notice, "content"),
                             ChildText(notice, "RegDate"), ChildText(notice, "Cate"), ChildText(notice, "Userid")});
    }
    return GetCount();
}

// The pointer is good only until the next Load or Parse, which clears the list.
const GuildNotice* CGuildNoticeList::GetAt(int index) const
{
    return index >= 0 && index < GetCount() ? &m_notices[static_cast<size_t>(index)] : nullptr;
}
